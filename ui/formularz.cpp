#include "ui/formularz.h"

#include <QButtonGroup>
#include <QChartView>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

#include "core/roots/built_in_functions.h"
#include "core/roots/problem_state.h"
#include "core/roots/test_functions.h"
#include "platform/event_boundary.h"
#include "platform/exception_report.h"
#include "platform/picture_save_dialog.h"
#include "platform/spin_edit.h"
#include "solve/outcome_sentences.h"
#include "solve/solve_command.h"
#include "ui/access/accessible_roles.h"
#include "ui/access/announcer.h"
#include "ui/access/context_menu_key.h"
#include "ui/access/focus_frame.h"
#include "ui/chart_export.h"
#include "ui/function_chart.h"
#include "ui/glyphs.h"
#include "ui/program_icon.h"
#include "ui/stale_result_rows.h"
#include "ui/window_access.h"
#include "ui/window_view.h"

TFormularz* Formularz = nullptr;

namespace {

// "MS Sans Serif" of the design is a Windows bitmap font. Liberation Sans at
// the same pixel heights, a little condensed, keeps every caption inside its
// control as designed.
QFont controlFont(int pixelSize) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setStretch(pixelSize >= 19 ? 95 : 90);
    return font;
}

constexpr int kSmallFont = 11;
constexpr int kLargeFont = 19;
// A labelled edit's label: its height at the small font, and its gap above the edit.
constexpr int kEditLabelHeight = 13;
constexpr int kEditLabelSpacing = 3;

const QColor kAqua(0, 255, 255);
const QColor kNavy(0, 0, 128);
const QColor kYellow(255, 255, 0);
const QColor kLime(0, 255, 0);

void setBackground(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// Texts on the form's own white (or aqua) ground are black whatever the
// desktop's palette, as the light palette draws them: a dark palette's
// light text would vanish there.
void setDarkText(QWidget* widget) {
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, Qt::black);
    widget->setPalette(palette);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                  int pixelSize) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(controlFont(pixelSize));
    label->setGeometry(geometry);
    setDarkText(label);
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QRect& geometry) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    return edit;
}

// A read-only result field on a coloured ground, with black text on it so
// that a dark desktop theme's light text does not vanish on yellow or lime.
QLineEdit* makeResultEdit(QWidget* parent, const char* name, const QRect& geometry, const QColor& colour) {
    QLineEdit* edit = makeEdit(parent, name, geometry);
    edit->setReadOnly(true);
    setBackground(edit, QPalette::Base, colour);
    setBackground(edit, QPalette::Text, Qt::black);
    return edit;
}

// The result fields keep their designed sizes, which cut the longer texts
// ("Miejsce zerowe = -6,80322825431121E-6" shows as "...-6,80322825431121E"
// and reads as -6.8). The whole text is the field's tooltip and its
// accessible description, whoever writes it.
void carryWholeTextInTip(QLineEdit* field) {
    const auto carry = [field](const QString& text) {
        field->setToolTip(text);
        field->setAccessibleDescription(text);
    };
    QObject::connect(field, &QLineEdit::textChanged, field, carry);
    carry(field->text());
}

// An edit with its label 3 pixels above it, as wide as its text.
QLineEdit* makeLabelledEdit(QWidget* parent, const char* name, const QRect& geometry, const QString& caption,
                            QLabel** labelOut) {
    QLineEdit* edit = makeEdit(parent, name, geometry);
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
    label->setFont(controlFont(kSmallFont));
    const int width = label->fontMetrics().horizontalAdvance(caption) + 1;
    label->setGeometry(geometry.left(), geometry.top() - kEditLabelSpacing - kEditLabelHeight, width,
                       kEditLabelHeight);
    label->setBuddy(edit);
    setDarkText(label);
    *labelOut = label;
    return edit;
}

}  // namespace

template <typename Work>
void TFormularz::RefillSeries(Work&& work) {
    struct Refill {
        TFormularz& window;
        explicit Refill(TFormularz& w) : window(w) { ++window.seriesRefills_; }
        ~Refill() {
            // the samples taken so far, also when a fault ends the refill
            window.view_->flushSamples();
            if (--window.seriesRefills_ == 0) window.RescaleChartAxes();
        }
    } refill(*this);
    work();
}

TFormularz::TFormularz(char decimalSeparator, QWidget* parent)
    : QWidget(parent), decimalSeparator_(decimalSeparator) {
    setAccessibleRole(this, QAccessible::Window);  // before its title makes the role known
    Formularz = this;
    view_ = std::make_unique<FormularzView>(*this);
    CreateControls();
    FormCreate();
    BindEvents();
}

