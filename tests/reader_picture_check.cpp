// Looks at a saved chart as another program drew it, the way a person would.
//
//   reader_picture_check open-clips <in.wmf> <out.wmf>
//       writes the metafile with every clip rectangle opened up to the whole
//       picture: what the reader draws of it is every text and line whole.
//   reader_picture_check look <picture.png> <unclipped.png>
//       checks the reader's picture of the saved chart: the grid (seven
//       vertical and five horizontal lines across the plot), the green curve
//       across the plot, ink above the plot where the title is, and no text
//       cut: the picture equals the reader's picture of the opened-up file.
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr std::uint16_t kIntersectClipRect = 0x0416;
constexpr std::uint16_t kSetWindowExt = 0x020C;

std::uint16_t word(const QByteArray& b, qsizetype at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

void setWord(QByteArray& b, qsizetype at, std::uint16_t v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

int openClips(const QString& in, const QString& out) {
    QFile f(in);
    if (!f.open(QIODevice::ReadOnly)) return std::fprintf(stderr, "cannot read %s\n", qPrintable(in)), 1;
    QByteArray b = f.readAll();
    qsizetype at = 22 + 18;  // placeable header, metafile header
    std::uint16_t extX = 0x7FFF, extY = 0x7FFF;
    int opened = 0;
    while (at + 6 <= b.size()) {
        const std::uint32_t size = word(b, at) | std::uint32_t(word(b, at + 2)) << 16;
        const std::uint16_t function = word(b, at + 4);
        if (size < 3 || at + qsizetype(size) * 2 > b.size())
            return std::fprintf(stderr, "broken record at %lld\n", (long long)at), 1;
        if (function == kSetWindowExt) {
            extY = word(b, at + 6);
            extX = word(b, at + 8);
        } else if (function == kIntersectClipRect) {  // bottom, right, top, left
            setWord(b, at + 6, extY);
            setWord(b, at + 8, extX);
            setWord(b, at + 10, 0);
            setWord(b, at + 12, 0);
            ++opened;
        }
        if (function == 0) break;
        at += qsizetype(size) * 2;
    }
    QFile o(out);
    if (!o.open(QIODevice::WriteOnly) || o.write(b) != b.size())
        return std::fprintf(stderr, "cannot write %s\n", qPrintable(out)), 1;
    std::printf("opened %d clips\n", opened);
    return 0;
}

// Faint too: a reader that draws a scaled-down picture spreads a one-pixel
// light grey line over two columns.
bool ink(QRgb c) { return qGray(c) < 250; }
bool green(QRgb c) { return qGreen(c) > qRed(c) + 20 && qGreen(c) > qBlue(c) + 20; }

// Positions (centres of runs of neighbouring columns or rows) where a line
// of ink at least `minLength` long runs along that column or row.
std::vector<int> longLines(const QImage& im, bool vertical, int minLength) {
    const int across = vertical ? im.width() : im.height();
    const int along = vertical ? im.height() : im.width();
    std::vector<int> hits;
    for (int i = 0; i < across; ++i) {
        int run = 0, best = 0;
        for (int j = 0; j < along; ++j) {
            const QRgb c = vertical ? im.pixel(i, j) : im.pixel(j, i);
            run = ink(c) ? run + 1 : 0;
            best = std::max(best, run);
        }
        if (best >= minLength) hits.push_back(i);
    }
    std::vector<int> lines;
    for (std::size_t k = 0; k < hits.size();) {
        std::size_t e = k;
        while (e + 1 < hits.size() && hits[e + 1] == hits[e] + 1) ++e;
        lines.push_back((hits[k] + hits[e]) / 2);
        k = e + 1;
    }
    return lines;
}

int look(const QString& pictureName, const QString& unclippedName) {
    const QImage picture = QImage(pictureName).convertToFormat(QImage::Format_RGB32);
    const QImage unclipped = QImage(unclippedName).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull() || unclipped.isNull()) return std::fprintf(stderr, "cannot read the pictures\n"), 1;
    int faults = 0;
    auto fault = [&faults](const char* what) {
        std::printf("FAULT: %s\n", what);
        ++faults;
    };

    // The ink's bounding box: the chart, wherever the reader put it on its page.
    int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (ink(picture.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return std::printf("FAULT: the picture is empty\n"), 1;
    const int width = right - left + 1, height = bottom - top + 1;
    std::printf("chart at %d,%d size %dx%d\n", left, top, width, height);

    // The grid: six intervals along x, four along y, each line across most
    // of the plot.
    const auto vertical = longLines(picture, true, height * 6 / 10);
    const auto horizontal = longLines(picture, false, width * 6 / 10);
    std::printf("grid: %zu vertical, %zu horizontal lines\n", vertical.size(), horizontal.size());
    if (vertical.size() != 7) fault("the seven vertical grid lines are not all drawn");
    if (horizontal.size() != 5) fault("the five horizontal grid lines are not all drawn");

    // The curve: green ink in nearly every column between the outer grid lines.
    if (vertical.size() >= 2) {
        int columns = 0, greenColumns = 0;
        for (int x = vertical.front() + 2; x <= vertical.back() - 2; ++x) {
            ++columns;
            for (int y = top; y <= bottom; ++y)
                if (green(picture.pixel(x, y))) {
                    ++greenColumns;
                    break;
                }
        }
        std::printf("curve: green in %d of %d columns\n", greenColumns, columns);
        if (columns == 0 || greenColumns < columns * 95 / 100)
            fault("the curve does not run across the plot");
    }

    // The title: ink above the plot, about its middle.
    if (!horizontal.empty()) {
        int titleInk = 0, titleLeft = right, titleRight = left;
        for (int y = top; y < horizontal.front() - 2; ++y)
            for (int x = left + width / 4; x < right - width / 4; ++x)
                if (ink(picture.pixel(x, y))) {
                    ++titleInk;
                    titleLeft = std::min(titleLeft, x);
                    titleRight = std::max(titleRight, x);
                }
        std::printf("title: %d ink pixels from x %d to %d\n", titleInk, titleLeft, titleRight);
        if (titleInk < 100) fault("no title above the plot");
    }

    // Nothing cut: the same as with every clip opened up.
    if (picture.size() != unclipped.size()) {
        fault("the opened-up picture has another size");
    } else {
        int differ = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb a = picture.pixel(x, y), b = unclipped.pixel(x, y);
                if (std::abs(qGray(a) - qGray(b)) > 48) {
                    if (differ++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
            }
        std::printf("cut: %d pixels differ from the opened-up picture\n", differ);
        if (differ > 0) {
            std::printf("first at %d,%d\n", firstX, firstY);
            fault("the clips cut text or lines that the reader draws wider");
        }
    }
    return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("open-clips")) return openClips(args[2], args[3]);
    if (args.size() == 4 && args[1] == QLatin1String("look")) return look(args[2], args[3]);
    std::fprintf(stderr,
                 "usage: reader_picture_check open-clips <in.wmf> <out.wmf>\n"
                 "       reader_picture_check look <picture.png> <unclipped.png>\n");
    return 2;
}
