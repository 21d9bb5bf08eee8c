// Writing a file safely: under a file-size limit the write fails with the
// program's error and the earlier file stays; in a folder the user cannot
// write, a writable file is still replaced (written in place); links that
// must not be followed stay unfollowed while another thread swaps them in;
// FIFOs, devices and sockets are never written; the reasons are Polish.
// Cases that meet limits, users or waits run in a child process.
#include "platform/safe_file.h"
#include "platform/file_errors.h"
#include "platform/system_reason.h"
#include "tests/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// The child's outcomes.
enum Outcome { Written = 10, WriteError = 11, CreateError = 12, OtherError = 13, SetupFailed = 14 };

// How the child ended, as waitpid tells it, and the reason its file error
// gave.
struct ChildResult {
    int status = 0;
    std::string reason;
};

// Runs `work` in a child process.
ChildResult inChild(const std::function<bool()>& setup, const QString& fileName, const QByteArray& bytes) {
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (!setup()) _exit(SetupFailed);
        int outcome = Written;
        QByteArray reason;
        try {
            WriteFileSafely(fileName, bytes);
        } catch (const FileCreateError& e) {
            outcome = CreateError;
            reason = e.reason().toUtf8();
        } catch (const FileWriteError& e) {
            outcome = WriteError;
            reason = e.reason().toUtf8();
        } catch (const std::runtime_error&) {
            outcome = OtherError;
        }
        if (write(channel[1], reason.constData(), std::size_t(reason.size())) < 0) outcome = SetupFailed;
        _exit(outcome);
    }
    close(channel[1]);
    ChildResult result;
    char buffer[512];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        result.reason.append(buffer, std::size_t(n));
    close(channel[0]);
    waitpid(child, &result.status, 0);
    return result;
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

    const auto [status, reason] = inChild(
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
    EXPECT_EQ(reason, "plik za duży");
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

    ChildResult result = inChild(unprivileged, existing, "the new picture");
    int status = result.status;
    ASSERT_TRUE(WIFEXITED(status)) << describe(status);
    EXPECT_EQ(WEXITSTATUS(status), Written) << describe(status);
    EXPECT_EQ(readFile(existing), QByteArray("the new picture"));

    result = inChild(unprivileged, fresh, "a new file");
    status = result.status;
    ASSERT_TRUE(WIFEXITED(status)) << describe(status);
    EXPECT_EQ(WEXITSTATUS(status), CreateError) << describe(status);
    EXPECT_EQ(result.reason, "brak dostępu");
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
        const int status = inChild(watched, name, "a picture").status;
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

// A save whose name another thread keeps swapping between a plain file and
// a link to another file: every write either replaces the name itself or
// is refused, and none reaches the other file. The link is one the save
// must not follow: another user's in a shared sticky folder (the superuser
// only can make it), or any link to a FIFO. The swapper exchanges the name
// with a second entry in a folder of its own, in one step (so the name is
// always one or the other), and makes the link afresh when a save has
// replaced it.
TEST(SafeFile, ASwappedLinkNeverRedirectsASave) {
    struct Case {
        const char* what;
        bool needsSuperuser;
        mode_t folderMode;
        uid_t linkOwner;
        bool fifo;  // the other file is a FIFO, else a regular file
    };
    const Case cases[] = {
        {"another user's link in a shared sticky folder", true, 01777, 65534, false},
        {"the user's own link to a FIFO", false, 0755, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsSuperuser && geteuid() != 0) {
            std::cout << "skipped (needs the superuser): " << c.what << std::endl;
            continue;
        }
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QByteArray other = QFile::encodeName(dir.filePath(QStringLiteral("inny")));
        if (c.fifo)
            ASSERT_EQ(mkfifo(other.constData(), 0600), 0);
        else
            writeFile(QFile::decodeName(other), "the other file");
        const QString shared = dir.filePath(QStringLiteral("wspolny"));
        const QByteArray staging = QFile::encodeName(dir.filePath(QStringLiteral("przygotowanie")));
        ASSERT_TRUE(QDir().mkdir(shared));
        ASSERT_TRUE(QDir().mkdir(QFile::decodeName(staging)));
        ASSERT_EQ(chmod(QFile::encodeName(shared).constData(), c.folderMode), 0);
        const QString target = shared + QStringLiteral("/r.svg");
        const QByteArray targetNative = QFile::encodeName(target);
        const QByteArray spare = staging + "/spare", fresh = staging + "/fresh";
        const auto makeLink = [&](const QByteArray& where) {
            return symlink(other.constData(), fresh.constData()) == 0 &&
                   lchown(fresh.constData(), c.linkOwner, c.linkOwner) == 0 &&
                   rename(fresh.constData(), where.constData()) == 0;
        };
        const auto isLink = [](const QByteArray& path) {
            struct stat st {};
            return lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode);
        };
        writeFile(target, "a plain file");
        ASSERT_TRUE(makeLink(spare));

        std::atomic<bool> stop{false};
        std::atomic<long> swaps{0};
        std::thread swapper([&] {
            for (long i = 0; !stop; ++i) {
                if (renameat2(AT_FDCWD, spare.constData(), AT_FDCWD, targetNative.constData(),
                              RENAME_EXCHANGE) == 0)
                    ++swaps;
                if (i % 16 == 0 && !isLink(spare) && !isLink(targetNative)) makeLink(spare);
            }
        });
        int written = 0, refused = 0, landed = 0;
        for (int i = 0; i < 1000; ++i) {
            try {
                WriteFileSafely(target, "a picture");
                ++written;
            } catch (const FileCreateError&) {
                ++refused;
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
            struct stat st {};
            const bool intact = c.fifo ? lstat(other.constData(), &st) == 0 && S_ISFIFO(st.st_mode)
                                       : readFile(QFile::decodeName(other)) == "the other file";
            if (!intact) {
                ++landed;
                unlink(other.constData());
                if (c.fifo)
                    mkfifo(other.constData(), 0600);
                else
                    writeFile(QFile::decodeName(other), "the other file");
            }
        }
        stop = true;
        swapper.join();
        EXPECT_EQ(landed, 0) << "of 1000 saves";
        // The race really ran both ways.
        EXPECT_GT(written, 0);
        EXPECT_GT(refused, 0);
        EXPECT_GT(swaps.load(), 0);
        std::cout << c.what << ": " << written << " written, " << refused << " refused, " << landed
                  << " on the other file, " << swaps.load() << " swaps" << std::endl;
        // Nothing left beside the target but the name itself.
        EXPECT_EQ(
            QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("r.svg")});
    }
}

