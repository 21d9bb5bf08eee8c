// The real window on the offscreen platform: its controls as designed, its
// start-up, and the four events that run the solve command.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QFileDialog>
#include <QFocusFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/math/math_library.h"
#include "core/roots/problem_state.h"
#include "core/roots/test_functions.h"
#include "platform/exception_report.h"
#include "platform/picture_save_dialog.h"
#include "platform/spin_edit.h"
#include "tests/dark_palette.h"
#include "tests/message_box_recorder.h"
#include "ui/access/announcer.h"
#include "ui/access/contrast.h"
#include "ui/formularz.h"
#include "ui/glyphs.h"

namespace {

// The nine result fields in the order ME1, ME2, ME3, Edit1 .. Edit6.
const QStringList kStartUpRows = {
    "Miejsce zerowe = ????",
    "",
    "Liczba iteracji = ????",
    "Edit1",
    "Edit2",
    "Edit3",
    "Edit4",
    "Edit5",
    "Edit6",
};
// The built-in problem (f1, p = 1, [1, 4], 0,0001) solved.
const QStringList kSolvedRows = {
    "Miejsce zerowe = 1,74615478515625", "Liczba iteracji = 14", "-0,0000177",
    "Miejsce zerowe = 1,74611574088437", "Liczba iteracji = 3",  "0,0000276",
    "Miejsce zerowe = 1,74616169570694", "Liczba iteracji = 5",  "-0,0000257",
};
// p = 0: bisection finds no root, then Newton's third step divides by zero;
// the later rows keep what they showed at start-up.
const QStringList kNoRootThenFaultRows =
    QStringList{"Nie znaleziono miejsca zerowego !", "Liczba iteracji n > 10000", "-------------"} +
    kStartUpRows.mid(3);

QString widgetText(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget)) return group->title();
    if (auto* spin = qobject_cast<TCSpinEdit*>(widget)) return spin->Text();
    return {};
}

// The 17 stops of the design's tab order, from the button round; the radio
// group and the spin box each count once.
const QStringList kTabStops = {"BitBtn1", "ME1", "Chart1", "BitBtn2",    "ME2",   "RadioGroup1",
                               "LE1",     "LE2", "ME3",    "CSpinEdit1", "Edit1", "Edit2",
                               "Edit3",   "LE3", "Edit4",  "Edit5",      "Edit6"};

enum Trigger { Button, Background };

// The save dialog with a test in the user's place: it confirms the given
// name, or cancels when there is none.
class AnsweringDialog : public PictureSaveDialog {
public:
    using PictureSaveDialog::PictureSaveDialog;
    std::optional<QString> answer;

protected:
    bool runDialog(QFileDialog& dialog) override {
        if (!answer) return false;
        dialog.selectFile(*answer);
        return true;
    }
};

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MessageBoxRecorder> boxes_;
    std::unique_ptr<TFormularz> window_;

    QStringList rows() const {
        TFormularz& w = *window_;
        QStringList texts;
        for (QLineEdit* field : {w.ME1, w.ME2, w.ME3, w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6})
            texts << field->text();
        return texts;
    }

    // Per result field: 1 when drawn as an earlier command's result (grey
    // text, the tooltip saying so before the whole text), 0 when drawn as
    // current (black text, the whole text as tooltip), -1 for a mixture.
    QList<int> staleRows() const {
        TFormularz& w = *window_;
        QList<int> stale;
        const QString note = QString::fromUtf8("wynik poprzedniego polecenia\n");
        for (QLineEdit* field : {w.ME1, w.ME2, w.ME3, w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6}) {
            const bool black = field->palette().color(QPalette::Text) == QColor(Qt::black);
            const QString tip = field->toolTip();
            if (black && tip == field->text() && field->accessibleDescription() == tip)
                stale << 0;
            else if (!black && tip == note + field->text() && field->accessibleDescription() == tip &&
                     contrastRatio(field->palette().color(QPalette::Text),
                                   field->palette().color(QPalette::Base)) >= 3)
                stale << 1;
            else
                stale << -1;
        }
        return stale;
    }

    // Mouse input through the window, as the windowing system delivers it.
    void click(const QPoint& at) { QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, at); }

    // The control of the design a focused widget belongs to: the radio
    // group, the spin box and the chart for their parts, else the child of
    // the window that holds it.
    QString controlOf(QWidget* widget) const {
        TFormularz& w = *window_;
        for (QWidget* part = widget; part; part = part->parentWidget()) {
            if (part == w.RadioGroup1 || part == w.CSpinEdit1 || part == w.Chart1) return part->objectName();
            if (part->parentWidget() == &w) return part->objectName();
        }
        return {};
    }

    // a and b typed, then p set where given and the function chosen, in
    // that order: a change of p or of the function runs the command.
    void enterProblem(const QString& a, const QString& b, int item, std::optional<int> p = std::nullopt) {
        window_->LE1->setText(a);
        window_->LE2->setText(b);
        if (p) window_->CSpinEdit1->setValue(*p);
        window_->setRadioGroup1ItemIndex(item);
    }

    void selectAllInSpin() {
        window_->CSpinEdit1->editor()->setFocus();
        QTest::keyClick(window_->CSpinEdit1->editor(), Qt::Key_A, Qt::ControlModifier);
    }

