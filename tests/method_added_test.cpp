// A method added by its entry alone, as a contributor adds one: this
// program puts a bracketing method of its own after the table's entries,
// and every view must know it from that entry: its own colour, dash and
// marker, a step picture and caption of its kind, its help paragraph, its
// lines in the manual pages and its row in the comparison.
#include <gtest/gtest.h>

#include <QColor>
#include <QString>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/expr/parser.h"
#include "core/roots/method.h"
#include "packaging/man_method_lists.h"
#include "solve/comparison.h"
#include "ui/access/contrast.h"
#include "ui/compare/comparison_help.h"
#include "ui/iterations/method_style.h"
#include "ui/iterations/step_plot.h"

namespace roots {

namespace {

constexpr TraceColumn kColumns[] = {TraceColumn::N, TraceColumn::X, TraceColumn::Fx, TraceColumn::A,
                                    TraceColumn::B};

// Bisection's run under another entry: what matters here is the entry.
void run(const Problem& problem, const IterationObserver& observer, Outcome& outcome) {
    findMethod("bisection")->runInto(problem, observer, outcome);
}

const Method kAdded[] = {{.key = "added-halving",
                          .title = "Połowienie dodane",
                          .fileName = "polowienie",
                          .kind = MethodKind::Bracketing,
                          .columns = kColumns,
                          .runInto = run,
                          .order = 1,
                          .band = {0.8, 1.2},
                          .evaluationsPerStep = 1,
                          .picture = StepPicture::Plain,
                          .help = "<p><b>Połowienie dodane</b>: akapit pomocy tej metody.</p>"}};

}  // namespace

std::span<const Method> addedMethods() { return kAdded; }

}  // namespace roots

namespace {

const roots::Method& added() { return roots::methods().back(); }

TEST(MethodAdded, StandsLastInTheTable) {
    ASSERT_GT(roots::methods().size(), 1u);
    EXPECT_STREQ(added().key, "added-halving");
    EXPECT_EQ(roots::findMethod("added-halving"), &added());
    EXPECT_EQ(roots::methodIndex("added-halving"), roots::methods().size() - 1);
    // the table's own entries keep their places
    EXPECT_STREQ(roots::methods()[0].key, "bisection");
}

TEST(MethodAdded, HasAColourDashAndMarkerOfItsOwn) {
    const std::size_t index = roots::methodIndex(added());
    const QColor colour = methodLineColour(index);
    EXPECT_GE(contrastRatio(colour, Qt::white), 3.0);
    std::set<std::tuple<QRgb, int, int>> others;
    for (std::size_t i = 0; i < index; ++i) {
        EXPECT_NE(methodLineColour(i), colour) << roots::methods()[i].key;
        others.insert(
            {methodLineColour(i).rgb(), static_cast<int>(methodDash(i)), static_cast<int>(methodMarker(i))});
    }
    EXPECT_EQ(others.count(
                  {colour.rgb(), static_cast<int>(methodDash(index)), static_cast<int>(methodMarker(index))}),
              0u);
}

TEST(MethodAdded, StepPictureFollowsItsEntry) {
    StepPlot::Construction c;
    c.valid = true;
    c.from = 1;
    c.to = 2;
    c.x = 1.5;
    const QString caption = StepPlot::stepCaption(added(), 2, c, ',');
    // its own kind of step: a new point in the bracket, neither bisection's
    // midpoint nor Newton's tangent
    EXPECT_TRUE(caption.contains(QStringLiteral("nowy punkt w przedziale"))) << caption.toStdString();
    EXPECT_NE(caption, StepPlot::stepCaption(*roots::findMethod("bisection"), 2, c, ','));
    EXPECT_FALSE(caption.contains(QStringLiteral("styczn"))) << caption.toStdString();
}

TEST(MethodAdded, HelpHasItsParagraph) {
    const QString help = comparisonHelpText();
    EXPECT_TRUE(help.contains(QString::fromUtf8(added().help))) << help.toStdString();
}

TEST(MethodAdded, ManualPagesListIt) {
    const std::string page = manpage::fillMethodLists(
        ".nf\n@METHOD_KEYS@\n.fi\nTitles: @METHOD_TITLES_AND@.\nTytuły: @METHOD_TITLES_I@.\n",
        roots::methods());
    EXPECT_NE(page.find("\nadded\\-halving\tPołowienie dodane\n.fi\n"), std::string::npos) << page;
    EXPECT_NE(page.find("Anderson\\(enBjörck"), std::string::npos) << page;
    EXPECT_NE(page.find(", Halley and Połowienie dodane.\n"), std::string::npos) << page;
    EXPECT_NE(page.find(", Halley i Połowienie dodane.\n"), std::string::npos) << page;
}

TEST(MethodAdded, ComparisonRunsIt) {
    std::vector<const roots::Method*> all;
    for (const roots::Method& m : roots::methods()) all.push_back(&m);
    const compare::Comparison c = compare::runComparison(
        {std::make_shared<const expr::Program>(expr::compile("x^3-2*x-5")), 0, 2, 3, 1e-12}, all);
    ASSERT_EQ(c.rows.size(), roots::methods().size());
    const compare::MethodRow& row = c.rows.back();
    EXPECT_EQ(row.method, &added());
    EXPECT_EQ(row.status, compare::Status::Converged);
    EXPECT_EQ(compare::rowTexts(row, 10000, ',')[compare::kMethodColumn], "Połowienie dodane");
}

}  // namespace
