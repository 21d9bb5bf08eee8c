#include "ui/iterations/step_plot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "core/math/math_library.h"
#include "platform/number_text.h"
#include "solve/iteration_record.h"
#include "solve/iteration_text.h"
#include "ui/iterations/method_style.h"
#include "ui/iterations/plot_axes.h"

namespace {

// f for drawing only: the math library's overflow box stays closed (the
// command has shown it where it belonged), and a point whose evaluation
// faults is left out.
class QuietFunction {
public:
    QuietFunction(TestFunction f, int p) : f_(f), p_(p), saved_(mathlib::errorReporter()) {
        mathlib::setErrorReporter(nullptr);
    }
    ~QuietFunction() { mathlib::setErrorReporter(saved_); }
    QuietFunction(const QuietFunction&) = delete;
    QuietFunction& operator=(const QuietFunction&) = delete;

    long double operator()(double x) const {
        if (!f_) return NAN;
        try {
            return f_(x, p_);
        } catch (const std::exception&) {
            return NAN;
        }
    }

private:
    TestFunction f_;
    int p_;
    mathlib::ErrorReporter saved_;
};

bool finite(long double v) { return std::isfinite(v); }

}  // namespace

StepPlot::StepPlot(const IterationRecord& record, char decimalSeparator, QWidget* parent)
    : QWidget(parent), record_(record), separator_(decimalSeparator) {
    setObjectName(QStringLiteral("StepPlot"));
    setMinimumSize(320, 220);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void StepPlot::setMethod(ResultRow method) {
    method_ = method;
    update();
}

void StepPlot::setIteration(int k) {
    k_ = k;
    update();
}

StepPlot::Construction StepPlot::construction() const {
    Construction c;
    const auto& steps = record_.steps(method_);
    if (!record_.hasProblem() || k_ < 1 || static_cast<std::size_t>(k_) > steps.size()) return c;
    const IterationStep& step = steps[static_cast<std::size_t>(k_ - 1)];
    const IterationStep* before = k_ >= 2 ? &steps[static_cast<std::size_t>(k_ - 2)] : nullptr;
    const QuietFunction f(record_.f(), record_.p());
    c.valid = true;
    c.x = step.x;
    c.fx = step.fx;
    if (method_ == ResultRow::Newton) {
        // Newton starts at the middle of the interval, as the method takes it.
        c.from = c.to =
            before ? before->x
                   : static_cast<double>((static_cast<long double>(record_.a()) + record_.b()) * 0.5L);
        c.fFrom = c.fTo = before ? before->fx : f(c.from);
        c.slope = step.d;
    } else {
        c.from = before ? before->a : record_.a();
        c.to = before ? before->b : record_.b();
        c.fFrom = f(c.from);
        c.fTo = f(c.to);
    }
    return c;
}

void StepPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Construction c = construction();
    const QString methodName = QString::fromUtf8(itertext::methodTitle(method_));
    if (!c.valid) {
        painter.setPen(Qt::darkGray);
        painter.drawText(
            rect(), Qt::AlignCenter,
            record_.hasProblem()
                ? methodName + QString::fromUtf8(": brak iteracji do pokazania")
                : QString::fromUtf8("Brak danych: żadne polecenie nie zostało jeszcze wykonane"));
        return;
    }

    // x: the command's interval and the step's points, at most twice the
    // interval's width beyond either end (Newton's points may run far away).
    const double a = record_.a(), b = record_.b();
    const double width = b > a ? b - a : std::max(1.0, std::fabs(a));
    double xLow = a, xHigh = b;
    for (const double v : {c.from, c.to, c.x})
        if (std::isfinite(v)) {
            xLow = std::min(xLow, std::max(v, a - 2 * width));
            xHigh = std::max(xHigh, std::min(v, b + 2 * width));
        }
    const AxisSpan x = paddedSpan(xLow, xHigh, 0.03);

    const QuietFunction f(record_.f(), record_.p());
    const int samples = std::max(100, width > 0 ? static_cast<int>(this->width()) : 100);
    std::vector<QPointF> curve;
    curve.reserve(static_cast<std::size_t>(samples) + 1);
    double yLow = 0, yHigh = 0;  // the axis y = 0 is always shown
    for (int i = 0; i <= samples; ++i) {
        const double xi = x.low + (x.high - x.low) * i / samples;
        const long double yi = f(xi);
        if (!finite(yi) || std::fabs(yi) > 1e300L) {
            curve.emplace_back(NAN, NAN);
            continue;
        }
        curve.emplace_back(xi, static_cast<double>(yi));
        yLow = std::min(yLow, static_cast<double>(yi));
        yHigh = std::max(yHigh, static_cast<double>(yi));
    }
    for (const long double v : {c.fFrom, c.fTo, c.fx})
        if (finite(v) && std::fabs(v) < 1e300L) {
            yLow = std::min(yLow, static_cast<double>(v));
            yHigh = std::max(yHigh, static_cast<double>(v));
        }
    const AxisSpan y = paddedSpan(yLow, yHigh, 0.08);

    const std::size_t count = record_.steps(method_).size();
    QString title = methodName + QStringLiteral(", iteracja %1 z %2: x_%1 = ").arg(k_).arg(count) +
                    QString::fromStdString(numtext::rootText(c.x, separator_));
    const PlotAxes axes(rect(), x, y, title);
    axes.draw(painter, separator_);

    painter.setClipRect(axes.frame());
    painter.setRenderHint(QPainter::Antialiasing);
    // The axis y = 0.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(axes.frame().left(), axes.mapY(0)), QPointF(axes.frame().right(), axes.mapY(0)));

    const QColor colour = MethodLineColour(method_);
    const QColor construct(200, 0, 0);
    const auto at = [&](double px, long double py) { return axes.map(px, static_cast<double>(py)); };

    if (method_ == ResultRow::Bisection) {
        QColor shade = MethodFieldColour(method_);
        shade.setAlpha(90);
        painter.fillRect(QRectF(QPointF(axes.mapX(c.from), axes.frame().top()),
                                QPointF(axes.mapX(c.to), axes.frame().bottom())),
                         shade);
        painter.setPen(QPen(colour, 0, Qt::DashLine));
        for (const double end : {c.from, c.to})
            painter.drawLine(QPointF(axes.mapX(end), axes.frame().top()),
                             QPointF(axes.mapX(end), axes.frame().bottom()));
    }

    // f itself, green as in the main window's chart.
    painter.setPen(QPen(QColor(0, 128, 0), 0));  // cosmetic, as the main chart draws f
    QPainterPath path;
    bool open = false;
    for (const QPointF& p : curve) {
        if (!std::isfinite(p.x())) {
            open = false;
            continue;
        }
        const QPointF q = axes.map(p.x(), p.y());
        if (open)
            path.lineTo(q);
        else
            path.moveTo(q);
        open = true;
    }
    painter.drawPath(path);

    painter.setPen(QPen(construct, 1.5));
    painter.setBrush(Qt::NoBrush);
    if (method_ == ResultRow::Newton && finite(c.fFrom)) {
        painter.drawLine(at(c.from, c.fFrom), at(c.x, 0));
    } else if (method_ == ResultRow::RegulaFalsi && finite(c.fFrom) && finite(c.fTo)) {
        painter.drawLine(at(c.from, c.fFrom), at(c.to, c.fTo));
    }
    // From x_k on the axis up or down to f(x_k).
    if (finite(c.fx)) {
        painter.setPen(QPen(construct, 0, Qt::DotLine));
        painter.drawLine(at(c.x, 0), at(c.x, c.fx));
    }
    painter.setPen(QPen(construct.darker(120), 0));
    painter.setBrush(Qt::white);
    const auto dot = [&](double px, long double py) {
        if (finite(py)) painter.drawEllipse(at(px, py), 3.5, 3.5);
    };
    if (method_ != ResultRow::Bisection) dot(c.from, c.fFrom);
    if (method_ == ResultRow::RegulaFalsi) dot(c.to, c.fTo);
    if (method_ == ResultRow::Bisection) {
        dot(c.from, c.fFrom);
        dot(c.to, c.fTo);
    }
    painter.setBrush(construct);
    painter.drawEllipse(at(c.x, 0), 4, 4);
    dot(c.x, c.fx);

    // What the picture shows, in words.
    painter.setClipping(false);
    const QString sep = separator_ == ',' ? QStringLiteral("; ") : QStringLiteral(", ");
    const auto num = [this](double v) { return QString::fromStdString(numtext::rootText(v, separator_)); };
    const int prev = k_ - 1;
    QString note;
    if (method_ == ResultRow::Bisection)
        note = QStringLiteral("x_%1 = środek [a_%2%3b_%2] = [").arg(k_).arg(prev).arg(sep) + num(c.from) +
               sep + num(c.to) + QStringLiteral("]");
    else if (method_ == ResultRow::Newton)
        note = QStringLiteral("prosta przez (x_%1, f(x_%1)) o nachyleniu d_%2 = ").arg(prev).arg(k_) +
               QString::fromStdString(itertext::scientificText(c.slope, separator_));
    else
        note = QStringLiteral("cięciwa od (a_%1, f(a_%1)) do (b_%1, f(b_%1)), [a_%1%2b_%1] = [")
                   .arg(prev)
                   .arg(sep) +
               num(c.from) + sep + num(c.to) + QStringLiteral("]");
    painter.setPen(Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics metrics(font());
    const QRectF box(axes.frame().left() + 6, axes.frame().bottom() - metrics.height() - 8,
                     metrics.horizontalAdvance(note) + 10, metrics.height() + 4);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.setPen(QPen(Qt::gray, 0));
    painter.drawRect(box);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, note);
}