private slots:
    void init() {
        boxes_ = std::make_unique<MessageBoxRecorder>();
        window_ = std::make_unique<TFormularz>(',');
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    void cleanup() {
        window_.reset();
        boxes_.reset();
    }

    void windowItself() {
        QCOMPARE(window_->windowTitle(),
                 QString::fromUtf8("Rozwi\u0105zanie rownania     f(x,p) = 0  metod\u0105 bisekcji, "
                                   "stycznych Newtona w przedziale [a, b]"));
        QCOMPARE(window_->size(), QSize(1119, 702));
        QCOMPARE(window_->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(Formularz, window_.get());
    }

    void centredOnTheScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("full HD") << QSize(1920, 1080) << QPoint(392, 169);
        QTest::newRow("odd margins round down") << QSize(1280, 1024) << QPoint(72, 141);
        QTest::newRow("narrower than the window") << QSize(1024, 768) << QPoint(0, 13);
        QTest::newRow("smaller both ways") << QSize(800, 600) << QPoint(0, 0);
    }
    void centredOnTheScreen() {
        QFETCH(QSize, screen);
        QFETCH(QPoint, topLeft);
        QCOMPARE(TFormularz::centredPosition(screen), topLeft);
    }

    // Every control as designed. ground: the edit's field or the label's
    // filled background (invalid: not coloured); ink: a label's text colour
    // (invalid: default); readOnly: -1 where it does not apply.
    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<int>("readOnly");
        QTest::addColumn<int>("pixelSize");
        const QColor none, yellow(255, 255, 0), lime(0, 255, 0), navy(0, 0, 128);
        auto row = [&](const char* name, QRect geometry, const char* text, QColor ground, QColor ink,
                       int readOnly, int pixelSize) {
            QTest::newRow(name) << QString(name) << geometry << QString(text) << ground << ink << readOnly
                                << pixelSize;
        };
        row("RadioGroup1", {56, 40, 185, 145}, "Badana funkcja", none, none, -1, 11);
        row("Label4", {96, 208, 27, 24}, "p =", none, navy, -1, 19);
        row("CSpinEdit1", {128, 208, 49, 22}, "1", none, none, -1, 11);
        row("LE1", {16, 288, 121, 21}, "1", none, none, 0, 11);
        row("LE2", {160, 288, 121, 21}, "4", none, none, 0, 11);
        row("LE3", {80, 344, 129, 21}, "0,0001", none, none, 0, 11);
        row("Chart1", {296, 24, 793, 481}, "", none, none, -1, 11);
        row("Label1", {104, 512, 327, 24}, "Metoda bisekcji / polowienia przedzialu", none, none, -1, 19);
        row("ME1", {16, 544, 177, 21}, "Miejsce zerowe = ????", yellow, none, 1, 11);
        row("ME2", {208, 544, 174, 21}, "", yellow, none, 1, 11);
        row("ME3", {400, 544, 169, 21}, "Liczba iteracji = ????", yellow, none, 1, 11);
        row("BitBtn1", {776, 528, 217, 41}, "Podaj wynik i przerysuj wykres", none, none, -1, 11);
        row("Label2", {32, 576, 508, 24}, "Metoda Newtona (stycznych) - punkt startowy = sr. przedzialu",
            none, none, -1, 19);
        row("Edit1", {16, 608, 177, 21}, "Edit1", lime, none, 1, 11);
        row("Edit2", {208, 608, 177, 21}, "Edit2", lime, none, 1, 11);
        row("Edit3", {400, 608, 169, 21}, "Edit3", lime, none, 1, 11);
        row("BitBtn2", {800, 592, 169, 41}, "Zapisz Wykres", none, none, -1, 11);
        row("Label3", {192, 640, 157, 24}, "Metoda regula falsi", none, none, -1, 19);
        row("Edit4", {16, 672, 177, 21}, "Edit4", none, none, 0, 11);
        row("Edit5", {208, 672, 177, 21}, "Edit5", none, none, 0, 11);
        row("Edit6", {400, 672, 169, 21}, "Edit6", none, none, 0, 11);
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(QColor, ground);
        QFETCH(QColor, ink);
        QFETCH(int, readOnly);
        QFETCH(int, pixelSize);
        auto* widget = window_->findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget(), window_.get());
        QCOMPARE(widget->geometry(), geometry);
        QCOMPARE(widgetText(widget), text);
        QCOMPARE(widget->font().pixelSize(), pixelSize);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            QCOMPARE(edit->isReadOnly(), readOnly == 1);
            const QColor field = ground.isValid() ? ground : QApplication::palette().color(QPalette::Base);
            QCOMPARE(edit->palette().color(QPalette::Base), field);
            // A coloured field brings its own text colour: under a dark
            // theme the default light text would vanish on yellow or lime.
            if (ground.isValid()) QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::black));
        }
        if (ink.isValid()) QCOMPARE(widget->palette().color(QPalette::WindowText), ink);
    }

    // The labels of LE1..LE3: 3 pixels above their edits, on aqua for a and b.
    void editLabels_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("aqua");
        QTest::newRow("LE1") << "LE1"
                             << "poczatek przedzialu a =  " << true;
        QTest::newRow("LE2") << "LE2"
                             << " koniec przedzialu  b =  " << true;
        QTest::newRow("LE3") << "LE3"
                             << "zadaj dokladnosc  = " << false;
    }
    void editLabels() {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(bool, aqua);
        auto* field = window_->findChild<QLineEdit*>(edit);
        auto* label = window_->findChild<QLabel*>(edit + "Label");
        QVERIFY(field && label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->x(), field->x());
        QCOMPARE(label->geometry().bottom() + 1 + 3, field->y());
        QCOMPARE(label->font().pixelSize(), 11);
        QVERIFY(label->fontMetrics().horizontalAdvance(text) <= label->width());
        QCOMPARE(label->autoFillBackground(), aqua);
        if (aqua) QCOMPARE(label->palette().color(QPalette::Window), QColor(0, 255, 255));
    }

    void radioItems() {
        const char* const captions[4] = {"f (x,p) = cos(p*x) + exp(-x)",
                                         "f (x,p) = exp(-x) - cos(x) - p*x/10.0",
                                         "f (x,p) = exp(x) - (p*x) - 2", "f (x,p) = f3(x, 2)"};
        int previousTop = -1;
        for (int i = 0; i < 4; ++i) {
            QRadioButton* item = window_->RadioGroup1Items[i];
            QCOMPARE(item->text(), QString(captions[i]));
            QCOMPARE(item->isChecked(), i == 0);
            // One column, top to bottom, each caption whole inside the group.
            QCOMPARE(item->x(), window_->RadioGroup1Items[0]->x());
            QVERIFY(item->y() > previousTop);
            previousTop = item->geometry().bottom();
            QVERIFY(item->sizeHint().width() <= item->width());
            QVERIFY(window_->RadioGroup1->rect().contains(item->geometry()));
        }
    }

    // The chosen fonts keep every caption and the usual results inside their
    // controls.
    void textsFit() {
        TFormularz& w = *window_;
        for (QLabel* label : {w.Label1, w.Label2, w.Label3, w.Label4})
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
        for (QPushButton* button : {w.BitBtn1, w.BitBtn2})
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
        const int frame = w.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w.ME1);
        auto fits = [&](QLineEdit* field, const QString& text) {
            return field->fontMetrics().horizontalAdvance(text) <= field->width() - 2 * frame - 4;
        };
        for (const char* text : {"Miejsce zerowe = 1,74615478515625", "Nie znaleziono miejsca zerowego !"})
            QVERIFY2(fits(w.ME1, text), text);
        QVERIFY(fits(w.ME2, "Liczba iteracji n > 10000"));
        QVERIFY(fits(w.ME3, "-1234567,1234567"));
    }

    // The buttons' pictures, drawn by the program: looked at pixel by pixel.
    void glyphs() {
        const QImage balls = ballGridGlyph().toImage();
        QCOMPARE(balls.size(), QSize(32, 32));
        QCOMPARE(balls.pixelColor(0, 0), QColor(Qt::black));  // the frame
        QCOMPARE(balls.pixelColor(31, 31), QColor(Qt::black));
        QCOMPARE(balls.pixelColor(11, 11), QColor(Qt::white));  // ground between the balls
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                QCOMPARE(balls.pixelColor(6 + 10 * column, 6 + 10 * row), QColor(Qt::red));

        const QImage arrow = arrowGlyph().toImage();
        QCOMPARE(arrow.size(), QSize(16, 16));
        QCOMPARE(arrow.pixelColor(2, 2), QColor(Qt::cyan));   // the square it leaves
        QCOMPARE(arrow.pixelColor(12, 12), QColor(Qt::red));  // the square it reaches
        QCOMPARE(arrow.pixelColor(7, 7), QColor(Qt::black));  // the arrow between them
        QCOMPARE(arrow.pixelColor(15, 0).alpha(), 0);         // transparent ground

        const QImage greyed = arrowGlyphDisabled().toImage();
        QCOMPARE(greyed.size(), QSize(16, 16));
        for (const QPoint at : {QPoint(2, 2), QPoint(12, 12), QPoint(7, 7)}) {
            const QColor colour = greyed.pixelColor(at);
            QVERIFY(colour.red() == colour.green() && colour.green() == colour.blue());  // no colour left
        }
        QCOMPARE(window_->BitBtn1->iconSize(), QSize(32, 32));
        QCOMPARE(window_->BitBtn2->iconSize(), QSize(16, 16));
        QVERIFY(!window_->BitBtn2->icon().pixmap(16, QIcon::Disabled).isNull());
    }

    void chart() {
        QChart* chart = window_->Chart1->chart();
        QCOMPARE(chart->title(), QString("Wykres badanej funkcji f(x)"));
        QVERIFY(!chart->legend()->isVisible());
        QCOMPARE(chart->backgroundBrush().color(), QColor(Qt::white));
        QCOMPARE(chart->animationOptions(), QChart::NoAnimation);
        QCOMPARE(chart->series().size(), 1);
        QCOMPARE(chart->series().at(0), window_->Series1);
        QCOMPARE(window_->Series1->pen().color(), QColor(0, 128, 0));
        QCOMPARE(chart->axes().size(), 2);
        // Axis labels with the separator of the number fields.
        QVERIFY(chart->localizeNumbers());
        QCOMPARE(chart->locale().decimalPoint(), QString(","));
    }

    // The axes follow the plot: they hold every point, their ends are finite,
    // and the chart's tick arithmetic, min + i · (max − min) / (ticks − 1),
    // stays inside the doubles even for values near the end of the range.
    void axesFollowThePlot_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("item");
        QTest::newRow("built-in problem") << "1"
                                          << "4" << 0;
        QTest::newRow("values near the largest double") << "700"
                                                        << "709,7" << 2;
        QTest::newRow("very short interval") << "1"
                                             << "1,0000001" << 0;
        QTest::newRow("far from zero") << "-1000000"
                                       << "-999990" << 2;
    }
    void axesFollowThePlot() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, item);
        enterProblem(a, b, item);
        QTest::mouseClick(window_->BitBtn1, Qt::LeftButton);
        const QList<QPointF> points = window_->Series1->points();
        QVERIFY(points.size() > 50);
        const QList<QAbstractAxis*> axes = window_->Chart1->chart()->axes();
        for (QAbstractAxis* abstract : axes) {
            auto* axis = qobject_cast<QValueAxis*>(abstract);
            QVERIFY(axis);
            const bool horizontal = axis->orientation() == Qt::Horizontal;
            QVERIFY(std::isfinite(axis->min()) && std::isfinite(axis->max()));
            QVERIFY(axis->max() > axis->min());
            QVERIFY(std::isfinite((axis->max() - axis->min()) * (axis->tickCount() - 1)));
            for (const QPointF& point : points) {
                const double value = horizontal ? point.x() : point.y();
                QVERIFY2(axis->min() <= value && value <= axis->max(), qPrintable(QString::number(value)));
            }
        }
    }

    // With nothing to draw (every sample NaN, or a fault before the first
    // sample) the axes span the current interval instead of keeping the
    // previous problem's.
    void axesWithNothingToDraw_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("p");
        QTest::addColumn<int>("item");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("every sample NaN") << "1e16"
                                          << "2e16" << 1 << 0 << 1e16 << 2e16;
        QTest::newRow("fault before the first sample") << "-1e308"
                                                       << "-1e307" << 10 << 2 << -1e308 << -1e307;
    }
    void axesWithNothingToDraw() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, p);
        QFETCH(int, item);
        QFETCH(double, low);
        QFETCH(double, high);
        enterProblem(a, b, item, p);
        QTest::mouseClick(window_->BitBtn1, Qt::LeftButton);
        QVERIFY(!boxes_->boxes.empty());  // the fault that ends the command
        QVERIFY(window_->Series1->points().isEmpty());
        QValueAxis* axisX = nullptr;
        for (QAbstractAxis* axis : window_->Chart1->chart()->axes(Qt::Horizontal))
            axisX = qobject_cast<QValueAxis*>(axis);
        QVERIFY(axisX);
        QVERIFY2(
            axisX->min() <= low && high <= axisX->max() && axisX->max() - axisX->min() <= 2 * (high - low),
            qPrintable(QString("%1 .. %2").arg(axisX->min()).arg(axisX->max())));
    }

    // Qt Charts warns once per NaN or infinite value it is given: the window
    // gives it none. f3 overflows exp beyond 709.78, so [700, 800] samples
    // ten finite values and ninety-one infinities.
    void undrawableSamplesStayOutOfTheChart() {
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
        enterProblem("700", "800", 2);
        window_->Chart1->grab();  // the chart drawn with these points
        qInstallMessageHandler(previous);
        QVERIFY2(warnings.filter("NaN").isEmpty(), qPrintable(warnings.join('\n')));
        const QList<QPointF> points = window_->Series1->points();
        QCOMPARE(points.size(), 10);
        for (const QPointF& point : points) QVERIFY(std::isfinite(point.y()));
    }

    // A result text longer than its field (f2, p = 0 on [-4; -1,38]: a root
    // near -6e-6 that the field, in the design's font, cuts to "...E") is
    // whole in the field's tooltip and accessible description, in every
    // result field.
    void resultFieldsCarryTheirWholeText() {
        window_->LE1->setText("-4");
        window_->LE2->setText("-1,38");
        window_->setRadioGroup1ItemIndex(1);
        window_->CSpinEdit1->setValue(0);
        const QString root = window_->Edit1->text();
        QVERIFY2(root.startsWith("Miejsce zerowe = -") && root.contains("E-"), qPrintable(root));
        TFormularz& w = *window_;
        for (QLineEdit* field : {w.ME1, w.ME2, w.ME3, w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6}) {
            QCOMPARE(field->toolTip(), field->text());
            QCOMPARE(field->accessibleDescription(), field->text());
        }
        window_->Edit4->setText("typed by the user");  // the editable row follows too
        QCOMPARE(window_->Edit4->toolTip(), QString("typed by the user"));
    }

    // Window managers that do not read the desktop entry take the icon from
    // the window itself.
    void windowCarriesTheProgramIcon() {
        const QIcon icon = window_->windowIcon();
        QVERIFY(!icon.isNull());
        for (const int size : {16, 32, 48, 256}) QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        const QImage picture = icon.pixmap(QSize(32, 32)).toImage();
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) opaque += qAlpha(picture.pixel(x, y)) > 0;
        QVERIFY(opaque > 32 * 32 / 4);  // drawn, not an empty square
    }

    // A command hands the series its samples in one change (clearing it
    // first), so the chart lays out and strokes its line once; the points
    // are those the samples give, in order.
    void samplesReachTheSeriesInOneChange() {
        QSignalSpy added(window_->Series1, &QXYSeries::pointAdded);
        QSignalSpy replaced(window_->Series1, &QXYSeries::pointsReplaced);
        QSignalSpy removed(window_->Series1, &QXYSeries::pointsRemoved);
        for (int command = 1; command <= 2; ++command) {
            QTest::mouseClick(window_->BitBtn1, Qt::LeftButton);
            QCOMPARE(added.count(), 0);
            QCOMPARE(replaced.count(), command);
            QCOMPARE(removed.count(), command);
        }
        const QList<QPointF> points = window_->Series1->points();
        QCOMPARE(points.size(), 101);
        for (int i = 0; i < points.size(); i += 25)
            QCOMPARE(points[i].y(), static_cast<double>(f1(points[i].x(), 1)));
        QCOMPARE(points.first().x(), 1.0);
        QCOMPARE(points.last().x(), 4.0);
    }

    // A fault while sampling ends the command, and the points computed
    // before it stay on the chart. f3 on [700, 800] overflows exp from its
    // eleventh sample on; here the report of that overflow is the fault.
    void faultWhileSamplingKeepsTheEarlierPoints() {
        mathlib::setErrorReporter([](const std::string& text) { throw std::runtime_error(text); });
        enterProblem("700", "800", 2);
        boxes_->boxes.clear();
        QTest::mouseClick(window_->BitBtn1, Qt::LeftButton);
        mathlib::setErrorReporter(nullptr);
        QCOMPARE(boxes_->boxes.size(), std::size_t{1});
        const QList<QPointF> points = window_->Series1->points();
        QCOMPARE(points.size(), 10);
        QCOMPARE(points.first().x(), 700.0);
        QCOMPARE(points.last().x(), 709.0);
        QCOMPARE(rows(), kStartUpRows);  // no method ran
    }

    // The tab order of the design; the radio group and the spin box take the
    // focus through their parts.
    void tabOrder() {
        TFormularz& w = *window_;
        QStringList order;
        QWidget* widget = w.BitBtn1;
        do {
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(&w)) {
                const QString name = controlOf(widget);
                if (order.isEmpty() || order.last() != name) order << name;
            }
            widget = widget->nextInFocusChain();
        } while (widget != w.BitBtn1);
        QCOMPARE(order, kTabStops);
    }

    // Tab and Shift+Tab pressed as a user presses them, from start-up: each
    // walks all 17 stops of the design in order, the chooser as one, and
    // comes round to the button again; nothing recomputes.
    void tabKeysCycleEveryStop() {
        TFormularz& w = *window_;
        const QStringList& expected = kTabStops;
        QApplication::setActiveWindow(&w);
        for (const bool back : {false, true}) {
            w.BitBtn1->setFocus();
            QStringList walk{controlOf(QApplication::focusWidget())};
            for (int press = 0; press < 2 * expected.size(); ++press) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                                back ? Qt::ShiftModifier : Qt::NoModifier);
                walk << controlOf(QApplication::focusWidget());
            }
            QStringList want;
            for (int i = 0; i <= 2 * expected.size(); ++i) {
                const int k =
                    back ? (expected.size() - i % expected.size()) % expected.size() : i % expected.size();
                want << expected[k];
            }
            QCOMPARE(walk, want);
        }
        QCOMPARE(w.solveRuns(), 0);
    }

    // What a screen reader reads: every control a user reaches has a name,
    // each result field names its method and quantity, the spin box and its
    // arrows are named and "p =" is tied to it.
    void controlsAreNamed() {
        TFormularz& w = *window_;
        for (QWidget* widget : w.findChildren<QWidget*>()) {
            const bool reachable = (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
            const bool button = qobject_cast<QAbstractButton*>(widget) != nullptr;
            if ((reachable || button) && widget->isVisibleTo(&w))
                QVERIFY2(!QAccessible::queryAccessibleInterface(widget)
                              ->text(QAccessible::Name)
                              .trimmed()
                              .isEmpty(),
                         qPrintable(widget->objectName() + " " + widget->metaObject()->className()));
        }
        const QStringList names = {
            "Bisekcja: miejsce zerowe",     "Bisekcja: liczba iteracji",     "Bisekcja: residuum",
            "Newton: miejsce zerowe",       "Newton: liczba iteracji",       "Newton: residuum",
            "Regula falsi: miejsce zerowe", "Regula falsi: liczba iteracji", "Regula falsi: residuum",
        };
        QStringList fieldNames;
        for (QLineEdit* field : {w.ME1, w.ME2, w.ME3, w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6})
            fieldNames << field->accessibleName();
        QCOMPARE(fieldNames, names);
        QCOMPARE(w.Label4->buddy(), static_cast<QWidget*>(w.CSpinEdit1->editor()));
        QCOMPARE(w.CSpinEdit1->upButton()->accessibleName(), QString::fromUtf8("Zwiększ p o 1"));
        QCOMPARE(w.CSpinEdit1->downButton()->accessibleName(), QString::fromUtf8("Zmniejsz p o 1"));
    }

    // After each command its outcome is announced once (the nested run of
    // the spin box's "0" included), a fault after the rows it left; a bad
    // number announces nothing, its box speaks. The chart says what it shows.
    void outcomeIsAnnouncedAndTheChartDescribed() {
        TFormularz& w = *window_;
        int announcements = 0;
        QString last;
        struct Listener : QObject {
            int* count;
            QString* text;
            Listener(int* c, QString* t) : count(c), text(t) {}
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Show) {
                    ++*count;
                    *text = static_cast<QWidget*>(o)->accessibleName();
                }
                return false;
            }
        } listener(&announcements, &last);
        w.announcer()->installEventFilter(&listener);

        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
        QCOMPARE(announcements, 1);
        QCOMPARE(last,
                 QString::fromUtf8("Bisekcja: miejsce zerowe 1,74615478515625, liczba iteracji 14. "
                                   "Newton: miejsce zerowe 1,74611574088437, liczba iteracji 3. "
                                   "Regula falsi: miejsce zerowe 1,74616169570694, liczba iteracji 5."));
        QCOMPARE(w.Chart1->accessibleDescription(),
                 QString::fromUtf8("Wykres f(x, p) = cos(p·x) + exp(−x) dla p = 1 na przedziale od 1 do 4. "
                                   "Wartości od -0,958 do 0,908. Miejsca zerowe: Bisekcja 1,74615478515625; "
                                   "Newton 1,74611574088437; Regula falsi 1,74616169570694."));

        // Emptying the spin box: the nested run with p = 0 and the outer
        // one end in the same fault, announced once.
        selectAllInSpin();
        QTest::keyClick(w.CSpinEdit1->editor(), Qt::Key_Delete);
        QCOMPARE(announcements, 2);
        QCOMPARE(last,
                 QString::fromUtf8("Bisekcja: nie znaleziono miejsca zerowego, liczba iteracji ponad 10000. "
                                   "Polecenie przerwał błąd: Floating point division by zero."));
        QVERIFY(
            w.Chart1->accessibleDescription().endsWith(QString::fromUtf8("Miejsca zerowe: Bisekcja brak.")));

        w.LE1->setText("x");
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
        QCOMPARE(announcements, 2);
    }

    // Shift+F10 opens the focused control's menu, as the Menu key does.
    void shiftF10OpensTheContextMenu() {
        TFormularz& w = *window_;
        QAction item("Pozycja");
        w.Chart1->setContextMenuPolicy(Qt::ActionsContextMenu);
        w.Chart1->addAction(&item);
        QApplication::setActiveWindow(&w);
        w.Chart1->setFocus();
        QString opened;
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                opened = menu->actions().value(0) ? menu->actions().value(0)->text() : QString();
                menu->close();
            }
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(opened, QString("Pozycja"));
    }

    // The chart shows a frame outside itself while it has the focus, and
    // nothing of it otherwise; its picture is the same either way.
    void chartFocusFrameOutsideThePicture() {
        TFormularz& w = *window_;
        QApplication::setActiveWindow(&w);
        auto* frame = w.findChild<QFocusFrame*>();
        QVERIFY(frame);
        w.BitBtn1->setFocus();
        QVERIFY(!frame->isVisible());
        const QImage unfocused = w.Chart1->grab().toImage();
        w.Chart1->setFocus();
        QVERIFY(frame->isVisible());
        QVERIFY(!w.Chart1->geometry().contains(frame->geometry()));
        QVERIFY(frame->geometry().contains(w.Chart1->geometry()));
        QCOMPARE(w.Chart1->grab().toImage(), unfocused);
    }

    // Under a dark palette every text on the form's white keeps at least
    // 4.5:1 against what it stands on.
    void formTextsReadInADarkPalette() {
        const DarkPalette dark;
        window_ = std::make_unique<TFormularz>(',');
        int checked = 0;
        for (QWidget* widget : window_->findChildren<QWidget*>()) {
            if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QRadioButton*>(widget) &&
                !qobject_cast<QGroupBox*>(widget))
                continue;
            // The ground: the widget's own fill, or the form's white.
            const QColor ground = widget->autoFillBackground() ? widget->palette().color(QPalette::Window)
                                                               : window_->palette().color(QPalette::Window);
            const double ratio = contrastRatio(widget->palette().color(QPalette::WindowText), ground);
            QVERIFY2(ratio >= 4.5, qPrintable(widget->objectName() + ": " + QString::number(ratio)));
            ++checked;
        }
        QCOMPARE(checked, 12);  // seven labels, the group and its four items
        window_.reset();
    }

    // Before the first command: the built-in values, the plot of f1 over
    // [1, 4] with p = 1, no method run, and the focus on the button.
    void startUp() {
        TFormularz& w = *window_;
        QCOMPARE(rows(), kStartUpRows);
        QCOMPARE(w.LE1->text(), QString("1"));
        QCOMPARE(w.LE2->text(), QString("4"));
        QCOMPARE(w.LE3->text(), QString("0,0001"));
        QCOMPARE(w.CSpinEdit1->Text(), QString("1"));
        QCOMPARE(w.RadioGroup1ItemIndex(), 0);
        QCOMPARE(w.solveRuns(), 0);
        QVERIFY(boxes_->boxes.empty());
        QCOMPARE(problem.p, 1);
        QVERIFY(problem.f == &f1);
        QCOMPARE(problem.step, 0.03);

        const QList<QPointF> points = w.Series1->points();
        QCOMPARE(points.size(), 101);
        QCOMPARE(points.first().x(), 1.0);
        QVERIFY(std::fabs(points.first().y() - (std::cos(1.0) + std::exp(-1.0))) < 1e-12);
        QCOMPARE(QString::number(points.last().x(), 'g', 16), QString("3.999999999999988"));
        for (qsizetype i = 1; i < points.size(); ++i) QVERIFY(points[i].x() > points[i - 1].x());

        QCOMPARE(QApplication::focusWidget(), w.BitBtn1);
    }

    // Under a locale with a decimal point the built-in tolerance is written
    // with it, and start-up goes through.
    void startUpWithDecimalPoint() {
        window_.reset();
        TFormularz pointWindow('.');
        QCOMPARE(pointWindow.LE3->text(), QString("0.0001"));
        QVERIFY(boxes_->boxes.empty());
        QCOMPARE(pointWindow.Series1->points().size(), 101);
        QCOMPARE(problem.eps, 0.0001);
        QCOMPARE(pointWindow.Chart1->chart()->locale().decimalPoint(), QString("."));
    }

    // Each bound event runs the whole command once.
    void triggersSolve_data() {
        QTest::addColumn<int>("trigger");
        QTest::newRow("button") << int(Button);
        QTest::newRow("window background") << int(Background);
    }
    void triggersSolve() {
        QFETCH(int, trigger);
        if (trigger == Button)
            QTest::mouseClick(window_->BitBtn1, Qt::LeftButton);
        else
            click(QPoint(1100, 300));  // right of the chart, below the top edge
        QCOMPARE(window_->solveRuns(), 1);
        QCOMPARE(rows(), kSolvedRows);
        QVERIFY(boxes_->boxes.empty());
        const QList<QPointF> points = window_->Series1->points();
        QCOMPARE(points.size(), 101);
        QCOMPARE(points.first().x(), 1.0);
    }

    void doubleClickOnBackgroundSolvesOnce() {
        QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, {}, QPoint(700, 12));
        QCOMPARE(window_->solveRuns(), 1);
        QCOMPARE(rows(), kSolvedRows);
    }

    // Labels and the radio group's frame and caption take their own clicks.
    void clicksOnLabelsAndFrameDoNothing_data() {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("p = label") << QPoint(100, 220);
        QTest::newRow("label of LE1") << QPoint(30, 279);
        QTest::newRow("caption label of the bisection row") << QPoint(200, 524);
        QTest::newRow("radio group frame") << QPoint(57, 120);
        QTest::newRow("radio group caption") << QPoint(75, 46);
    }
    void clicksOnLabelsAndFrameDoNothing() {
        QFETCH(QPoint, at);
        QVERIFY(window_->childAt(at));
        QVERIFY(!qobject_cast<QRadioButton*>(window_->childAt(at)));
        click(at);
        QCOMPARE(window_->solveRuns(), 0);
        QCOMPARE(rows(), kStartUpRows);
    }

    void choosingTheSelectedItemDoesNothing() {
        QTest::mouseClick(window_->RadioGroup1Items[0], Qt::LeftButton);
        QCOMPARE(window_->solveRuns(), 0);
        QCOMPARE(rows(), kStartUpRows);
    }

    // The new item is selected before the command reads it, by mouse and by
    // keyboard.
    void choosingAnotherItemSolvesWithIt() {
        QTest::mouseClick(window_->RadioGroup1Items[1], Qt::LeftButton);
        QCOMPARE(window_->solveRuns(), 1);
        QVERIFY(problem.f == &f2);
        QVERIFY(window_->ME1->text().startsWith("Miejsce zerowe = "));
        QVERIFY(window_->RadioGroup1Items[1]->hasFocus());
        QTest::keyClick(window_->RadioGroup1Items[1], Qt::Key_Down);
        QCOMPARE(window_->RadioGroup1ItemIndex(), 2);
        QCOMPARE(window_->solveRuns(), 2);
        QVERIFY(problem.f == &f3);
    }

    void spinStepSolvesWithTheNewP_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("up button") << false;
        QTest::newRow("Up key") << true;
    }
    void spinStepSolvesWithTheNewP() {
        QFETCH(bool, byKey);
        TCSpinEdit* spin = window_->CSpinEdit1;
        if (byKey) {
            spin->editor()->setFocus();
            QTest::keyClick(spin->editor(), Qt::Key_Up);
        } else {
            QTest::mouseClick(spin->upButton(), Qt::LeftButton);
        }
        QCOMPARE(spin->Text(), QString("2"));
        QCOMPARE(window_->solveRuns(), 1);
        QCOMPARE(problem.p, 2);
        // The plot is of f1 with p = 2: f1(1, 2) = cos 2 + exp(-1).
        const QPointF first = window_->Series1->points().first();
        QVERIFY(std::fabs(first.y() - (std::cos(2.0) + std::exp(-1.0))) < 1e-12);
        QVERIFY(rows() != kStartUpRows);
        QVERIFY(rows() != kSolvedRows);
        QVERIFY(boxes_->boxes.empty());
    }

    // Emptying the spin box or typing a lone "-": the command reads p, the
    // text becomes "0" and the command runs again inside, with p = 0; its
    // division by zero ends both runs and is reported once. Then the window
    // goes on.
    void spinTextNotANumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("emptied") << "";
        QTest::newRow("lone minus") << "-";
    }
    void spinTextNotANumber() {
        QFETCH(QString, typed);
        selectAllInSpin();
        if (typed.isEmpty())
            QTest::keyClick(window_->CSpinEdit1->editor(), Qt::Key_Backspace);
        else
            QTest::keyClicks(window_->CSpinEdit1->editor(), typed);
        QCOMPARE(window_->CSpinEdit1->Text(), QString("0"));
        QCOMPARE(window_->solveRuns(), 2);
        QCOMPARE(problem.p, 0);
        QCOMPARE(rows(), kNoRootThenFaultRows);
        // the rows the fault kept from being written are drawn as an earlier command's
        QCOMPARE(staleRows(), (QList<int>{0, 0, 0, 1, 1, 1, 1, 1, 1}));
        QCOMPARE(boxes_->boxes.size(), std::size_t{1});
        QVERIFY(boxes_->boxes[0].ownTitle);
        QCOMPARE(boxes_->boxes[0].text, std::string("Floating point division by zero."));

        QTest::mouseClick(window_->CSpinEdit1->upButton(), Qt::LeftButton);
        QCOMPARE(window_->CSpinEdit1->Text(), QString("1"));
        QCOMPARE(rows(), kSolvedRows);
        QCOMPARE(staleRows(), QList<int>(9, 0));
        QCOMPARE(boxes_->boxes.size(), std::size_t{1});
    }

    // A fault out of a handler: the report, and the next event is handled.
    void faultIsReportedAndTheWindowGoesOn() {
        window_->LE2->setText("1e400");  // converts, but is beyond the doubles
        QTest::mouseClick(window_->BitBtn1, Qt::LeftButton);
        QCOMPARE(boxes_->boxes.size(), std::size_t{1});
        QCOMPARE(boxes_->boxes[0].text, std::string("Floating point overflow."));
        QCOMPARE(rows(), kStartUpRows);
        QCOMPARE(staleRows(), QList<int>(9, 1));
        QCOMPARE(window_->Series1->points().size(), 101);  // the fault came before the series was cleared

        window_->LE2->setText("4");
        click(QPoint(1100, 300));
        QCOMPARE(rows(), kSolvedRows);
        QCOMPARE(staleRows(), QList<int>(9, 0));
        QCOMPARE(boxes_->boxes.size(), std::size_t{1});
    }

    // "Zapisz Wykres": the chart goes to the chosen file as a placeable
    // metafile; a cancelled dialog writes nothing; a file that cannot be
    // created is reported and the window goes on.
    void saveButton() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        auto dialog = std::make_unique<AnsweringDialog>(window_.get());
        AnsweringDialog& user = *dialog;
        window_->SavePictureDialog1 = std::move(dialog);

        const QString cancelled = folder.filePath("cancelled.wmf");
        QTest::mouseClick(window_->BitBtn2, Qt::LeftButton);
        QVERIFY(!QFile::exists(cancelled));

        const QString saved = folder.filePath("wykres.bmp");
        user.answer = saved;
        QTest::mouseClick(window_->BitBtn2, Qt::LeftButton);
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(4), QByteArray("\xD7\xCD\xC6\x9A", 4));  // the placeable metafile's key
        QVERIFY(boxes_->boxes.empty());

        const QString unreachable = folder.filePath("no such folder/wykres.wmf");
        user.answer = unreachable;
        QTest::mouseClick(window_->BitBtn2, Qt::LeftButton);
        QCOMPARE(boxes_->boxes.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(boxes_->boxes[0].text), "Cannot create file " + unreachable + ".");
        QTest::mouseClick(window_->BitBtn1, Qt::LeftButton);
        QCOMPARE(rows(), kSolvedRows);
        QCOMPARE(window_->solveRuns(), 1);  // saving runs no command
    }

    // A number field that does not convert: one untitled box, the focus to
    // LE1, nothing else.
    void invalidNumberField_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("eps");
        QTest::newRow("a empty") << ""
                                 << "4"
                                 << "0,0001";
        QTest::newRow("b not a number") << "1"
                                        << "abc"
                                        << "0,0001";
        QTest::newRow("eps with a point") << "1"
                                          << "4"
                                          << "0.0001";
        QTest::newRow("all three wrong") << "x"
                                         << "y"
                                         << "z";
    }
    void invalidNumberField() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, eps);
        window_->LE1->setText(a);
        window_->LE2->setText(b);
        window_->LE3->setText(eps);
        window_->Edit6->setFocus();
        QTest::mouseClick(window_->BitBtn1, Qt::LeftButton);
        QCOMPARE(boxes_->boxes.size(), std::size_t{1});
        QVERIFY(!boxes_->boxes[0].ownTitle);
        QCOMPARE(boxes_->boxes[0].text, std::string("Podaj liczby w okienkach "));
        QCOMPARE(QApplication::focusWidget(), window_->LE1);
        QCOMPARE(rows(), kStartUpRows);
        QCOMPARE(window_->Series1->points().size(), 101);
    }

    // The function chooser is one tab stop, on its selected item, wherever
    // the selection is; the arrow keys move the selection and solve.
    void radioGroupIsOneTabStop() {
        TFormularz& w = *window_;
        auto tabFrom = [&](QWidget* from, bool back = false) {
            from->setFocus();
            QTest::keyClick(from, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            return QApplication::focusWidget();
        };
        QCOMPARE(tabFrom(w.ME2), w.RadioGroup1Items[0]);
        QCOMPARE(tabFrom(w.RadioGroup1Items[0]), w.LE1);
        QCOMPARE(tabFrom(w.LE1, true), w.RadioGroup1Items[0]);

        QTest::keyClick(w.RadioGroup1Items[0], Qt::Key_Down);
        QCOMPARE(w.RadioGroup1ItemIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), w.RadioGroup1Items[1]);
        QCOMPARE(w.solveRuns(), 1);
        QTest::keyClick(w.RadioGroup1Items[1], Qt::Key_Down);
        QCOMPARE(w.RadioGroup1ItemIndex(), 2);
        QCOMPARE(w.solveRuns(), 2);
        QVERIFY(problem.f == &f3);

        QCOMPARE(tabFrom(w.ME2), w.RadioGroup1Items[2]);
        QCOMPARE(tabFrom(w.RadioGroup1Items[2]), w.LE1);
        QCOMPARE(tabFrom(w.LE1, true), w.RadioGroup1Items[2]);
        QCOMPARE(w.solveRuns(), 2);  // moving the focus chooses nothing
    }

    // A command whose points keep landing where exp overflows (f3 on
    // [700, 800]: the plot, then every bisection step) asks for the math
    // library's box once, then the fault that ends it; the next command
    // asks again.
    void overflowReportOncePerCommand() {
        mathlib::setErrorReporter(ShowMathLibraryReport);
        window_->setRadioGroup1ItemIndex(2);
        boxes_->boxes.clear();
        window_->LE1->setText("700");
        window_->LE2->setText("800");
        for (int command = 1; command <= 2; ++command) {
            QTest::mouseClick(window_->BitBtn1, Qt::LeftButton);
            QCOMPARE(boxes_->boxes.size(), std::size_t(2 * command));
            QCOMPARE(boxes_->boxes[2 * command - 2].text, std::string("exp: OVERFLOW error"));
            QCOMPARE(boxes_->boxes[2 * command - 1].text, std::string("Invalid floating point operation."));
        }
        QCOMPARE(window_->ME1->text(), QString("Nie znaleziono miejsca zerowego !"));

        // Through the spin box's nested run: still one box for the event.
        boxes_->boxes.clear();
        selectAllInSpin();
        QTest::keyClick(window_->CSpinEdit1->editor(), Qt::Key_Delete);
        mathlib::setErrorReporter(nullptr);
        QCOMPARE(window_->CSpinEdit1->Text(), QString("0"));
        QCOMPARE(boxes_->boxes.size(), std::size_t{2});
        QCOMPARE(boxes_->boxes[0].text, std::string("exp: OVERFLOW error"));
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
