// rownania-wmf-preview: the save dialog's preview of a Windows metafile,
// drawn apart from the window because libwmf is not to be trusted with a
// hostile file. The window starts it under CPU-time and memory limits.
//   rownania-wmf-preview WIDTH HEIGHT < metafile > picture
// The picture fits WIDTH × HEIGHT and goes out as preview_picture.h says.
// Exit 0 with a picture, 1 when the metafile cannot be drawn, 64 on bad
// arguments.
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "platform/metafile_render.h"
#include "platform/picture_preview.h"
#include "platform/preview_picture.h"
#include "platform/safe_file.h"

namespace {

constexpr int kExitNotDrawn = 1;
constexpr int kExitUsage = 64;
constexpr int kLargestBox = 4096;

int sideOf(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 1 || value > kLargestBox) return 0;
    return static_cast<int>(value);
}

// The whole of standard input, up to the preview's size limit; more than
// that is no picture the dialog would ever have sent.
bool readInput(QByteArray& bytes) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.append(buffer, n);
        if (bytes.size() > kPreviewSizeLimit) return false;
    }
}

bool writeAll(const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, std::size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        left -= n;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    IgnoreFileSizeLimitSignal();
    if (argc != 3) return kExitUsage;
    const int width = sideOf(argv[1]), height = sideOf(argv[2]);
    if (width == 0 || height == 0) return kExitUsage;
    QByteArray metafile;
    if (!readInput(metafile)) return kExitNotDrawn;

    // Text in the picture needs Qt's fonts, and so an application object;
    // no display is needed, and Qt's notes have no reader here.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    const QImage picture = renderWindowsMetafile(metafile, QSize(width, height));
    // Ends at once, without tearing down Qt and libwmf: the picture is all
    // that counts, and the window waits for it.
    if (picture.isNull()) std::_Exit(kExitNotDrawn);
    std::_Exit(writeAll(EncodePreviewPicture(picture)) ? 0 : kExitNotDrawn);
}
