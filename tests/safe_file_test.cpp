// Writing a file safely: under a file-size limit the write fails with the
// program's error and the earlier file stays; in a folder the user cannot
// write, a writable file is still replaced (written in place). Each case
// runs in a child process, which takes the limit or the other user.
#include "platform/safe_file.h"
#include "platform/file_errors.h"
#include "tests/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

namespace {

// The child's outcomes.
enum Outcome { Written = 10, WriteError = 11, CreateError = 12, OtherError = 13, SetupFailed = 14 };

// Runs `work` in a child process: how it ended, as waitpid tells it.
int inChild(const std::function<bool()>& setup, const QString& fileName, const QByteArray& bytes) {
    const pid_t child = fork();
    if (child == 0) {
        if (!setup()) _exit(SetupFailed);
        int outcome = Written;
        try {
            WriteFileSafely(fileName, bytes);
        } catch (const FileCreateError&) {
            outcome = CreateError;
        } catch (const std::runtime_error& e) {
            outcome = std::string(e.what()).rfind("Cannot write file ", 0) == 0 ? WriteError : OtherError;
        }
        _exit(outcome);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

std::string describe(int status) {
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

TEST(SafeFile, FileSizeLimitFailsTheWriteAndKeepsTheEarlierFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("wykres.svg"));
    writeFile(name, "the earlier picture");

    const int status = inChild(
        [] {
            IgnoreFileSizeLimitSignal();  // as the programs do at start-up
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 1000;
            return setrlimit(RLIMIT_FSIZE, &limit) == 0;
        },
        name, QByteArray(5000, 'x'));
    ASSERT_TRUE(WIFEXITED(status)) << describe(status);
    EXPECT_EQ(WEXITSTATUS(status), WriteError) << describe(status);
    EXPECT_EQ(readFile(name), QByteArray("the earlier picture"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("wykres.svg")});
}

// A folder the user cannot write: the temporary file beside the target is
// refused, so a writable file is written in place; a new file there still
// cannot be created.
TEST(SafeFile, WritableFileInAFolderThatIsNotIsWrittenInPlace) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("tylko-do-odczytu"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString existing = folder + QStringLiteral("/wykres.pdf");
    const QString fresh = folder + QStringLiteral("/nowy.pdf");
    writeFile(existing, "the earlier picture");
    ASSERT_EQ(chmod(existing.toLocal8Bit().constData(), 0666), 0);
    ASSERT_EQ(chmod(folder.toLocal8Bit().constData(), 0555), 0);
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0755), 0);

    // The superuser writes any folder: the child gives that up first.
    const auto unprivileged = [] {
        if (geteuid() != 0) return true;
        return setgid(65534) == 0 && setuid(65534) == 0;
    };
    int status = inChild(unprivileged, existing, "the new picture");
    ASSERT_TRUE(WIFEXITED(status)) << describe(status);
    EXPECT_EQ(WEXITSTATUS(status), Written) << describe(status);
    EXPECT_EQ(readFile(existing), QByteArray("the new picture"));

    status = inChild(unprivileged, fresh, "a new file");
    ASSERT_TRUE(WIFEXITED(status)) << describe(status);
    EXPECT_EQ(WEXITSTATUS(status), CreateError) << describe(status);
    EXPECT_FALSE(QFile::exists(fresh));

    chmod(folder.toLocal8Bit().constData(), 0755);  // so that the folder can be removed
}

}  // namespace
