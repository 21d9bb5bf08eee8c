/*
 * Finds a helper executable from the running program's own path: first beside it, then, when
 * ROWNANIA_HELPER_DIR_FROM_BIN is defined, along that relative path from its folder, then, when
 * ROWNANIA_HELPER_DIR is defined, in that fixed folder. Places found from the program's path count
 * only when OnlyUserOrRootCanChange accepts their folders and the file; the fixed folder is
 * checked only for an executable regular file. folderOf, up and stepsOf work on the '/' separators
 * as plain strings, without the file system. FindHelperProgram reads /proc/self/exe and hands that
 * path to FindHelperProgramFrom.
 */
#include "platform/helper_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace {

// stat follows links, so a link to an executable regular file counts too.
bool isExecutableFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// "/a/b" → "/a", "/b" → "/", "b" → ".".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".")
           : slash == 0               ? std::string("/")
                                      : path.substr(0, slash);
}

// `folder` with its last `levels` components dropped ("/a/b/c", 1 → "/a/b").
std::string up(std::string folder, int levels) {
    // Climbing stops at the top: folderOf keeps "/" as "/" and "." as ".".
    for (int i = 0; i < levels; ++i) folder = folderOf(folder);
    return folder;
}

// How many components of `relative` climb ("..") and descend.
struct RelativeSteps {
    int up = 0;
    std::vector<std::string> down;
};

RelativeSteps stepsOf(const std::string& relative) {
    RelativeSteps steps;
    std::size_t start = 0;
    // The "<=" also lets the part after the last slash be read: "../share/x" gives up 1 and down
    // {"share", "x"}, while "./a//b/" gives up 0 and down {"a", "b"}.
    while (start <= relative.size()) {
        const std::size_t end = relative.find('/', start);
        const std::string part =
            relative.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..")
            ++steps.up;
        else if (!part.empty() && part != ".")
            steps.down.push_back(part);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return steps;
}

}  // namespace

// Looks at this one path only, not its parents; a path that stat cannot read is refused.
bool OnlyUserOrRootCanChange(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
    if (st.st_uid != 0 && st.st_uid != ::geteuid()) return false;
    if (st.st_mode & S_IWOTH) return false;
    // A group-writable path passes only when its group is the user's effective group.
    if ((st.st_mode & S_IWGRP) && st.st_gid != ::getegid()) return false;
    return true;
}

std::string FindHelperProgramFrom(const std::string& programFile, const std::string& name) {
    if (!programFile.empty()) {
        const std::string bin = folderOf(programFile);
        const std::string beside = bin + "/" + name;
        // The bin folder and the file must both pass.
        if (isExecutableFile(beside) && OnlyUserOrRootCanChange(bin) && OnlyUserOrRootCanChange(beside))
            return beside;
#ifdef ROWNANIA_HELPER_DIR_FROM_BIN
        // An installed tree, also one unpacked somewhere else than its
        // prefix: the helper folder and every folder above it up to the
        // tree's top must be closed to other users.
        const RelativeSteps steps = stepsOf(ROWNANIA_HELPER_DIR_FROM_BIN);
        std::string folder = up(bin, steps.up);
        const std::string top = folder;
        // Once any folder fails, the result stays false, but the loop still builds the whole path.
        bool trusted = OnlyUserOrRootCanChange(top);
        for (const std::string& part : steps.down) {
            folder += "/" + part;
            trusted = trusted && OnlyUserOrRootCanChange(folder);
        }
        const std::string installed = folder + "/" + name;
        if (trusted && isExecutableFile(installed) && OnlyUserOrRootCanChange(installed)) return installed;
#endif
    }
#ifdef ROWNANIA_HELPER_DIR
    // No ownership check here, only that the file exists and can be run.
    const std::string configured = std::string(ROWNANIA_HELPER_DIR) + "/" + name;
    if (isExecutableFile(configured)) return configured;
#endif
    return {};
}

std::string FindHelperProgram(const std::string& name) {
    char self[PATH_MAX];
    // readlink does not end the text with a zero, so only `length` bytes are used; on failure
    // programFile is empty, and only the configured folder is searched.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    return FindHelperProgramFrom(
        length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string(), name);
}
