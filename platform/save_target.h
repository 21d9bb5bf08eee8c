#pragma once
// Where a save's path leads, found one component at a time through
// descriptors, so that the file that is checked is the file that is
// written: the folder that will hold the file stays open, and the file is
// created or replaced relative to that descriptor, never by its path again.
// A path that changes while it is walked (a link swapped in for a plain
// file) can make the walk refuse, or write beside the link in the folder
// that was checked, but never reach another file.
#include <sys/stat.h>

#include <string>
#include <utility>

// An open file descriptor, closed with the object.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = other.release();
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }
    void reset();

private:
    int fd_ = -1;
};

struct SaveTarget {
    // Why the walk stopped, when it did: the system's error (errno), and a
    // reason of the program's own where it says more than the error ("nie
    // ma takiego katalogu" for a missing folder on the way). 0 and empty
    // once the walk has found the place of the file.
    int error = 0;
    std::string reason;

    FileDescriptor folder;  // the folder that holds the file (O_PATH)
    std::string name;       // the file's name in it, a single component
    bool exists = false;    // a regular file of that name is there...
    struct stat file {};    // ...and this is it
};

// Walks `path` (a file's name as the system spells it) to the file a save
// writes. Links are followed, except where the kernel would refuse to
// follow them: a link in a sticky folder that every user may write to
// (/tmp), owned neither by the user nor by the folder's owner, is refused
// (EACCES). A final file that is not a regular one (a FIFO, a device, a
// socket) is refused whatever the folder allows, and so is a folder
// (EISDIR). Nothing on the way is opened for reading or writing: a device
// or FIFO is never opened at all.
SaveTarget OpenSaveTarget(const std::string& path);

// The reason given for a target that is not a regular file.
inline constexpr const char* kNotARegularFile = "to nie jest zwykły plik";
