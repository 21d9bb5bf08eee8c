#include "platform/picture_preview.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

namespace {

// The kernel's pseudo files claim to be regular files of size 0 (or 4096)
// and may block on read (/proc/kmsg does, for good).
bool underPseudoFileSystem(const QString& path) {
    for (const char* root : {"/proc", "/sys", "/dev"}) {
        const QString r = QString::fromLatin1(root);
        if (path == r || path.startsWith(r + QLatin1Char('/'))) return true;
    }
    return false;
}

bool acceptable(const struct stat& st, qint64 limit) {
    return S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= limit;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

QImage fitted(const QImage& image, QSize box) {
    if (image.isNull() || (image.width() <= box.width() && image.height() <= box.height())) return image;
    return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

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

// A placeable metafile, or a standard one without the placeable header (in
// memory or on disk, with its 9-word header).
bool isWindowsMetafile(const QByteArray& bytes) {
    return (bytes.size() >= 22 + 18 && bytes.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4))) ||
           (bytes.size() >= 18 && (bytes.startsWith(QByteArray("\x01\x00\x09\x00", 4)) ||
                                   bytes.startsWith(QByteArray("\x02\x00\x09\x00", 4))));
}

}  // namespace

std::optional<QByteArray> readPreviewBytes(const QString& fileName, qint64 limit) {
    if (fileName.isEmpty()) return std::nullopt;
    // Where the name really leads, links followed: realpath never blocks.
    const QString real = QFileInfo(fileName).canonicalFilePath();
    if (real.isEmpty() || underPseudoFileSystem(real)) return std::nullopt;
    const QByteArray native = QFile::encodeName(real);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 || !acceptable(st, limit)) return std::nullopt;
    // Non-blocking, and checked again on what was opened, in case the name
    // was replaced by a pipe in between.
    const FileDescriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !acceptable(st, limit)) return std::nullopt;
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    if (done == 0) return std::nullopt;
    bytes.truncate(done);
    return bytes;
}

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

QImage picturePreview(const QString& fileName, QSize box) {
    const std::optional<QByteArray> bytes = readPreviewBytes(fileName);
    if (!bytes) return {};
    if (isWindowsMetafile(*bytes)) return renderWindowsMetafile(*bytes, box);
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return fitted(reader.read(), box);
}
