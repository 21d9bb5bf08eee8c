#pragma once
// One step of a method drawn over f, with what chooses it: the step
// picture, a slider and a spin box for k and "Cały przedział". The
// iteration window and the comparison window both show their chosen
// method's steps with it.
#include <QWidget>
#include <cstddef>

class IterationRecord;
class PlotExport;
class QCheckBox;
class QSlider;
class QSpinBox;
class StepPlot;

class StepPanel : public QWidget {
    Q_OBJECT
public:
    StepPanel(const IterationRecord& record, char decimalSeparator, QWidget* parent = nullptr);

    // The method's steps (its position in the method table): at the step
    // shown before when it is the same method, else at the first.
    void showMethod(std::size_t method);
    // Step k, without telling anyone: the slider, the spin box, the picture
    // and its description follow.
    void showIteration(int k);

    StepPlot* plot() const { return plot_; }
    QSlider* slider() const { return slider_; }
    QSpinBox* spin() const { return spin_; }
    QCheckBox* wholeIntervalBox() const { return whole_; }
    PlotExport* plotExport() const { return export_; }

signals:
    // Another step chosen by the slider or the spin box.
    void iterationChosen(int k);

private:
    const IterationRecord& record_;
    char separator_;
    StepPlot* plot_;
    QSlider* slider_;
    QSpinBox* spin_;
    QCheckBox* whole_;
    PlotExport* export_;
};
