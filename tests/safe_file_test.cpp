// Writing a file safely: under a file-size limit the write fails with the
// program's error and the earlier file stays; in a folder the user cannot
// write, a writable file is still replaced (written in place). Each case
// runs in a child process, which takes the limit or the other user.
#include "platform/safe_file.h"
#include "platform/file_errors.h"
#include "tests/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// The superuser writes any folder: a child that is to meet permissions
// gives that up first.
bool unprivileged() {
    if (geteuid() != 0) return true;
    return setgid(65534) == 0 && setuid(65534) == 0;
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

// In a folder the user cannot write, a name that is no regular file is
// refused at once: a FIFO nobody reads (which used to hold the window
// forever) and a device.
TEST(SafeFile, InPlaceWritingNeverWaitsAndWritesOnlyRegularFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("tylko-do-odczytu"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString fifo = folder + QStringLiteral("/rura.svg");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    ASSERT_EQ(chmod(QFile::encodeName(fifo).constData(), 0666), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);

    for (const QString& name : {fifo, QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(name.toStdString());
        const auto watched = [] {
            alarm(10);  // a write that waits ends the child instead of the test
            return unprivileged();
        };
        const int status = inChild(watched, name, "a picture");
        ASSERT_TRUE(WIFEXITED(status)) << describe(status);
        EXPECT_EQ(WEXITSTATUS(status), CreateError) << describe(status);
    }
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    chmod(QFile::encodeName(folder).constData(), 0755);
}

// A link in a sticky folder that every user may write to is followed only
// when it belongs to the user or to the folder's owner, as the kernel's
// rule for open(); in other folders links are followed as ever. Creating
// links of other users needs the superuser.
TEST(SafeFile, LinksPlantedInSharedStickyFoldersAreRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make links of other users";
    const struct {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    } cases[] = {
        {"another user's link in a shared sticky folder", 01777, 0, 65534, false},
        {"the user's own link there", 01777, 0, 0, true},
        {"the folder owner's link there", 01777, 65534, 65534, true},
        {"another user's link in a shared folder without the sticky bit", 0777, 0, 65534, true},
        {"another user's link in a sticky folder only its owner writes", 01755, 0, 65534, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString secret = dir.filePath(QStringLiteral("tajny"));
        writeFile(secret, "root's own file");
        const QString shared = dir.filePath(QStringLiteral("wspolny"));
        ASSERT_TRUE(QDir().mkdir(shared));
        const QString link = shared + QStringLiteral("/wykres.svg");
        ASSERT_EQ(symlink(QFile::encodeName(secret).constData(), QFile::encodeName(link).constData()), 0);
        ASSERT_EQ(lchown(QFile::encodeName(link).constData(), c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(chown(QFile::encodeName(shared).constData(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(chmod(QFile::encodeName(shared).constData(), c.folderMode), 0);

        bool refused = false;
        try {
            WriteFileSafely(link, "a picture");
        } catch (const FileCreateError& e) {
            refused = true;
            EXPECT_EQ(std::string(e.what()), "Cannot create file " + link.toStdString());
        }
        EXPECT_EQ(refused, !c.followed);
        EXPECT_EQ(readFile(secret), c.followed ? QByteArray("a picture") : QByteArray("root's own file"));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
}

}  // namespace
