/*
 * Builds the step panel: a StepPlot with a focus frame and the save and copy menu, above a row
 * holding a slider, a spin box and the whole-interval check box. Both controls feed one handler
 * that draws step k and then emits iterationChosen. showIteration sets both controls under signal
 * blockers, so each follows the other without firing again. Both controls stay disabled until
 * showMethod finds at least one step. The panel keeps the IterationRecord by reference, so the
 * record must outlive it.
 */
#include "ui/iterations/step_panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "solve/iteration_record.h"
#include "ui/access/accessible_roles.h"
#include "ui/access/focus_frame.h"
#include "ui/iterations/iteration_window_access.h"
#include "ui/iterations/plot_axes.h"
#include "ui/iterations/step_plot.h"
#include "ui/plot_export.h"

namespace {

// Builds a QString from UTF-8, so the Polish names keep their letters with diacritics.
QString utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

StepPanel::StepPanel(const IterationRecord& record, char decimalSeparator, QWidget* parent)
    : QWidget(parent), record_(record), separator_(decimalSeparator) {
    setObjectName(QStringLiteral("StepPanel"));
    setAccessibleName(utf8("Krok metody"));

    plot_ = new StepPlot(record_, separator_, this);
    setAccessibleRole(plot_, QAccessible::Chart);
    plot_->setAccessibleName(utf8("Wykres kroku metody na tle f(x)"));
    plot_->setFocusPolicy(Qt::StrongFocus);  // the picture's menu by keyboard too
    plot_->setMinimumHeight(kPlotMinimumHeight);
    new FocusFrame(plot_, FocusFrame::Place::Inside);
    // PlotExport becomes a child of the plot and adds its save and copy items to the plot's
    // context menu.
    export_ = new PlotExport(plot_);

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("StepSlider"));
    slider_->setAccessibleName(utf8("Iteracja k, suwak"));
    spin_ = new QSpinBox(this);
    spin_->setObjectName(QStringLiteral("StepSpin"));
    spin_->setAccessibleName(utf8("Iteracja k"));
    spin_->setAccessibleDescription(utf8("Numer iteracji pokazanej na wykresie kroku."));
    // Disabled until showMethod finds that the method has steps.
    for (QWidget* w : {static_cast<QWidget*>(slider_), static_cast<QWidget*>(spin_)}) w->setEnabled(false);
    // One handler serves both controls. Moving the slider to 3 makes showIteration set the spin
    // box to 3 under blockers, so only one iterationChosen(3) follows.
    const auto chosen = [this](int k) {
        showIteration(k);
        emit iterationChosen(k);
    };
    connect(slider_, &QSlider::valueChanged, this, chosen);
    connect(spin_, &QSpinBox::valueChanged, this, chosen);

    whole_ = new QCheckBox(utf8("Cały przedział"), this);
    whole_->setObjectName(QStringLiteral("WholeInterval"));
    whole_->setToolTip(utf8("Pokaż cały przedział [a; b] zamiast powiększenia bieżącej iteracji"));
    // Only the zoom changes, not k, so nothing is emitted.
    connect(whole_, &QCheckBox::toggled, plot_, &StepPlot::setWholeInterval);

    auto* label = new QLabel(QStringLiteral("Iteracja k ="), this);
    label->setBuddy(spin_);
    auto* chooser = new QHBoxLayout;
    chooser->addWidget(label);
    chooser->addWidget(slider_, 1);
    chooser->addWidget(spin_);
    chooser->addWidget(whole_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the plot all spare height; the chooser row keeps its natural height.
    layout->addWidget(plot_, 1);
    layout->addLayout(chooser);
}

void StepPanel::showMethod(std::size_t method) {
    const int count = static_cast<int>(record_.steps(method).size());
    // k is taken before setMethod changes plot_->method(). The same method keeps its current step
    // and another starts at 1, clamped to 1..count. For example, step 7 on the same method with 5
    // steps gives 5; zero steps gives 1.
    const int k = std::clamp(plot_->method() == method ? plot_->iteration() : 1, 1, std::max(1, count));
    plot_->setMethod(method);
    // Only what changed: a new range of the spin box lays the window out again.
    if (slider_->isEnabled() != (count > 0)) {
        slider_->setEnabled(count > 0);
        spin_->setEnabled(count > 0);
    }
    // Blocked because narrowing the range clamps the values and would otherwise fire valueChanged,
    // emitting iterationChosen for a step nobody chose. The range is at least 1..1, even with no
    // steps.
    if (slider_->maximum() != std::max(1, count)) {
        const QSignalBlocker blockSlider(slider_), blockSpin(spin_);
        slider_->setRange(1, std::max(1, count));
        spin_->setRange(1, std::max(1, count));
    }
    // Always redraws, since the method may have changed even when k did not.
    showIteration(k);
}

void StepPanel::showIteration(int k) {
    // Blocked so that setting the controls here neither re-enters the handler nor emits
    // iterationChosen.
    const QSignalBlocker blockSlider(slider_), blockSpin(spin_);
    if (slider_->value() != k) slider_->setValue(k);
    if (spin_->value() != k) spin_->setValue(k);
    plot_->setIteration(k);
    // Rebuilt on every step, so assistive technology reads the current step's text.
    plot_->setAccessibleDescription(stepDescription(record_, plot_->method(), k, separator_));
}
