#include "platform/safe_file.h"

#include "platform/file_errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <stdexcept>
#include <utility>

namespace {

FileWriteError writeError(const QString& fileName, const QString& reason) {
    return FileWriteError(fileName, reason);
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// The rule the kernel applies when open() follows a link (protected
// symlinks): in a sticky folder that every user may write to, such as
// /tmp, a link is followed only when it belongs to the user or to the
// folder's owner. QSaveFile resolves links itself, so the kernel never gets
// to apply it; this does, to every link of a chain.
bool linkPlantedByAnotherUser(QByteArray path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat link {};
        if (::lstat(path.constData(), &link) != 0 || !S_ISLNK(link.st_mode)) return false;
        const QByteArray folder = folderOf(path);
        struct stat dir {};
        if (::stat(folder.constData(), &dir) == 0 && (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH) &&
            link.st_uid != ::geteuid() && link.st_uid != dir.st_uid)
            return true;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target - 1);
        if (length <= 0) return false;
        const QByteArray next(target, length);
        path = next.startsWith('/') ? next : folder + '/' + next;
    }
    return false;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Where the folder cannot be written but an existing file can: the file is
// written in place. The open never waits (a FIFO would wait for a reader
// for good), and only a regular file is written: a FIFO, a device or a
// socket is no picture file.
void writeInPlace(const QString& fileName, const QByteArray& native, const QByteArray& bytes) {
    Descriptor fd(::open(native.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) throw FileCreateError(fileName, qt_error_string(errno));
    if (!S_ISREG(st.st_mode)) throw FileCreateError(fileName, QStringLiteral("to nie jest zwykły plik"));
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0 || ::ftruncate(fd.get(), 0) != 0)
        throw writeError(fileName, qt_error_string(errno));
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd.get(), data, std::size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw writeError(fileName, qt_error_string(n < 0 ? errno : ENOSPC));
        data += n;
        left -= n;
    }
    if (::close(fd.release()) != 0) throw writeError(fileName, qt_error_string(errno));
}

// The temporary file beside the target is refused for want of permission,
// and the target exists and may be written.
bool onlyInPlaceIsPossible(const QString& fileName) {
    const QFileInfo info(fileName);
    const QString real = info.canonicalFilePath();  // links followed, as QSaveFile does
    if (real.isEmpty()) return false;
    const QByteArray folder = QFile::encodeName(QFileInfo(real).absolutePath());
    return ::access(folder.constData(), W_OK) != 0 && errno == EACCES &&
           ::access(QFile::encodeName(real).constData(), W_OK) == 0;
}

}  // namespace

void WriteFileSafely(const QString& fileName, const QByteArray& bytes) {
    const QByteArray native = QFile::encodeName(fileName);
    if (linkPlantedByAnotherUser(native)) throw FileCreateError(fileName, qt_error_string(EACCES));
    QSaveFile file(fileName);
    // Qt's own fallback opens the file blocking and whatever it is; the
    // program's (writeInPlace) does neither.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (!onlyInPlaceIsPossible(fileName)) throw FileCreateError(fileName, file.errorString());
        writeInPlace(fileName, native, bytes);
        return;
    }
    // commit() of Qt 6.4 misses a write that fails while its buffer is
    // flushed (a disk that fills up part way): flush first and check. Such
    // a short write also leaves Qt without the system's reason, so it is
    // taken from errno.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = errno != 0 ? qt_error_string(errno) : file.errorString();
        file.cancelWriting();
        file.commit();  // removes the temporary file
        throw writeError(fileName, reason);
    }
    if (!file.commit()) throw writeError(fileName, file.errorString());
}

void IgnoreFileSizeLimitSignal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
