#include "platform/save_target.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

void FileDescriptor::reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

namespace {

// As many links as the kernel follows in one path before it gives up.
constexpr int kMaxLinks = 40;

// Puts the components of `path` before the `pending` ones (a stack, the
// next component last). A path that ends in "/" names a folder: "." stands
// for that, so that the walk ends on the folder and refuses it.
void pushComponents(std::vector<std::string>& pending, const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (!path.empty() && path.back() == '/') parts.emplace_back(".");
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) pending.push_back(std::move(*part));
}

// The rule the kernel applies when it follows a link (protected symlinks):
// in a sticky folder that every user may write to, a link is followed only
// when it belongs to the user or to the folder's owner.
bool plantedByAnotherUser(int folder, const struct stat& link) {
    struct stat dir {};
    return ::fstat(folder, &dir) == 0 && (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH) &&
           link.st_uid != ::geteuid() && link.st_uid != dir.st_uid;
}

FileDescriptor openFolder(const char* path) {
    return FileDescriptor(::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC));
}

SaveTarget refused(int error, std::string reason = {}) {
    SaveTarget target;
    target.error = error;
    target.reason = std::move(reason);
    return target;
}

}  // namespace

SaveTarget OpenSaveTarget(const std::string& path) {
    if (path.empty()) return refused(ENOENT);
    FileDescriptor folder = openFolder(path.front() == '/' ? "/" : ".");
    if (!folder) return refused(errno);
    std::vector<std::string> pending;
    pushComponents(pending, path);
    if (pending.empty()) return refused(EISDIR);
    int links = 0;
    while (!pending.empty()) {
        const std::string part = std::move(pending.back());
        pending.pop_back();
        const bool last = pending.empty();
        // O_PATH opens nothing for reading or writing: a FIFO does not
        // wait, a device's driver is not called.
        FileDescriptor next(::openat(folder.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!next) {
            const int error = errno;
            if (error == ENOENT && last) {  // a new file
                SaveTarget target;
                target.folder = std::move(folder);
                target.name = part;
                return target;
            }
            return error == ENOENT ? refused(ENOENT, "nie ma takiego katalogu") : refused(error);
        }
        struct stat st {};
        if (::fstat(next.get(), &st) != 0) return refused(errno);
        if (S_ISLNK(st.st_mode)) {
            if (++links > kMaxLinks) return refused(ELOOP);
            if (plantedByAnotherUser(folder.get(), st)) return refused(EACCES);
            char to[PATH_MAX];
            const ssize_t length = ::readlinkat(next.get(), "", to, sizeof to);
            if (length < 0) return refused(errno);
            if (length == 0) return refused(ENOENT);
            if (static_cast<std::size_t>(length) >= sizeof to) return refused(ENAMETOOLONG);
            if (to[0] == '/') {
                folder = openFolder("/");
                if (!folder) return refused(errno);
            }
            pushComponents(pending, std::string(to, static_cast<std::size_t>(length)));
            continue;
        }
        if (!last) {
            if (!S_ISDIR(st.st_mode)) return refused(ENOTDIR);
            folder = std::move(next);
            continue;
        }
        if (S_ISDIR(st.st_mode)) return refused(EISDIR);
        if (!S_ISREG(st.st_mode)) return refused(0, kNotARegularFile);
        SaveTarget target;
        target.folder = std::move(folder);
        target.name = part;
        target.exists = true;
        target.file = st;
        return target;
    }
    return refused(ENOENT);  // not reached: every component ends the walk or pushes more
}