TFormularz::~TFormularz() {
    if (Formularz == this) Formularz = nullptr;
}

QPoint TFormularz::centredPosition(const QSize& screen) {
    return QPoint(std::max(0, (screen.width() - kOuterWidth) / 2),
                  std::max(0, (screen.height() - kOuterHeight) / 2));
}

// The controls with their designed settings. Nothing here is bound to a
// handler yet, so nothing runs the solve command.
void TFormularz::CreateControls() {
    setWindowTitle(
        QString::fromUtf8("Rozwi\u0105zanie rownania     f(x,p) = 0  metod\u0105 bisekcji, stycznych Newtona "
                          "w przedziale [a, b]"));
    setFont(controlFont(kSmallFont));
    setAutoFillBackground(true);
    setBackground(this, QPalette::Window, Qt::white);
    resize(kClientWidth, kClientHeight);

    RadioGroup1 = new QGroupBox(QStringLiteral("Badana funkcja"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(56, 40, 185, 145);
    // The caption, the items' texts and their round marks, on the form's
    // white: black on white, as in the light palette.
    {
        QPalette light = RadioGroup1->palette();
        light.setColor(QPalette::Base, Qt::white);
        RadioGroup1->setPalette(light);
        setDarkText(RadioGroup1);
    }
    radioItems_ = new QButtonGroup(this);
    // The captions of the four built-in test functions, in their order.
    const auto functions = roots::builtInFunctions();
    // The items share the group's inside below its caption evenly, in one column.
    const int insideTop = 16;
    const int insideHeight = RadioGroup1->height() - insideTop - 4;
    for (int i = 0; i < 4; ++i) {
        auto* item = new QRadioButton(
            QString::fromStdString(functions[static_cast<std::size_t>(i)].caption()), RadioGroup1);
        item->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        const int slotTop = insideTop + insideHeight * i / 4;
        const int slotHeight = insideHeight * (i + 1) / 4 - insideHeight * i / 4;
        item->setGeometry(8, slotTop + (slotHeight - 17) / 2, RadioGroup1->width() - 12, 17);
        radioItems_->addButton(item, i);
        RadioGroup1Items[i] = item;
    }
    RadioGroup1Items[0]->setChecked(true);
    UpdateRadioGroupTabStop();

    Label4 = makeLabel(this, "Label4", QStringLiteral("p ="), QRect(96, 208, 27, 24), kLargeFont);
    QPalette navy = Label4->palette();
    navy.setColor(QPalette::WindowText, kNavy);
    Label4->setPalette(navy);

    CSpinEdit1 = new TCSpinEdit(this);
    CSpinEdit1->setObjectName(QStringLiteral("CSpinEdit1"));
    CSpinEdit1->setGeometry(128, 208, 49, 22);
    CSpinEdit1->setIncrement(1);
    CSpinEdit1->setMinValue(0);
    CSpinEdit1->setMaxValue(0);
    CSpinEdit1->setValue(1);  // before OnChange is bound

    LE1 = makeLabelledEdit(this, "LE1", QRect(16, 288, 121, 21), QStringLiteral("poczatek przedzialu a =  "),
                           &LE1Label);
    setBackground(LE1Label, QPalette::Window, kAqua);
    LE1Label->setAutoFillBackground(true);
    LE2 = makeLabelledEdit(this, "LE2", QRect(160, 288, 121, 21), QStringLiteral(" koniec przedzialu  b =  "),
                           &LE2Label);
    setBackground(LE2Label, QPalette::Window, kAqua);
    LE2Label->setAutoFillBackground(true);
    LE3 = makeLabelledEdit(this, "LE3", QRect(80, 344, 129, 21), QStringLiteral("zadaj dokladnosc  = "),
                           &LE3Label);

    CreateChart();

    Label1 = makeLabel(this, "Label1", QStringLiteral("Metoda bisekcji / polowienia przedzialu"),
                       QRect(104, 512, 327, 24), kLargeFont);
    ME1 = makeResultEdit(this, "ME1", QRect(16, 544, 177, 21), kYellow);
    ME2 = makeResultEdit(this, "ME2", QRect(208, 544, 174, 21), kYellow);
    ME3 = makeResultEdit(this, "ME3", QRect(400, 544, 169, 21), kYellow);

    BitBtn1 = new QPushButton(ballGridIcon(), QStringLiteral("Podaj wynik i przerysuj wykres"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(776, 528, 217, 41);
    BitBtn1->setIconSize(QSize(32, 32));

    Label2 = makeLabel(this, "Label2",
                       QStringLiteral("Metoda Newtona (stycznych) - punkt startowy = sr. przedzialu"),
                       QRect(32, 576, 508, 24), kLargeFont);
    Edit1 = makeResultEdit(this, "Edit1", QRect(16, 608, 177, 21), kLime);
    Edit2 = makeResultEdit(this, "Edit2", QRect(208, 608, 177, 21), kLime);
    Edit3 = makeResultEdit(this, "Edit3", QRect(400, 608, 169, 21), kLime);
    Edit1->setText(QStringLiteral("Edit1"));
    Edit2->setText(QStringLiteral("Edit2"));
    Edit3->setText(QStringLiteral("Edit3"));

    BitBtn2 = new QPushButton(arrowIcon(), QStringLiteral("Zapisz Wykres"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(800, 592, 169, 41);
    BitBtn2->setIconSize(QSize(16, 16));

    Label3 = makeLabel(this, "Label3", QStringLiteral("Metoda regula falsi"), QRect(192, 640, 157, 24),
                       kLargeFont);
    Edit4 = makeEdit(this, "Edit4", QRect(16, 672, 177, 21));
    Edit5 = makeEdit(this, "Edit5", QRect(208, 672, 177, 21));
    Edit6 = makeEdit(this, "Edit6", QRect(400, 672, 169, 21));
    Edit4->setText(QStringLiteral("Edit4"));
    Edit5->setText(QStringLiteral("Edit5"));
    Edit6->setText(QStringLiteral("Edit6"));

    SavePictureDialog1 = std::make_unique<PictureSaveDialog>(this);

    for (QLineEdit* field : {ME1, ME2, ME3, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        carryWholeTextInTip(field);
    // For window managers that do not read the desktop entry.
    setWindowIcon(programIcon());

    SetTabOrder();
    MakeAccessible();
}

// Names for the screen reader, the chart's focus frame and Shift+F10, and
// the announcer of each command's outcome.
void TFormularz::MakeAccessible() {
    nameFormularzControls(*this);
    new FocusFrame(Chart1);
    installContextMenuKey(this);
    announcer_ = new Announcer(this);
}

void TFormularz::TellOutcome(bool faulted, const std::string& faultText) {
    // The rows a fault kept the command from writing still show an earlier command's results.
    if (faulted)
        for (const ResultRow row : kResultRows)
            if (!view_->writtenRows()[static_cast<std::size_t>(row)].written)
                for (const ResultColumn c :
                     {ResultColumn::Root, ResultColumn::Iterations, ResultColumn::Residual})
                    showResultFieldStale(view_->resultField(row, c), true);
    Chart1->setAccessibleDescription(functionChartDescription(*this, view_->writtenRows()));
    if (!view_->inputRejected())
        announcer_->announce(
            QString::fromStdString(OutcomeSentences(view_->writtenRows(), faulted, faultText)));
}

void TFormularz::CreateChart() {
    const FunctionChart chart = createFunctionChart(decimalSeparator_, this);
    Chart1 = chart.view;
    Series1 = chart.series;
    axisX_ = chart.axisX;
    axisY_ = chart.axisY;
    setAccessibleRole(Chart1, QAccessible::Chart);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setGeometry(296, 24, kFunctionChartWidth, kFunctionChartHeight);
    Chart1->setFocusPolicy(Qt::StrongFocus);

    // The axes follow the points, as the series is cleared and refilled;
    // during a refill, once at its end.
    const auto follow = [this] {
        if (seriesRefills_ == 0) RescaleChartAxes();
    };
    connect(Series1, &QXYSeries::pointAdded, this, follow);
    connect(Series1, &QXYSeries::pointsRemoved, this, follow);
    connect(Series1, &QXYSeries::pointsReplaced, this, follow);
}

// To the points, or to the current interval when there is none to show.
void TFormularz::RescaleChartAxes() {
    rescaleFunctionChart({Chart1, Series1, axisX_, axisY_}, problem.a, problem.b);
}

// The tab order of the design: BitBtn1 first. The spin box goes in as the
// whole control, not as its edit: Tab moves into a control that hands its
// focus to a part wherever the control stands in the chain, so the control
// must stand right before its edit, or Tab from Edit6 would come round to
// it instead of to BitBtn1.
void TFormularz::SetTabOrder() {
    QWidget* const order[] = {
        BitBtn1,
        ME1,
        Chart1,
        BitBtn2,
        ME2,
        RadioGroup1Items[0],
        RadioGroup1Items[1],
        RadioGroup1Items[2],
        RadioGroup1Items[3],
        LE1,
        LE2,
        ME3,
        CSpinEdit1,
        Edit1,
        Edit2,
        Edit3,
        LE3,
        Edit4,
        Edit5,
        Edit6,
    };
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// The window's own construction code, once every control is there.
void TFormularz::FormCreate() {
    Formularz->ME1->setText(QStringLiteral("Miejsce zerowe = ????"));
    Formularz->LE1->setText(QStringLiteral("1"));
    Formularz->LE2->setText(QStringLiteral("4"));
    // Written with the user's separator, so that start-up never fails.
    Formularz->LE3->setText(QStringLiteral("0") + QChar::fromLatin1(decimalSeparator_) +
                            QStringLiteral("0001"));
    problem.f = f1;
    Formularz->ME3->setText(QStringLiteral("Liczba iteracji = ????"));
    setRadioGroup1ItemIndex(0);  // already selected: no click follows
    RefillSeries([this] { LoadStartUpProblem(*view_); });
    Chart1->setAccessibleDescription(functionChartDescription(*this, view_->writtenRows()));

    move(centredPosition(QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->geometry().size()
                             : QSize(kOuterWidth, kOuterHeight)));
    BitBtn1->setFocus();  // the first control in tab order, when the window is first activated
}

void TFormularz::BindEvents() {
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { events::HandleEvent([this] { BitBtn1Click(BitBtn1); }); });
    connect(BitBtn2, &QPushButton::clicked, this,
            [this] { events::HandleEvent([this] { BitBtn2Click(BitBtn2); }); });
    // Choosing an item that is not selected: the selection has moved when the
    // new item reports itself checked.
    connect(radioItems_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (!checked) return;
        UpdateRadioGroupTabStop();
        events::HandleEvent([this] { BitBtn1Click(RadioGroup1); });
    });
    // Through events::RunHandler inside the spin box: a change made inside a
    // running command runs the command nested, and a fault ends both.
    CSpinEdit1->OnChange = [this] { BitBtn1Click(CSpinEdit1); };
}

// The function chooser is one stop in the tab order, on its selected item;
// the arrow keys move the selection within it. The other items still take
// the focus when clicked.
void TFormularz::UpdateRadioGroupTabStop() {
    for (QRadioButton* item : RadioGroup1Items)
        item->setFocusPolicy(item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

int TFormularz::RadioGroup1ItemIndex() const { return radioItems_->checkedId(); }

void TFormularz::setRadioGroup1ItemIndex(int index) {
    if (index >= 0 && index < 4) RadioGroup1Items[index]->setChecked(true);
    UpdateRadioGroupTabStop();
}

void TFormularz::BitBtn1Click(QObject*) {
    ++solveRuns_;
    struct Ended {
        TFormularz& window;
        ~Ended() { emit window.solveCommandEnded(); }
    } ended{*this};
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(++d) {}
        ~Depth() { --depth; }
    } depth(solveDepth_);
    if (solveDepth_ == 1) view_->forgetCommand();
    try {
        RefillSeries([this] { RunSolveCommand(*view_); });
    } catch (const std::exception& fault) {
        if (solveDepth_ == 1) TellOutcome(true, ExceptionReportText(fault.what()));
        throw;
    } catch (...) {
        if (solveDepth_ == 1) TellOutcome(true, "");
        throw;
    }
    if (solveDepth_ == 1) TellOutcome(false, "");
}

void TFormularz::setIterationRecord(IterationRecord* record) { view_->setIterationRecord(record); }

// The chart as a metafile under the name the save dialog gives; a cancelled
// dialog writes nothing. Faults (a file that cannot be created) go to the
// exception report at the event boundary.
void TFormularz::BitBtn2Click(QObject*) { saveChartWithDialog(Chart1, *SavePictureDialog1); }

// A click on the window's background: press and release of the left button
// inside the client area, the press on no control. A press that a label or
// the radio group's frame passes on to the window is on a control.
void TFormularz::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    backgroundPressed_ = event->button() == Qt::LeftButton && rect().contains(at) && !childAt(at);
    event->accept();
}

void TFormularz::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = backgroundPressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) backgroundPressed_ = false;
    event->accept();
    if (click) events::HandleEvent([this] { BitBtn1Click(this); });
}

// The second press of a double click starts no click of its own.
void TFormularz::mouseDoubleClickEvent(QMouseEvent* event) {
    backgroundPressed_ = false;
    event->accept();
}
