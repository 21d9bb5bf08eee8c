#include "platform/safe_file.h"

#include "platform/file_errors.h"
#include "platform/save_target.h"
#include "platform/system_reason.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <random>
#include <string>

namespace {

QString reasonOf(int error) { return QString::fromStdString(SystemReason(error)); }

// Writes everything: 0, or the system's error. A write that takes nothing
// is a full disk.
int writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        data += n;
        left -= n;
    }
    return 0;
}

// The temporary file beside the target: "<name>.XXXXXX", created only if
// no file of that name is there, in the folder the walk opened.
struct Temporary {
    FileDescriptor fd;
    std::string name;
    int error = 0;
};

Temporary createTemporary(const SaveTarget& target) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // The suffix must fit beside the longest name a folder takes: a long
    // name is cut, at the start of a UTF-8 letter.
    std::string base = target.name.substr(0, NAME_MAX - 7);
    while (base.size() < target.name.size() && !base.empty() &&
           (static_cast<unsigned char>(target.name[base.size()]) & 0xC0) == 0x80)
        base.pop_back();
    std::random_device random;
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    Temporary temporary;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary.name = base + '.';
        for (int i = 0; i < 6; ++i) temporary.name += kLetters[letter(random)];
        temporary.fd = FileDescriptor(::openat(target.folder.get(), temporary.name.c_str(),
                                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (temporary.fd) return temporary;
        if (errno != EEXIST) break;
    }
    temporary.error = errno;
    return temporary;
}

// Where the folder cannot be written but the existing file can: the file is
// written in place. It is opened in the folder the walk opened, without
// following a link, without waiting, and written only if it is still the
// regular file the walk found.
void writeInPlace(const QString& fileName, const SaveTarget& target, const QByteArray& bytes) {
    FileDescriptor fd(::openat(target.folder.get(), target.name.c_str(),
                               O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) throw FileCreateError(fileName, reasonOf(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) throw FileCreateError(fileName, reasonOf(errno));
    if (!S_ISREG(st.st_mode) || st.st_dev != target.file.st_dev || st.st_ino != target.file.st_ino)
        throw FileCreateError(fileName, QString::fromUtf8(kNotARegularFile));
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0 || ::ftruncate(fd.get(), 0) != 0)
        throw FileWriteError(fileName, reasonOf(errno));
    if (const int error = writeAll(fd.get(), bytes)) throw FileWriteError(fileName, reasonOf(error));
    if (::close(fd.release()) != 0) throw FileWriteError(fileName, reasonOf(errno));
}

}  // namespace

void WriteFileSafely(const QString& fileName, const QByteArray& bytes) {
    const SaveTarget target = OpenSaveTarget(QFile::encodeName(fileName).toStdString());
    if (target.error != 0 || !target.reason.empty())
        throw FileCreateError(
            fileName,
            QString::fromStdString(target.reason.empty() ? SystemReason(target.error) : target.reason));
    // An existing file the user may not write is not replaced either.
    if (target.exists && ::faccessat(target.folder.get(), target.name.c_str(), W_OK, 0) != 0)
        throw FileCreateError(fileName, reasonOf(errno));

    Temporary temporary = createTemporary(target);
    if (!temporary.fd) {
        if (temporary.error == EACCES && target.exists) return writeInPlace(fileName, target, bytes);
        throw FileCreateError(fileName, reasonOf(temporary.error));
    }
    const auto discard = [&](int error) {
        temporary.fd.reset();
        ::unlinkat(target.folder.get(), temporary.name.c_str(), 0);
        throw FileWriteError(fileName, reasonOf(error));
    };
    // A replaced file keeps its permissions; a new one gets the umask's.
    if (target.exists && ::fchmod(temporary.fd.get(), target.file.st_mode & 0777) != 0) discard(errno);
    if (const int error = writeAll(temporary.fd.get(), bytes)) discard(error);
    // A disk that fills up only when the data reach it (a network file
    // system) says so here; a folder that cannot sync at all is no error.
    if (::fdatasync(temporary.fd.get()) != 0 && errno != EINVAL && errno != EROFS) discard(errno);
    if (::close(temporary.fd.release()) != 0) discard(errno);
    if (::renameat(target.folder.get(), temporary.name.c_str(), target.folder.get(), target.name.c_str()) !=
        0)
        discard(errno);
}

void IgnoreFileSizeLimitSignal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
