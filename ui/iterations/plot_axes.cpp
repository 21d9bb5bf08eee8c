/*
 * Maps data coordinates into a plot frame and draws the frame's grid, tick labels, axis titles and
 * title. The constructor cuts the frame out of the given area by fixed margins. It adds room for
 * each axis title and for a band under the title. mapX, mapY and map turn data values into pixels
 * inside that frame, and draw paints everything but the data. paddedSpan builds plain spans, and
 * placeLegend picks where a legend box hides the fewest data points.
 */
#include "ui/iterations/plot_axes.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "solve/axis_step.h"

namespace {

// Pixel margins around the frame: the left one holds the y labels, and kAxisTitle is added on a
// side only when that axis has a title.
constexpr double kLeft = 64, kRight = 22, kTop = 24, kBottom = 24, kAxisTitle = 16;

// Fixed notation with the decimals the step needs; scientific only for very
// large or very fine ticks.
QString numberLabel(double value, double step, char separator) {
    // Snaps a tick that float steps left a hair from zero (such as 1E-17) to 0. Measuring the
    // magnitude at no less than the step keeps the label precise enough to tell neighbouring ticks
    // apart.
    if (std::fabs(value) < step * 1e-9) value = 0;
    const double magnitude = std::max(std::fabs(value), step);
    const TickLabelFormat labels = tickLabels(magnitude, step);
    QString text = QString::number(value, labels.format, labels.precision);
    text.replace(QLatin1Char('.'), QLatin1Char(separator));
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

// On a logarithmic axis a tick's value is the exponent. Example: 3 on an integer axis reads
// "1000", while -4 reads "1E-4".
QString powerLabel(double exponent, bool integer) {
    const long e = std::lround(exponent);
    if (integer && e >= 0 && e <= 9)
        return QString::number(std::lround(std::pow(10.0, static_cast<double>(e))));
    return QStringLiteral("1E%1").arg(e);
}

// Tick values of a span: nice steps, or whole decades (at least one apart)
// for logarithmic labels.
std::vector<double> ticks(const AxisSpan& span, int parts, double* stepOut) {
    // Logarithmic and integer axes round the step up to a whole number of at least 1, so each tick
    // falls on a whole decade or count. Ticks start at the first multiple of the step not below
    // low. The 1e-9 slack keeps high itself, and the list is capped at 64. Example: low -0.3, high
    // 1.2, step 0.5 gives 0, 0.5, 1.0.
    double step = niceStep(span.high - span.low, parts);
    if (span.log10Labels || span.integer) step = std::max(1.0, std::ceil(step));
    *stepOut = step;
    std::vector<double> values;
    for (double v = std::ceil(span.low / step) * step; v <= span.high + step * 1e-9 && values.size() < 64;
         v += step)
        values.push_back(v);
    return values;
}

}  // namespace

AxisSpan paddedSpan(double low, double high, double fraction) {
    const PaddedRange range = paddedRange(low, high, fraction);
    return {range.low, range.high, false, false, {}};
}

PlotAxes::PlotAxes(const QRectF& area, AxisSpan x, AxisSpan y, const QString& title, double band)
    : frame_(area.adjusted(kLeft + (y.title.isEmpty() ? 0 : kAxisTitle), kTop + band, -kRight,
                           -kBottom - (x.title.isEmpty() ? 0 : kAxisTitle))),
      x_(x),
      y_(y),
      title_(title) {
    titleBox_ = QRectF(frame_.left(), area.top(), frame_.width(), kTop);
    // An empty, reversed or NaN span is widened to a width of 1, so mapX and mapY never divide by
    // zero.
    if (!(x_.high > x_.low)) x_.high = x_.low + 1;
    if (!(y_.high > y_.low)) y_.high = y_.low + 1;
}

double PlotAxes::mapX(double x) const {
    return frame_.left() + (x - x_.low) / (x_.high - x_.low) * frame_.width();
}

// Pixel y grows downward, so larger values are measured up from the frame's bottom.
double PlotAxes::mapY(double y) const {
    return frame_.bottom() - (y - y_.low) / (y_.high - y_.low) * frame_.height();
}

QPointF PlotAxes::map(double x, double y) const { return {mapX(x), mapY(y)}; }

void PlotAxes::draw(QPainter& painter, char separator) const {
    painter.save();
    const QFontMetricsF metrics(painter.font());
    const QPen grid(QColor(225, 225, 225), 0);
    const QPen text(Qt::black, 0);

    double step = 1;
    // About one x tick per 90 pixels of width and one y tick per 40 of height, never fewer than 2
    // parts. Example: a 450-pixel-wide frame asks for 5.
    for (const double v : ticks(x_, std::max(2, static_cast<int>(frame_.width() / 90)), &step)) {
        const double px = mapX(v);
        painter.setPen(grid);
        painter.drawLine(QPointF(px, frame_.top()), QPointF(px, frame_.bottom()));
        painter.setPen(text);
        const QString label = x_.log10Labels ? powerLabel(v, x_.integer) : numberLabel(v, step, separator);
        const double w = metrics.horizontalAdvance(label);
        painter.drawText(QPointF(px - w / 2, frame_.bottom() + metrics.ascent() + 3), label);
    }
    for (const double v : ticks(y_, std::max(2, static_cast<int>(frame_.height() / 40)), &step)) {
        const double py = mapY(v);
        painter.setPen(grid);
        painter.drawLine(QPointF(frame_.left(), py), QPointF(frame_.right(), py));
        painter.setPen(text);
        const QString label = y_.log10Labels ? powerLabel(v, y_.integer) : numberLabel(v, step, separator);
        const double w = metrics.horizontalAdvance(label);
        painter.drawText(QPointF(frame_.left() - w - 4, py + metrics.ascent() / 2 - 1), label);
    }
    painter.setPen(QPen(Qt::gray, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame_);
    painter.setPen(text);
    if (!x_.title.isEmpty())
        painter.drawText(QRectF(frame_.left(), frame_.bottom() + kBottom - 2, frame_.width(), kAxisTitle + 2),
                         Qt::AlignCenter, x_.title);
    if (!y_.title.isEmpty()) {
        painter.save();
        // The y title is turned a quarter turn so that it reads from bottom to top, in the strip
        // left of the tick labels.
        painter.translate(frame_.left() - kLeft - kAxisTitle + 1, frame_.center().y());
        painter.rotate(-90);
        painter.drawText(QRectF(-frame_.height() / 2, 0, frame_.height(), kAxisTitle), Qt::AlignCenter,
                         y_.title);
        painter.restore();
    }
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(titleBox_, Qt::AlignCenter, title_);
    painter.restore();
}

// The first candidate with the fewest covered points wins, since ties keep the earlier one. With
// no points, the top-right corner is chosen.
QRectF placeLegend(const QRectF& frame, const QSizeF& size, const std::vector<QPointF>& points) {
    const double m = 6;
    // The corners first, then the middles of the edges.
    const double right = frame.right() - m - size.width(), bottom = frame.bottom() - m - size.height();
    const double centreX = frame.center().x() - size.width() / 2,
                 centreY = frame.center().y() - size.height() / 2;
    const QPointF corners[] = {
        {right, frame.top() + m},   {frame.left() + m, frame.top() + m}, {right, bottom},
        {frame.left() + m, bottom}, {centreX, frame.top() + m},          {centreX, bottom},
        {right, centreY},           {frame.left() + m, centreY},
    };
    QRectF best;
    std::size_t fewest = SIZE_MAX;
    for (const QPointF& corner : corners) {
        // A point's marker reaches a few pixels beyond it.
        const QRectF box(corner, size);
        const QRectF reach = box.adjusted(-4, -4, 4, 4);
        const auto covered = static_cast<std::size_t>(
            std::count_if(points.begin(), points.end(), [&](const QPointF& p) { return reach.contains(p); }));
        if (covered < fewest) {
            fewest = covered;
            best = box;
        }
    }
    return best;
}