// A FIFO, a device or a socket is no picture file: in a folder the user may
// write too, where the save would only rename over the name, it is refused
// and left as it was, directly or behind a link. The device is a node of
// the test's own for the null device where the system lets one be made, so
// that not even a faulty save can touch /dev; else a link to /dev/null,
// which the save refuses before it writes anything.
TEST(SafeFile, NoRegularFileIsRefusedInAWritableFolderToo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString others = dir.filePath(QStringLiteral("inne"));
    const QString folder = dir.filePath(QStringLiteral("zapis"));
    ASSERT_TRUE(QDir().mkdir(others));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QByteArray fifo = QFile::encodeName(others + QStringLiteral("/rura"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0666), 0);
    QByteArray device = QFile::encodeName(others + QStringLiteral("/null"));
    if (mknod(device.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) device = "/dev/null";
    const QByteArray socketName = QFile::encodeName(others + QStringLiteral("/gniazdo"));
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(std::size_t(socketName.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketName.constData(), std::size_t(socketName.size()));
    ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const QByteArray fifoHere = QFile::encodeName(folder + QStringLiteral("/rura.svg"));
    ASSERT_EQ(mkfifo(fifoHere.constData(), 0666), 0);

    const struct {
        const char* name;   // in the writable folder
        QByteArray linkTo;  // empty: the name is the FIFO itself
        QByteArray node;    // what must stay as it was
        mode_t type;
    } cases[] = {
        {"rura.svg", {}, fifoHere, S_IFIFO},
        {"do-rury.svg", fifo, fifo, S_IFIFO},
        {"do-urzadzenia.svg", device, device, S_IFCHR},
        {"do-gniazda.svg", socketName, socketName, S_IFSOCK},
        {"dalej.svg", "do-urzadzenia.svg", device, S_IFCHR},  // a link to a link
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = folder + '/' + QString::fromUtf8(c.name);
        if (!c.linkTo.isEmpty()) {
            ASSERT_EQ(symlink(c.linkTo.constData(), QFile::encodeName(name).constData()), 0);
        }
        const auto watched = [] {
            alarm(10);  // a save that waits ends the child instead of the test
            return true;
        };
        const auto [status, reason] = inChild(watched, name, "a picture");
        ASSERT_TRUE(WIFEXITED(status)) << describe(status);
        EXPECT_EQ(WEXITSTATUS(status), CreateError) << describe(status);
        EXPECT_EQ(reason, "to nie jest zwykły plik");
        struct stat st {};
        ASSERT_EQ(lstat(c.node.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.type);
        if (!c.linkTo.isEmpty()) {
            EXPECT_TRUE(QFileInfo(name).isSymLink());
        }
    }
    close(listening);
    EXPECT_EQ(
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
        int(std::size(cases)));
}

// The reasons a save gives are the program's Polish ones, also where the
// system has none of its own to say which part of the name is wrong.
TEST(SafeFile, ReasonsArePolish) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath(QStringLiteral("plik.txt")), "text");
    ASSERT_TRUE(QDir().mkdir(dir.filePath(QStringLiteral("folder"))));
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"brak/wykres.svg", "nie ma takiego katalogu"},
        {"plik.txt/wykres.svg", "to nie jest katalog"},
        {"folder", "to jest katalog"},
        {"folder/", "to jest katalog"},
        {"brak/", "nie ma takiego katalogu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = dir.filePath(QString::fromUtf8(c.name));
        try {
            WriteFileSafely(name, "a picture");
            ADD_FAILURE() << "written";
        } catch (const FileCreateError& e) {
            EXPECT_EQ(e.reason().toStdString(), c.reason);
            EXPECT_EQ(std::string(e.what()), "Cannot create file " + name.toStdString());
        }
    }
    // Every reason a save or a written output can meet has its own words,
    // none of them the fallback's.
    const int errors[] = {ENOSPC,  EDQUOT, EFBIG,        EBADF, EACCES, EPERM,  ENOENT, EROFS,   EISDIR,
                          ENOTDIR, ELOOP,  ENAMETOOLONG, EPIPE, EIO,    ENOMEM, EMFILE, ETXTBSY, ENXIO};
    std::set<std::string> texts;
    for (const int error : errors) {
        const std::string text = SystemReason(error);
        EXPECT_EQ(text.find("błąd systemu"), std::string::npos) << error;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), std::size(errors));
    EXPECT_EQ(SystemReason(123456), "błąd systemu nr 123456");
}

// The temporary file's name must fit beside the longest name a folder
// takes: it is cut, at a letter's start, and the save works.
TEST(SafeFile, TheLongestNameIsSaved) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 255 bytes; the suffix's place falls inside a two-byte letter.
    const QString longest =
        QStringLiteral("a") + QString::fromUtf8("ł").repeated(125) + QStringLiteral(".svg");
    ASSERT_EQ(QFile::encodeName(longest).size(), 255);
    const QString name = dir.filePath(longest);
    for (const char* picture : {"a picture", "another picture"}) {
        WriteFileSafely(name, picture);
        EXPECT_EQ(readFile(name), QByteArray(picture));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{longest});
}

}  // namespace
