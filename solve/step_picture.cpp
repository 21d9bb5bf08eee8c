/*
 * Turns one recorded iteration into the facts of its picture: the drawing style taken from the
 * method's entry, the points the step was built from, the x range to show, and the caption, title
 * and legend texts. construction reads step k and step k−1 from the IterationRecord, and xRange,
 * caption and legend all work from its result. For k = 1, the state before comes from the record's
 * interval or the method's start.
 */
#include "solve/step_picture.h"

#include <algorithm>
#include <cmath>

#include "core/roots/method.h"
#include "platform/number_text.h"
#include "solve/axis_step.h"
#include "solve/iteration_notes.h"
#include "solve/iteration_text.h"

namespace steppic {

// A method with a named picture gets its own drawing; a Plain one is drawn by its kind, as a bare
// bracket when it brackets and as points otherwise.
Style styleOf(const roots::Method& method) {
    using roots::StepPicture;
    switch (method.picture) {
        case StepPicture::Midpoint:
            return {Drawing::Midpoint};
        case StepPicture::Chord:
            return {Drawing::Chord};
        case StepPicture::Tangent:
            return {Drawing::Line, "styczna", "styczna w"};
        case StepPicture::Secant:
            return {Drawing::Line, "sieczna", "sieczna z"};
        case StepPicture::SlopeLine:
            return {Drawing::Line, "prosta", "prosta z"};
        case StepPicture::HalleyStep:
            // No lineAt is set, because the Halley caption writes its own formula instead of
            // naming the line.
            return {Drawing::Line, "krok Halleya", nullptr, true};
        case StepPicture::Plain:
            break;
    }
    return {method.kind == roots::MethodKind::Bracketing ? Drawing::Bracket : Drawing::Points};
}

bool fromOnePoint(Drawing drawing) { return drawing == Drawing::Line || drawing == Drawing::Points; }

Construction construction(const IterationRecord& record, std::size_t method, int k) {
    Construction c;
    // An invalid Construction stands for no problem yet, a method index past the record's count,
    // or a k outside 1..steps.
    if (!record.hasProblem() || method >= record.methodCount()) return c;
    const auto& steps = record.steps(method);
    if (k < 1 || static_cast<std::size_t>(k) > steps.size()) return c;
    // Step k is stored at index k−1, so the state before it sits at k−2 and exists only from k =
    // 2.
    const roots::IterationStep& step = steps[static_cast<std::size_t>(k - 1)];
    const roots::IterationStep* before = k >= 2 ? &steps[static_cast<std::size_t>(k - 2)] : nullptr;
    const QuietFunction f(record.f(), record.p());
    c.valid = true;
    c.x = step.x;
    c.fx = step.fx;
    // For an open method, from and to are one point; at k = 1 with no start given, a = 1 and b = 4
    // give (1 + 4)·0.5 = 2.5, summed in Extended.
    if (fromOnePoint(styleOf(roots::methods()[method]).drawing)) {
        // An open method starts where it says, else at the middle of the interval.
        c.from = c.to = before ? before->x
                               : record.start(method).value_or(static_cast<double>(
                                     (Extended(record.a()) + Extended(record.b())) * Extended(0.5)));
        // The stored f of step k−1 is reused; only the first point is evaluated afresh.
        c.fFrom = c.fTo = before ? before->fx : f(c.from);
        c.slope = step.d;
    } else {
        c.from = before ? before->a : record.a();
        c.to = before ? before->b : record.b();
        // The end values are computed here through QuietFunction rather than taken from the
        // record.
        c.fFrom = f(c.from);
        c.fTo = f(c.to);
    }
    return c;
}

Range xRange(const IterationRecord& record, const Construction& c, bool whole) {
    const double a = record.a(), b = record.b();
    // An empty or reversed interval still gets a width to pad by: 1, or |a| when that is larger.
    const double width = b > a ? b - a : std::max(1.0, std::fabs(a));
    if (c.valid && !whole) {
        // The step itself: the bracket and x_k, or the two points.
        double low = INFINITY, high = -INFINITY;
        for (const double v : {c.from, c.to, c.x})
            if (std::isfinite(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        // Non-finite points are skipped; when none is finite, low stays +∞ above high and the
        // whole view below is used instead.
        if (low < high) {
            const PaddedRange span = paddedRange(low, high, 0.06);
            return {span.low, span.high};
        }
        if (low == high) {
            // A method at rest: a neighbourhood a few units in the last place wide.
            const double pad = std::max(std::fabs(low) * 1e-12, 1e-300);
            return {low - pad, high + pad};
        }
    }
    // The command's interval and the step's points, at most twice the
    // interval's width beyond either end (an open method's points may run
    // far away).
    double xLow = std::min(a, b), xHigh = std::max(a, b);
    if (c.valid)
        for (const double v : {c.from, c.to, c.x})
            if (std::isfinite(v)) {
                // Each point is clamped to twice the width beyond the interval: with a = 1 and b =
                // 4, a point at 100 widens xHigh only to 4 + 2·3 = 10.
                xLow = std::min(xLow, std::max(v, std::min(a, b) - 2 * width));
                xHigh = std::max(xHigh, std::min(v, std::max(a, b) + 2 * width));
            }
    const PaddedRange span = paddedRange(xLow, xHigh, 0.03);
    return {span.low, span.high};
}

std::string stepCaption(const roots::Method& method, int k, const Construction& c, char separator) {
    // With a decimal comma, the numbers in a list are split by "; " so the two kinds of comma do
    // not mix.
    const std::string sep = separator == ',' ? "; " : ", ";
    const auto num = [separator](double v) { return numtext::rootText(v, separator); };
    const std::string xk = "x_" + std::to_string(k), prev = std::to_string(k - 1), xPrev = "x_" + prev,
                      dk = "d_" + std::to_string(k);
    const Style style = styleOf(method);
    switch (style.drawing) {
        case Drawing::Midpoint:
            return xk + " = (a_" + prev + " + b_" + prev + ")/2 = " + num(c.x) + ", środek [" + num(c.from) +
                   sep + num(c.to) + "]";
        case Drawing::Line: {
            const std::string slope = itertext::scientificText(c.slope, separator);
            if (style.halley)
                return xk + " = " + xPrev + " − 2f·f′/(2f′² − f·f″) = " + num(c.x) + ", z " + xPrev + " = " +
                       num(c.from) + ", gdzie f′(" + xPrev + ") = " + dk + " = " + slope;
            return xk + " = " + xPrev + " − f(" + xPrev + ")/" + dk + " = " + num(c.x) + ", " + style.lineAt +
                   " " + xPrev + " = " + num(c.from) + " o nachyleniu " + dk + " = " + slope;
        }
        case Drawing::Points:
            return xk + " = " + num(c.x) + ", nowy punkt po " + xPrev + " = " + num(c.from);
        case Drawing::Bracket:
            return xk + " = " + num(c.x) + ", nowy punkt w przedziale [a_" + prev + sep + "b_" + prev +
                   "] = [" + num(c.from) + sep + num(c.to) + "]";
        case Drawing::Chord:
            break;
    }
    return xk + " = " + num(c.x) + ", gdzie cięciwa nad [a_" + prev + sep + "b_" + prev + "] = [" +
           num(c.from) + sep + num(c.to) + "] przecina oś";
}

std::string caption(const IterationRecord& record, std::size_t method, int k, char separator) {
    const Construction c = construction(record, method, k);
    if (!c.valid) return {};
    std::string text = stepCaption(roots::methods()[method], k, c, separator);
    // A step with only n and x filled in is built to ask LeftInterval about x_k; its other fields
    // keep their defaults.
    roots::IterationStep step;
    step.n = k;
    step.x = c.x;
    if (LeftInterval(record, step)) text += " (poza przedziałem [a; b])";
    return text;
}

std::string title(const IterationRecord& record, std::size_t method, int k, bool whole) {
    // The count after "z" is the number of recorded steps of that method.
    return std::string(itertext::methodTitle(method)) + ", iteracja " + std::to_string(k) + " z " +
           std::to_string(record.steps(method).size()) + (whole ? ", cały przedział" : ", powiększenie");
}

std::vector<LegendEntry> legend(const roots::Method& method, int k, const Construction& c) {
    const Style style = styleOf(method);
    const Drawing drawing = style.drawing;
    const std::string prev = std::to_string(k - 1), now = std::to_string(k);
    std::vector<LegendEntry> entries;
    entries.push_back({Mark::Curve, "f(x)"});
    // Bracket drawings list the bracket and three dots, one-point drawings the two points and, if
    // the style names one, the line; a Chord lists its three values and the chord.
    if (drawing == Drawing::Midpoint || drawing == Drawing::Bracket) {
        entries.push_back({Mark::Bracket, "przedział [a_" + prev + "; b_" + prev + "]"});
        entries.push_back({Mark::OpenDot, "f na końcach i w x_" + now});
    } else if (fromOnePoint(drawing)) {
        entries.push_back(
            {Mark::OpenDot, "(x_" + prev + ", f(x_" + prev + ")) i (x_" + now + ", f(x_" + now + "))"});
        if (style.line) entries.push_back({Mark::Line, style.line});
    } else {
        entries.push_back({Mark::OpenDot, "f(a_" + prev + "), f(b_" + prev + "), f(x_" + now + ")"});
        entries.push_back({Mark::Line, "cięciwa"});
    }
    // The extension is listed only when x_k falls outside the chord's ends, the same case in which
    // the SVG dashes the line.
    if (drawing == Drawing::Chord && (c.x < std::min(c.from, c.to) || c.x > std::max(c.from, c.to)))
        entries.push_back({Mark::Extension, "przedłużenie do osi"});
    entries.push_back({Mark::FilledDot, "nowy punkt x_" + now});
    entries.push_back({Mark::Dotted, "od x_" + now + " do f(x_" + now + ")"});
    return entries;
}

std::string emptyText(const IterationRecord& record, std::size_t method) {
    // A record without a problem means no command has run yet; with one, the method simply has no
    // steps.
    return record.hasProblem() ? std::string(itertext::methodTitle(method)) + ": brak iteracji do pokazania"
                               : "Brak danych: żadne polecenie nie zostało jeszcze wykonane";
}

}  // namespace steppic
