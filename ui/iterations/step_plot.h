#pragma once
// One iteration of the chosen method drawn over f: how x_k was made from
// the state before it. Bisection: the bracket [a_{k-1}, b_{k-1}] and its
// midpoint x_k; Newton: the line through (x_{k-1}, f(x_{k-1})) with slope
// d_k down to x_k; regula falsi: the chord from (a_{k-1}, f(a_{k-1})) to
// (b_{k-1}, f(b_{k-1})) meeting the axis at x_k. Step 0 is the command's
// interval (and Newton's start at its middle).
//
// The picture is zoomed to the step: the bracket, or Newton's two points,
// fill most of the width and f is sampled afresh at that scale, so that the
// last steps read as clearly as the first. setWholeInterval(true) shows the
// command's whole interval instead.
#include <QWidget>
#include <cstddef>

#include "solve/step_picture.h"
#include "ui/iterations/plot_axes.h"

class IterationRecord;
namespace roots {
struct Method;
}

class StepPlot : public QWidget {
    Q_OBJECT
public:
    StepPlot(const IterationRecord& record, char decimalSeparator, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {520, 320}; }

    void setMethod(std::size_t method);  // its position in the method table
    void setIteration(int k);            // 1 .. number of steps
    void setWholeInterval(bool whole);
    std::size_t method() const { return method_; }
    int iteration() const { return k_; }
    bool wholeInterval() const { return whole_; }

    // The points the picture of step k is made of, in data coordinates; for
    // the tests and for choosing the range.
    using Construction = steppic::Construction;
    Construction construction() const;
    // The x range the picture shows (zoomed or the whole interval).
    AxisSpan xSpan() const;
    // The sentence under the picture: how x_k was computed.
    QString caption() const;
    // That sentence for step k of a method whose step is `c`, from the
    // facts of its entry (without the note of a point outside [a, b]).
    static QString stepCaption(const roots::Method& method, int k, const Construction& c, char separator);

    // Draws the picture into `area` of any painter (the widget, a report).
    void paint(QPainter& painter, const QRectF& area) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const IterationRecord& record_;
    char separator_;
    std::size_t method_ = 0;
    int k_ = 1;
    bool whole_ = false;
};
