#include "ui/iterations/step_plot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/roots/method.h"
#include "platform/number_text.h"
#include "solve/iteration_notes.h"
#include "solve/iteration_record.h"
#include "solve/iteration_text.h"
#include "ui/iterations/method_style.h"

namespace {

bool finite(long double v) { return std::isfinite(v); }

const QColor kConstruction(200, 0, 0);
const QColor kCurve(0, 128, 0);  // f, green as in the main window's chart

// The kinds of marks a step picture is made of, for its legend.
enum class Mark { Bracket, OpenDot, Line, Extension, FilledDot, Dotted };

struct LegendEntry {
    Mark mark;
    QString text;
};

void drawMark(QPainter& painter, Mark mark, const QRectF& cell, std::size_t method) {
    const QPointF centre = cell.center();
    const QPointF left(cell.left() + 1, centre.y()), right(cell.right() - 1, centre.y());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (mark) {
        case Mark::Bracket: {
            QColor shade = methodFieldColour(method);
            shade.setAlpha(90);
            const QRectF box = cell.adjusted(1, 2, -1, -2);
            painter.fillRect(box, shade);
            painter.setPen(QPen(methodLineColour(method), 0, Qt::DashLine));
            painter.drawLine(box.topLeft(), box.bottomLeft());
            painter.drawLine(box.topRight(), box.bottomRight());
            break;
        }
        case Mark::OpenDot:
            painter.setPen(QPen(kConstruction.darker(120), 0));
            painter.setBrush(Qt::white);
            painter.drawEllipse(centre, 3.5, 3.5);
            break;
        case Mark::FilledDot:
            painter.setPen(QPen(kConstruction.darker(120), 0));
            painter.setBrush(kConstruction);
            painter.drawEllipse(centre, 4, 4);
            break;
        case Mark::Line:
            painter.setPen(QPen(kConstruction, 1.5));
            painter.drawLine(left, right);
            break;
        case Mark::Extension:
            painter.setPen(QPen(kConstruction, 1.5, Qt::DashLine));
            painter.drawLine(left, right);
            break;
        case Mark::Dotted:
            painter.setPen(QPen(kConstruction, 0, Qt::DotLine));
            painter.drawLine(QPointF(centre.x(), cell.top() + 1), QPointF(centre.x(), cell.bottom() - 1));
            break;
    }
    painter.restore();
}

// How a step of the method is drawn: a bracket (with its midpoint or its
// chord, or alone where the new point comes from a weighted chord or an
// interpolation the record does not hold), or an open method's line from
// its previous point (or that point alone).
enum class Picture { Midpoint, Chord, Bracket, Line, Points };

struct StepStyle {
    Picture picture;
    const char* line = nullptr;    // the open method's line, in the legend
    const char* lineAt = nullptr;  // and in the caption, before x_{k-1}
    bool halley = false;           // x_k is not on that line: the caption gives Halley's formula
};

StepStyle styleOf(const roots::Method& method) {
    using roots::StepPicture;
    switch (method.picture) {
        case StepPicture::Midpoint:
            return {Picture::Midpoint};
        case StepPicture::Chord:
            return {Picture::Chord};
        case StepPicture::Tangent:
            return {Picture::Line, "styczna", "styczna w"};
        case StepPicture::Secant:
            return {Picture::Line, "sieczna", "sieczna z"};
        case StepPicture::SlopeLine:
            return {Picture::Line, "prosta", "prosta z"};
        case StepPicture::HalleyStep:
            return {Picture::Line, "krok Halleya", nullptr, true};
        case StepPicture::Plain:
            break;
    }
    return {method.kind == roots::MethodKind::Bracketing ? Picture::Bracket : Picture::Points};
}

StepStyle styleOf(std::size_t method) { return styleOf(roots::methods()[method]); }

bool fromOnePoint(Picture picture) { return picture == Picture::Line || picture == Picture::Points; }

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

void StepPlot::setMethod(std::size_t method) {
    method_ = method;
    update();
}

void StepPlot::setIteration(int k) {
    k_ = k;
    update();
}

void StepPlot::setWholeInterval(bool whole) {
    whole_ = whole;
    update();
}

StepPlot::Construction StepPlot::construction() const {
    Construction c;
    const auto& steps = record_.steps(method_);
    if (!record_.hasProblem() || k_ < 1 || static_cast<std::size_t>(k_) > steps.size()) return c;
    const roots::IterationStep& step = steps[static_cast<std::size_t>(k_ - 1)];
    const roots::IterationStep* before = k_ >= 2 ? &steps[static_cast<std::size_t>(k_ - 2)] : nullptr;
    const QuietFunction f(record_.f(), record_.p());
    c.valid = true;
    c.x = step.x;
    c.fx = step.fx;
    if (fromOnePoint(styleOf(method_).picture)) {
        // An open method starts where it says, else at the middle of the interval.
        c.from = c.to = before ? before->x
                               : record_.start(method_).value_or(static_cast<double>(
                                     (static_cast<long double>(record_.a()) + record_.b()) * 0.5L));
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

AxisSpan StepPlot::xSpan() const {
    const Construction c = construction();
    const double a = record_.a(), b = record_.b();
    const double width = b > a ? b - a : std::max(1.0, std::fabs(a));
    if (c.valid && !whole_) {
        // The step itself: the bracket and x_k, or Newton's two points.
        double low = INFINITY, high = -INFINITY;
        for (const double v : {c.from, c.to, c.x})
            if (std::isfinite(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        if (low < high) {
            AxisSpan span = paddedSpan(low, high, 0.06);
            return span;
        }
        if (low == high) {
            // Newton at rest: a neighbourhood a few units in the last place wide.
            const double pad = std::max(std::fabs(low) * 1e-12, 1e-300);
            return {low - pad, high + pad, false, false, {}};
        }
    }
    // The command's interval and the step's points, at most twice the
    // interval's width beyond either end (Newton's points may run far away).
    double xLow = std::min(a, b), xHigh = std::max(a, b);
    if (c.valid)
        for (const double v : {c.from, c.to, c.x})
            if (std::isfinite(v)) {
                xLow = std::min(xLow, std::max(v, std::min(a, b) - 2 * width));
                xHigh = std::max(xHigh, std::min(v, std::max(a, b) + 2 * width));
            }
    return paddedSpan(xLow, xHigh, 0.03);
}

QString StepPlot::caption() const {
    const Construction c = construction();
    if (!c.valid) return {};
    QString text = stepCaption(roots::methods()[method_], k_, c, separator_);
    roots::IterationStep step;
    step.n = k_;
    step.x = c.x;
    if (LeftInterval(record_, step)) text += QStringLiteral(" (poza przedziałem [a; b])");
    return text;
}

QString StepPlot::stepCaption(const roots::Method& method, int k, const Construction& c, char separator) {
    const QString sep = separator == ',' ? QStringLiteral("; ") : QStringLiteral(", ");
    const auto num = [separator](double v) {
        return QString::fromStdString(numtext::rootText(v, separator));
    };
    const auto sci = [separator](long double v) {
        return QString::fromStdString(itertext::scientificText(v, separator));
    };
    const int prev = k - 1;
    const StepStyle style = styleOf(method);
    switch (style.picture) {
        case Picture::Midpoint:
            return QStringLiteral("x_%1 = (a_%2 + b_%2)/2 = %3, środek [%4%5%6]")
                .arg(k)
                .arg(prev)
                .arg(num(c.x), num(c.from), sep, num(c.to));
        case Picture::Line:
            if (style.halley)
                return QStringLiteral(
                           "x_%1 = x_%2 − 2f·f′/(2f′² − f·f″) = %3, z x_%2 = %4, gdzie f′(x_%2) = d_%1 = %5")
                    .arg(k)
                    .arg(prev)
                    .arg(num(c.x), num(c.from), sci(c.slope));
            return QStringLiteral("x_%1 = x_%2 − f(x_%2)/d_%1 = %3, %4 x_%2 = %5 o nachyleniu d_%1 = %6")
                .arg(k)
                .arg(prev)
                .arg(num(c.x), QString::fromUtf8(style.lineAt), num(c.from), sci(c.slope));
        case Picture::Points:
            return QStringLiteral("x_%1 = %2, nowy punkt po x_%3 = %4")
                .arg(k)
                .arg(num(c.x))
                .arg(prev)
                .arg(num(c.from));
        case Picture::Bracket:
            return QStringLiteral("x_%1 = %2, nowy punkt w przedziale [a_%3%4b_%3] = [%5%4%6]")
                .arg(k)
                .arg(num(c.x))
                .arg(prev)
                .arg(sep, num(c.from), num(c.to));
        case Picture::Chord:
            break;
    }
    return QStringLiteral("x_%1 = %2, gdzie cięciwa nad [a_%3%4b_%3] = [%5%4%6] przecina oś")
        .arg(k)
        .arg(num(c.x))
        .arg(prev)
        .arg(sep, num(c.from), num(c.to));
}

void StepPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, rect());
}

void StepPlot::paint(QPainter& painter, const QRectF& area) const {
    painter.save();
    const Construction c = construction();
    const QString methodName = QString::fromUtf8(itertext::methodTitle(method_));
    const StepStyle style = styleOf(method_);
    const Picture picture = style.picture;
    if (!c.valid) {
        painter.setPen(Qt::darkGray);
        painter.drawText(
            area, Qt::AlignCenter,
            record_.hasProblem()
                ? methodName + QString::fromUtf8(": brak iteracji do pokazania")
                : QString::fromUtf8("Brak danych: żadne polecenie nie zostało jeszcze wykonane"));
        painter.restore();
        return;
    }

    const QFontMetricsF metrics(painter.font());
    const double captionHeight = metrics.height() * 2 + 6;
    const QRectF plotArea = area.adjusted(0, 0, 0, -captionHeight);
    const AxisSpan x = xSpan();

    // f sampled afresh over the shown range, a point every pixel or two.
    const QuietFunction f(record_.f(), record_.p());
    const int samples = std::max(200, static_cast<int>(plotArea.width()));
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
    const auto shown = [&](double px) { return px >= x.low && px <= x.high; };
    for (const auto& [px, v] : {std::pair{c.from, c.fFrom}, std::pair{c.to, c.fTo}, std::pair{c.x, c.fx}})
        if (shown(px) && finite(v) && std::fabs(v) < 1e300L) {
            yLow = std::min(yLow, static_cast<double>(v));
            yHigh = std::max(yHigh, static_cast<double>(v));
        }
    AxisSpan y = paddedSpan(yLow, yHigh, 0.08);
    y.title = QStringLiteral("f(x)");
    AxisSpan xs = x;
    xs.title = QStringLiteral("x");

    const std::size_t count = record_.steps(method_).size();
    const QString title =
        methodName + QStringLiteral(", iteracja %1 z %2").arg(k_).arg(count) +
        (whole_ ? QString::fromUtf8(", cały przedział") : QString::fromUtf8(", powiększenie"));
    const PlotAxes axes(plotArea, xs, y, title);
    axes.draw(painter, separator_);

    painter.save();
    painter.setClipRect(axes.frame());
    painter.setRenderHint(QPainter::Antialiasing);
    // The axis y = 0.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(axes.frame().left(), axes.mapY(0)), QPointF(axes.frame().right(), axes.mapY(0)));

    const auto at = [&](double px, long double py) { return axes.map(px, static_cast<double>(py)); };

    if (picture == Picture::Midpoint || picture == Picture::Bracket) {
        QColor shade = methodFieldColour(method_);
        shade.setAlpha(90);
        painter.fillRect(QRectF(QPointF(axes.mapX(c.from), axes.frame().top()),
                                QPointF(axes.mapX(c.to), axes.frame().bottom())),
                         shade);
        painter.setPen(QPen(methodLineColour(method_), 0, Qt::DashLine));
        for (const double end : {c.from, c.to})
            painter.drawLine(QPointF(axes.mapX(end), axes.frame().top()),
                             QPointF(axes.mapX(end), axes.frame().bottom()));
    }

    painter.setPen(QPen(kCurve, 0));  // cosmetic, as the main chart draws f
    QPainterPath path;
    bool open = false;
    std::vector<QPointF> occupied;  // where the legend should not go
    for (const QPointF& p : curve) {
        if (!std::isfinite(p.x())) {
            open = false;
            continue;
        }
        const QPointF q = axes.map(p.x(), p.y());
        occupied.push_back(q);
        if (open)
            path.lineTo(q);
        else
            path.moveTo(q);
        open = true;
    }
    painter.drawPath(path);

    // The tangent or chord, solid between the points it is made from and
    // dashed where it runs on to an x_k beyond them.
    const auto line = [&](double x0, long double y0, double x1, long double y1) {
        if (!finite(y0) || !finite(y1) || x0 == x1) return;
        const long double slope = (y1 - y0) / (static_cast<long double>(x1) - x0);
        const auto yAt = [&](double px) { return y0 + slope * (static_cast<long double>(px) - x0); };
        const double lo = std::min(x0, x1), hi = std::max(x0, x1);
        painter.setPen(QPen(kConstruction, 1.5));
        painter.drawLine(at(lo, yAt(lo)), at(hi, yAt(hi)));
        painter.setPen(QPen(kConstruction, 1.5, Qt::DashLine));
        if (c.x < lo) painter.drawLine(at(c.x, yAt(c.x)), at(lo, yAt(lo)));
        if (c.x > hi) painter.drawLine(at(hi, yAt(hi)), at(c.x, yAt(c.x)));
    };
    painter.setBrush(Qt::NoBrush);
    if (picture == Picture::Line && finite(c.fFrom))
        line(c.from, c.fFrom, c.x, 0);
    else if (picture == Picture::Chord)
        line(c.from, c.fFrom, c.to, c.fTo);
    // From x_k on the axis up or down to f(x_k).
    if (finite(c.fx)) {
        painter.setPen(QPen(kConstruction, 0, Qt::DotLine));
        painter.drawLine(at(c.x, 0), at(c.x, c.fx));
    }
    painter.setPen(QPen(kConstruction.darker(120), 0));
    painter.setBrush(Qt::white);
    const auto dot = [&](double px, long double py) {
        if (!finite(py)) return;
        painter.drawEllipse(at(px, py), 3.5, 3.5);
        occupied.push_back(at(px, py));
    };
    dot(c.from, c.fFrom);
    if (!fromOnePoint(picture)) dot(c.to, c.fTo);
    dot(c.x, c.fx);
    painter.setBrush(kConstruction);
    painter.drawEllipse(at(c.x, 0), 4, 4);
    occupied.push_back(at(c.x, 0));
    painter.restore();

    // The legend of the marks, where it covers least of the picture.
    std::vector<LegendEntry> entries;
    const QString prev = QString::number(k_ - 1);
    entries.push_back({Mark::Line, QStringLiteral("f(x)")});
    if (picture == Picture::Midpoint || picture == Picture::Bracket) {
        entries.push_back({Mark::Bracket, QStringLiteral("przedział [a_%1; b_%1]").arg(prev)});
        entries.push_back({Mark::OpenDot, QStringLiteral("f na końcach i w x_%1").arg(k_)});
    } else if (fromOnePoint(picture)) {
        entries.push_back(
            {Mark::OpenDot, QStringLiteral("(x_%1, f(x_%1)) i (x_%2, f(x_%2))").arg(prev).arg(k_)});
        if (style.line) entries.push_back({Mark::Line, QString::fromUtf8(style.line)});
    } else {
        entries.push_back({Mark::OpenDot, QStringLiteral("f(a_%1), f(b_%1), f(x_%2)").arg(prev).arg(k_)});
        entries.push_back({Mark::Line, QStringLiteral("cięciwa")});
    }
    if (picture == Picture::Chord && (c.x < std::min(c.from, c.to) || c.x > std::max(c.from, c.to)))
        entries.push_back({Mark::Extension, QStringLiteral("przedłużenie do osi")});
    entries.push_back({Mark::FilledDot, QStringLiteral("nowy punkt x_%1").arg(k_)});
    entries.push_back({Mark::Dotted, QStringLiteral("od x_%1 do f(x_%1)").arg(k_)});

    const double lineHeight = metrics.height();
    double textWidth = 0;
    for (const LegendEntry& e : entries) textWidth = std::max(textWidth, metrics.horizontalAdvance(e.text));
    const QRectF legend =
        placeLegend(axes.frame(), QSizeF(textWidth + 34, lineHeight * entries.size() + 6), occupied);
    painter.setPen(QPen(Qt::gray, 0));
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRect(legend);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QRectF cell(legend.left() + 4, legend.top() + 3 + lineHeight * i, 20, lineHeight);
        if (i == 0) {
            painter.save();
            painter.setPen(QPen(kCurve, 1.5));
            painter.drawLine(QPointF(cell.left() + 1, cell.center().y()),
                             QPointF(cell.right() - 1, cell.center().y()));
            painter.restore();
        } else {
            drawMark(painter, entries[i].mark, cell, method_);
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(cell.right() + 6, cell.top(), textWidth + 4, lineHeight), Qt::AlignVCenter,
                         entries[i].text);
    }

    // What the picture shows, in words, under it.
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left() + 8, plotArea.bottom() + 2, area.width() - 16, captionHeight - 4),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption());
    painter.restore();
}
