#include "platform/metafile_render.h"

#include "platform/picture_preview.h"

#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <QSvgRenderer>

#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <locale.h>

#include <algorithm>
#include <mutex>

namespace {

// libwmf keeps state of its own (its font engine among it): one picture at a
// time.
std::mutex libwmfMutex;

// libwmf's SVG writes polylines without a fill, which SVG fills black.
QByteArray withUnfilledPolylines(QByteArray svg) {
    return svg.replace("<polyline ", "<polyline fill=\"none\" ");
}

// Lines at least `minWidth` wide, so that a hairline of a large picture
// still shows in the small preview.
QByteArray withStrokesAtLeast(const QByteArray& svg, double minWidth) {
    static const QRegularExpression width(QStringLiteral("stroke-width:\\s*([0-9.eE+-]+)"));
    QString text = QString::fromUtf8(svg);
    QString out;
    qsizetype last = 0;
    for (auto it = width.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out +=
            QStringLiteral("stroke-width:") + QString::number(std::max(m.captured(1).toDouble(), minWidth));
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out.toUtf8();
}

// libwmf prints the SVG's numbers with the C library, in the thread's
// locale: under a Polish one they get decimal commas, which no SVG reader
// takes. This thread uses the C locale while libwmf runs.
class CNumbersInThisThread {
public:
    CNumbersInThisThread() : c_(::newlocale(LC_ALL_MASK, "C", locale_t(nullptr))) {
        if (c_) previous_ = ::uselocale(c_);
    }
    ~CNumbersInThisThread() {
        if (c_) {
            ::uselocale(previous_);
            ::freelocale(c_);
        }
    }
    CNumbersInThisThread(const CNumbersInThisThread&) = delete;
    CNumbersInThisThread& operator=(const CNumbersInThisThread&) = delete;

private:
    locale_t c_;
    locale_t previous_ = LC_GLOBAL_LOCALE;
};

QByteArray metafileAsSvg(const QByteArray& bytes) {
    std::lock_guard<std::mutex> lock(libwmfMutex);
    const CNumbersInThisThread cNumbers;
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    wmfAPI* api = nullptr;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api) wmf_api_destroy(api);
        return {};
    }
    QByteArray input = bytes;  // libwmf takes the bytes as writable
    QByteArray svg;
    wmfD_Rect bbox{};
    wmf_svg_t* ddata = WMF_SVG_GetData(api);
    unsigned int width = 0, height = 0;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(input.data()), long(input.size())) == wmf_E_None) {
        if (wmf_scan(api, 0, &bbox) == wmf_E_None &&
            wmf_display_size(api, &width, &height, 96, 96) == wmf_E_None && width > 0 && height > 0 &&
            width <= 0x7FFF && height <= 0x7FFF) {
            ddata->bbox = bbox;
            ddata->width = width;
            ddata->height = height;
            ddata->out = wmf_stream_create(api, nullptr);
            if (ddata->out && wmf_play(api, 0, &bbox) == wmf_E_None) {
                char* buffer = nullptr;
                unsigned long length = 0;
                wmf_stream_destroy(api, ddata->out, &buffer, &length);
                ddata->out = nullptr;
                if (buffer) svg = QByteArray(buffer, qsizetype(length));  // the buffer is libwmf's
            }
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return svg;
}

}  // namespace

QImage renderWindowsMetafile(const QByteArray& bytes, QSize box) {
    if (!isWindowsMetafile(bytes) || box.isEmpty()) return {};
    const QByteArray svg = metafileAsSvg(bytes);
    if (svg.isEmpty()) return {};
    QSvgRenderer probe(svg);
    if (!probe.isValid() || probe.defaultSize().isEmpty()) return {};
    const QSize size = probe.defaultSize().scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const double scale = double(size.width()) / probe.defaultSize().width();
    QSvgRenderer renderer(withStrokesAtLeast(withUnfilledPolylines(svg), 1.0 / scale));
    if (!renderer.isValid()) return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image;
}
