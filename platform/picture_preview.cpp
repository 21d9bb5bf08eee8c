/*
 * Reads a file's bytes for the save dialog's preview and turns them into a picture, or passes
 * metafile bytes through. readPreviewBytes resolves links and refuses paths under /proc, /sys and
 * /dev. It checks type and size by name and again on the opened descriptor before reading.
 * loadPreview then either returns Windows metafile bytes unchanged, for drawing elsewhere, or
 * decodes the bytes with Qt and shrinks the image to the box.
 */
#include "platform/picture_preview.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The kernel's pseudo files claim to be regular files of size 0 (or 4096)
// and may block on read (/proc/kmsg does, for good).
bool underPseudoFileSystem(const QString& path) {
    // Matching the root itself or the root plus '/' keeps names such as /system out; the path is
    // already canonical here.
    for (const char* root : {"/proc", "/sys", "/dev"}) {
        const QString r = QString::fromLatin1(root);
        if (path == r || path.startsWith(r + QLatin1Char('/'))) return true;
    }
    return false;
}

// Size 0 is refused too, as the pseudo files report it.
bool acceptable(const struct stat& st, qint64 limit) {
    return S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= limit;
}

// Closes the descriptor on every return path.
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

// Images only shrink; one already inside the box keeps its size.
QImage fitted(const QImage& image, QSize box) {
    if (image.isNull() || (image.width() <= box.width() && image.height() <= box.height())) return image;
    return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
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
    // read may return fewer bytes than asked for. A file that shrank since fstat ends the loop
    // early, and the array is cut to what arrived.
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

LoadedPreview loadPreview(const QString& fileName, QSize box) {
    const std::optional<QByteArray> bytes = readPreviewBytes(fileName);
    if (!bytes) return {};
    if (isWindowsMetafile(*bytes)) return {QImage(), *bytes};
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // An unreadable format gives a null image, which fitted passes through unchanged.
    return {fitted(reader.read(), box), QByteArray()};
}
