// The SVG pictures of the browser page, drawn from the solve command's own
// samples and iterations: the plot of f, the picture of one step and the
// facts of that step shared with the iteration window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/expr/current_expression.h"
#include "core/roots/method.h"
#include "platform/number_text.h"
#include "solve/command_line.h"
#include "solve/function_plot_svg.h"
#include "solve/step_picture.h"
#include "solve/step_picture_svg.h"
#include "solve/svg_axes.h"
#include "solve/svg_document.h"

namespace {

const std::size_t kBisection = roots::methodIndex("bisection"), kNewton = roots::methodIndex("newton"),
                  kRegulaFalsi = roots::methodIndex("regula-falsi");

CommandOutcome runCommand(const std::vector<std::string>& arguments) {
    std::FILE* null = std::fopen("/dev/null", "w");
    CommandOutcome outcome = RunCommandLine(arguments, null, null, nullptr);
    std::fclose(null);
    return outcome;
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// The d attribute of the n-th path.
std::string pathData(const std::string& svg, std::size_t n = 0) {
    std::size_t at = 0;
    for (std::size_t i = 0; i <= n; ++i) {
        at = svg.find("<path d=\"", at);
        if (at == std::string::npos) return {};
        at += 9;
    }
    return svg.substr(at, svg.find('"', at) - at);
}

TEST(SvgDocument, EscapesItsTextsAndBreaksALineAtEveryGap) {
    svg::Document document(100, 50, "a < b & c", "\"x\" > 0");
    document.polyline({{0, 0}, {1.5, 1.25}, {NAN, 2}, {3, 3}, {4, 4}, {INFINITY, 0}, {5, 5}},
                      "stroke=\"red\"");
    document.polyline({{NAN, NAN}, {1, INFINITY}}, "stroke=\"blue\"");
    document.text({1, 2}, "x<0 & y", "start");
    const std::string text = document.finish();
    EXPECT_NE(text.find("<title>a &lt; b &amp; c</title>"), std::string::npos) << text;
    EXPECT_NE(text.find("<desc>&quot;x&quot; &gt; 0</desc>"), std::string::npos) << text;
    EXPECT_NE(text.find(">x&lt;0 &amp; y</text>"), std::string::npos) << text;
    // one path for the line with its three pieces, none for the one without a point
    EXPECT_EQ(count(text, "<path "), 1u);
    EXPECT_EQ(pathData(text), "M0 0 L1.5 1.25 M3 3 L4 4 M5 5");
    EXPECT_EQ(text.find("stroke=\"blue\""), std::string::npos);
    EXPECT_EQ(text.rfind("</svg>\n"), text.size() - 7);
}

TEST(SvgAxes, TicksAreMultiplesOfTheProgramsStepWrittenAsItWritesNumbers) {
    struct Case {
        svg::Span span;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {{0, 1}, {"0", "0,2", "0,4", "0,6", "0,8", "1"}},
        {{1, 4}, {"1", "1,5", "2", "2,5", "3", "3,5", "4"}},
        {{-3.1, 9}, {"-2", "0", "2", "4", "6", "8"}},
        {{-1e-9, 1e-9}, {"-1E-9", "-5E-10", "0", "5E-10", "1E-9"}},
        {{2, 2}, {}},
        {{0, INFINITY}, {}},
        {{NAN, 1}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> labels;
        for (const double tick : svg::ticks(c.span, 8)) labels.push_back(numtext::rootText(tick, ','));
        EXPECT_EQ(labels, c.labels) << c.span.low << " .. " << c.span.high;
    }
}

// Marks are cut at the frame by the picture itself.
TEST(SvgAxes, LinesAreCutAtTheFrame) {
    const svg::Document document(200, 200, "", "");
    // the frame: x 0..10 over pixels 78..184, y 0..10 over 190..28
    const svg::Axes axes(document, {0, 10}, {0, 10}, 1);
    struct Case {
        double x0, y0, x1, y1;
        std::vector<double> expected;  // x0, y0, x1, y1 of the drawn part, in data
    };
    const Case cases[] = {
        {1, 1, 9, 9, {1, 1, 9, 9}},        // inside
        {-10, 5, 20, 5, {0, 5, 10, 5}},    // across both sides
        {5, -5, 5, 5, {5, 0, 5, 5}},       // up from below
        {-5, -5, 15, 15, {0, 0, 10, 10}},  // corner to corner
        {11, 0, 11, 10, {}},               // beside the frame
        {-5, 6, 6, 17, {}},                // past a corner
        {0, 0, INFINITY, 1, {}},           // not a line
    };
    for (const Case& c : cases) {
        svg::Document drawn(200, 200, "", "");
        axes.line(drawn, c.x0, c.y0, c.x1, c.y1, "stroke=\"red\"");
        const std::string text = drawn.finish();
        std::string expected;
        if (!c.expected.empty()) {
            const svg::Point from = axes.map(c.expected[0], c.expected[1]),
                             to = axes.map(c.expected[2], c.expected[3]);
            expected = "<line x1=\"" + svg::coordinate(from.x) + "\" y1=\"" + svg::coordinate(from.y) +
                       "\" x2=\"" + svg::coordinate(to.x) + "\" y2=\"" + svg::coordinate(to.y) + "\"";
        }
        EXPECT_EQ(count(text, "<line"), c.expected.empty() ? 0u : 1u) << c.x0 << " " << c.y0;
        if (!expected.empty()) {
            EXPECT_NE(text.find(expected), std::string::npos) << text;
        }
    }
}

TEST(FunctionPlotSvg, DrawsTheCommandsOwnSamplesInsideItsFrame) {
    const CommandOutcome outcome = runCommand({});
    ASSERT_GT(outcome.samples.size(), 10u);
    EXPECT_FALSE(outcome.iterations);  // recorded for --trace only
    const std::string svg =
        FunctionPlotSvg(outcome.samples, 1, 4, "f (x,p) = cos(p*x) + exp(-x), p = 1", ',', 720, 440);
    EXPECT_NE(svg.find("<title>Wykres badanej funkcji f(x)</title>"), std::string::npos);
    EXPECT_NE(svg.find(">f (x,p) = cos(p*x) + exp(-x), p = 1</text>"), std::string::npos);
    for (const char* label : {">1</text>", ">2,5</text>", ">4</text>", ">x</text>", ">f(x)</text>"})
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    // one piece through every sample, from the frame's left edge (a = 1)
    // and inside the frame (78 .. 704 across, 46 .. 396 down)
    const std::string d = pathData(svg);
    EXPECT_EQ(count(d, "M"), 1u);
    EXPECT_EQ(count(d, "L"), outcome.samples.size() - 1);
    EXPECT_EQ(d.rfind("M78 ", 0), 0u) << d.substr(0, 20);
    std::istringstream points(d);
    std::string command;
    double x = 0, y = 0;
    std::size_t read = 0;
    while (points >> command >> y) {
        x = std::stod(command.substr(1));
        EXPECT_TRUE(x >= 78 && x <= 704 && y >= 46 && y <= 396) << x << " " << y;
        ++read;
    }
    EXPECT_EQ(read, outcome.samples.size());

    // a sample where f is not finite parts the curve
    std::vector<std::pair<double, double>> gap = outcome.samples;
    gap[gap.size() / 2].second = NAN;
    EXPECT_EQ(count(pathData(FunctionPlotSvg(gap, 1, 4, "", ',')), "M"), 2u);
}

// f1 with p = 1 on [1, 4]: f(2,5) < 0, f(1,75) < 0, so bisection's third
// point halves [1; 1,75].
TEST(StepPicture, TakesEachStepFromTheStateBeforeIt) {
    const CommandOutcome outcome = runCommand({"--trace"});
    ASSERT_TRUE(outcome.iterations);
    const IterationRecord& record = outcome.iterations->record;
    EXPECT_EQ(steppic::caption(record, kBisection, 3, ','), "x_3 = (a_2 + b_2)/2 = 1,375, środek [1; 1,75]");
    EXPECT_EQ(steppic::caption(record, kBisection, 1, '.'), "x_1 = (a_0 + b_0)/2 = 2.5, środek [1, 4]");
    const steppic::Construction newton = steppic::construction(record, kNewton, 1);
    ASSERT_TRUE(newton.valid);
    EXPECT_EQ(newton.from, 2.5);  // the middle of [1, 4]
    EXPECT_EQ(newton.x, record.steps(kNewton)[0].x);
    EXPECT_EQ(steppic::construction(record, kNewton, 2).from, newton.x);
    EXPECT_NE(steppic::caption(record, kNewton, 1, ',').find("styczna w x_0 = 2,5 o nachyleniu d_1 = "),
              std::string::npos);
    const steppic::Construction chord = steppic::construction(record, kRegulaFalsi, 2);
    EXPECT_EQ(chord.from, record.steps(kRegulaFalsi)[0].a);
    EXPECT_EQ(chord.to, record.steps(kRegulaFalsi)[0].b);
    const int steps = static_cast<int>(record.steps(kBisection).size());
    EXPECT_EQ(steppic::title(record, kBisection, 3, false),
              "Bisekcja, iteracja 3 z " + std::to_string(steps) + ", powiększenie");
    for (const int k : {0, steps + 1}) {
        EXPECT_FALSE(steppic::construction(record, kBisection, k).valid) << k;
        EXPECT_EQ(steppic::caption(record, kBisection, k, ','), "") << k;
    }
    // zoomed to [1; 1,75], or the whole of [1; 4]
    const steppic::Construction third = steppic::construction(record, kBisection, 3);
    const steppic::Range zoomed = steppic::xRange(record, third, false),
                         whole = steppic::xRange(record, third, true);
    EXPECT_TRUE(zoomed.low < 1 && zoomed.low > 0.9 && zoomed.high > 1.75 && zoomed.high < 1.85)
        << zoomed.low << " " << zoomed.high;
    EXPECT_TRUE(whole.low < 1 && whole.high > 4) << whole.low << " " << whole.high;
}

TEST(StepPictureSvg, NamesThePictureDescribesTheStepAndDrawsItsMarks) {
    const CommandOutcome outcome = runCommand({"--trace"});
    ASSERT_TRUE(outcome.iterations);
    const IterationRecord& record = outcome.iterations->record;
    struct Case {
        std::size_t method;
        int k;
        std::vector<std::string> legend;
        std::size_t dashedLines;  // the bracket's ends, in the picture and in the legend
    };
    const Case cases[] = {
        {kBisection, 3, {"przedział [a_2; b_2]", "f na końcach i w x_3", "nowy punkt x_3"}, 4},
        {kNewton, 1, {"(x_0, f(x_0)) i (x_1, f(x_1))", "styczna", "od x_1 do f(x_1)"}, 0},
        {kRegulaFalsi, 2, {"f(a_1), f(b_1), f(x_2)", "cięciwa"}, 0},
    };
    for (const Case& c : cases) {
        const std::string svg = StepPictureSvg(record, c.method, c.k, false, ',');
        const std::string title = steppic::title(record, c.method, c.k, false);
        EXPECT_NE(svg.find("<title>" + title + "</title>"), std::string::npos) << title;
        EXPECT_NE(svg.find("<desc>" + steppic::caption(record, c.method, c.k, ',') + "</desc>"),
                  std::string::npos);
        for (const std::string& text : c.legend)
            EXPECT_NE(svg.find(">" + text + "</text>"), std::string::npos) << text;
        // f sampled afresh: one unbroken curve
        EXPECT_EQ(count(pathData(svg), "M"), 1u) << title;
        EXPECT_EQ(count(svg, "stroke-dasharray=\"5 3\""), c.dashedLines) << title;
        // f at the points the step is made of and at x_k, x_k on the axis,
        // and the legend's open and filled dot
        const bool onePoint = steppic::fromOnePoint(steppic::styleOf(roots::methods()[c.method]).drawing);
        EXPECT_EQ(count(svg, "<circle"), (onePoint ? 3u : 4u) + 2u) << title;
    }
    const std::string none = StepPictureSvg(record, kBisection, 0, false, ',');
    EXPECT_NE(none.find(">Bisekcja: brak iteracji do pokazania</text>"), std::string::npos);
}

TEST(StepPictureSvg, DrawsATypedFunctionWhileItsExpressionIsCurrent) {
    const CommandOutcome outcome = runCommand({"--function", "x^3-2*x-5", "--a", "2", "--b", "3", "--trace"});
    ASSERT_TRUE(outcome.iterations);
    ASSERT_TRUE(outcome.iterations->program);
    const expr::CurrentExpression current(*outcome.iterations->program);
    const std::string svg = StepPictureSvg(outcome.iterations->record, kNewton, 2, true, ',');
    EXPECT_NE(svg.find("Newton, iteracja 2 z "), std::string::npos);
    EXPECT_NE(svg.find(", cały przedział</title>"), std::string::npos);
    // x^3 - 2x - 5 is finite everywhere: a curve without a gap
    EXPECT_EQ(count(pathData(svg), "M"), 1u);
    EXPECT_GT(count(pathData(svg), "L"), 199u);
}

}  // namespace
