// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a document file: where the bytes go when the name is a link, has other names, sits in a
// folder the author may not write, or must not exist yet; and what the author is told when it fails.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>

#include "documentformat.h"
#include "halvixerror.h"
#include "platformfile.h"
#include "terminationhold.h"
#include "testsupport.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <grp.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

namespace {

QString Native(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

QStringList Entries(const QString& dir) {
    QStringList names =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

std::optional<HalvixError> FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const HalvixError& e) {
        return e;
    }
    return std::nullopt;
}

// Bytes that cannot all be written under the limits the tests set.
std::string BigBytes() {
    std::string bytes(200 * 1024, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 23);
    return bytes;
}

bool HardLink(const QString& existing, const QString& name) {
#ifdef _WIN32
    return CreateHardLinkW(QDir::toNativeSeparators(name).toStdWString().c_str(),
                           QDir::toNativeSeparators(existing).toStdWString().c_str(), nullptr);
#else
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(name).constData()) == 0;
#endif
}

// Which file a name leads to, and how many names that file has.
struct Identity {
    quint64 file = 0;
    quint64 names = 0;
};
Identity IdentityOf(const QString& path) {
    Identity identity;
#ifdef _WIN32
    const HANDLE handle =
        CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &info)) {
        identity.file = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        identity.names = info.nNumberOfLinks;
    }
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
#else
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        identity.file = info.st_ino;
        identity.names = info.st_nlink;
    }
#endif
    return identity;
}

#ifndef _WIN32
struct stat StatOf(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) info.st_ino = 0;
    return info;
}

// Files may grow to `bytes` while it lives; a write past that fails with EFBIG instead of a signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &previous_);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        sigaction(SIGXFSZ, &previous_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    struct sigaction previous_ {};
    rlimit saved_{};
    bool ok_ = false;
};

// A small file system of its own (root only), to fill up.
class SmallFileSystem {
public:
    SmallFileSystem() {
        if (::geteuid() != 0 || !dir_.isValid()) return;
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount(QFile::encodeName(dir_.path()).constData());
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
#endif

// Where a test sets the document up for a write, and how it is written.
enum class Setup { Replace, CreateNew, HardLinks, ReadOnlyFolder };

// The document's file set up in `dir` for `setup`, holding `old` where there is one.
QString SetUpDocument(const QTemporaryDir& dir, Setup setup, const std::string& old) {
    const QString path = dir.filePath("doc.rdz");
    if (setup == Setup::CreateNew) return path;
    WriteBytes(path, old);
    if (setup == Setup::HardLinks) HardLink(path, dir.filePath("link.rdz"));
#ifndef _WIN32
    if (setup == Setup::ReadOnlyFolder) {
        if (::geteuid() == 0) (void)!::chown(QFile::encodeName(path).constData(), 65534, 65534);
        ::chmod(QFile::encodeName(path).constData(), 0644);
        ::chmod(QFile::encodeName(dir.path()).constData(), 0555);
    }
#endif
    return path;
}

std::string NewBytes() {
    std::string bytes(300 * 1024, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('A' + i % 19);
    return bytes;
}

#ifndef _WIN32
// The names the document's folder should hold once a write is over, whatever its end: the document
// (where there is one) and its other names, none of the writer's own files.
QStringList FinalEntries(Setup setup, bool documentThere) {
    QStringList names;
    if (documentThere) names << "doc.rdz";
    if (setup == Setup::HardLinks) names << "link.rdz";
    names.sort();
    return names;
}

// What a window does with the signals it takes into its event loop: notes them, for later.
volatile std::sig_atomic_t seenByOwnHandler = 0;
extern "C" void OwnHandler(int signal) { seenByOwnHandler = signal; }

// Runs `body` in a child process, with the signals' default actions (as a program starts: the test
// framework catches some for its reports); its exit status, or 128 + the signal that ended it.
int InChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::signal(signal, SIG_DFL);
        int status = 99;
        try {
            status = body();
        } catch (...) {
            status = 98;
        }
        ::_exit(status);
    }
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}
#endif

}  // namespace

class TestSafeWrite : public QObject {
    Q_OBJECT
private slots:
    // A link whose target does not exist is refused: writing through it would create a file
    // somewhere the author never named, and replacing it would turn the link into a file.
    void danglingSymlinkRefused_data() {
        QTest::addColumn<QString>("pointsTo");  // the link's text; {dir} is the folder
        QTest::addColumn<QString>("nowhere");   // the missing file the message names
        QTest::newRow("file beside the link") << "gone.rdz"
                                              << "{dir}/gone.rdz";
        QTest::newRow("file in a missing folder") << "{dir}/no/such/x.rdz"
                                                  << "{dir}/no/such/x.rdz";
        QTest::newRow("another link that points nowhere") << "second"
                                                          << "{dir}/gone.rdz";
    }
    void danglingSymlinkRefused() {
#ifdef _WIN32
        QSKIP("symbolic links");
#else
        QFETCH(QString, pointsTo);
        QFETCH(QString, nowhere);
        QTemporaryDir dir;
        pointsTo.replace("{dir}", dir.path());
        nowhere.replace("{dir}", dir.path());
        const QString link = dir.filePath("doc.rdz");
        QVERIFY(QFile::link(pointsTo, link));
        QVERIFY(QFile::link("gone.rdz", dir.filePath("second")));
        const QStringList before = Entries(dir.path());

        const auto failure = FailureOf([&] { WriteDocumentFile(link, "new"); });
        QVERIFY(failure);
        QCOMPARE(failure->kind(), HalvixError::Kind::CannotCreate);
        QCOMPARE(failure->message(),
                 QStringLiteral("Cannot create file \"%1\". It is a symbolic link to \"%2\", a file that "
                                "does not exist")
                     .arg(Native(link), Native(nowhere)));
        QCOMPARE(Entries(dir.path()), before);
        QVERIFY(!QFileInfo::exists(nowhere));
        QCOMPARE(QFileInfo(link).symLinkTarget(),
                 QFileInfo(pointsTo.startsWith('/') ? pointsTo : dir.filePath(pointsTo)).absoluteFilePath());
#endif
    }

    // What is no regular file is never replaced by a document: a named pipe, or a device node (made here
    // in the test's own folder, as root can).
    void noRegularFileIsReplaced_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("device node") << "device";
    }
    void noRegularFileIsReplaced() {
#ifdef _WIN32
        QSKIP("no named pipes or device nodes in the file system");
#else
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.rdz");
        const QByteArray native = QFile::encodeName(path);
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        } else if (::mknod(native.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
            QSKIP("device nodes can be made by root only");
        }
        const auto failure = FailureOf([&] { WriteDocumentFile(path, "new"); });
        QVERIFY(failure);
        QCOMPARE(failure->kind(), HalvixError::Kind::CannotCreate);
        QCOMPARE(failure->message(),
                 QStringLiteral("Cannot create file \"%1\". It is not a regular file (a named "
                                "pipe, a device or a socket)")
                     .arg(Native(path)));
        struct stat info {};
        QCOMPARE(::lstat(native.constData(), &info), 0);
        QVERIFY(kind == "fifo" ? S_ISFIFO(info.st_mode) : S_ISCHR(info.st_mode));
        QCOMPARE(Entries(dir.path()), QStringList{"doc.rdz"});
#endif
    }

    // A link to a document: the document is replaced, the link stays a link.
    void symlinkToDocumentReplacesTheDocument_data() {
        QTest::addColumn<bool>("fromAnotherFolder");
        QTest::newRow("link beside the document") << false;
        QTest::newRow("link in another folder") << true;
    }
    void symlinkToDocumentReplacesTheDocument() {
#ifdef _WIN32
        QSKIP("symbolic links");
#else
        QFETCH(bool, fromAnotherFolder);
        QTemporaryDir dir;
        QTemporaryDir other;
        const QString document = dir.filePath("doc.rdz");
        QVERIFY(WriteBytes(document, "old"));
        const QString link = (fromAnotherFolder ? other.path() : dir.path()) + "/link.rdz";
        QVERIFY(QFile::link(fromAnotherFolder ? document : QStringLiteral("doc.rdz"), link));

        WriteDocumentFile(link, "new bytes");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), document);
        QCOMPARE(ReadBytes(document), std::string("new bytes"));
        const QStringList besideDocument =
            fromAnotherFolder ? QStringList{"doc.rdz"} : QStringList{"doc.rdz", "link.rdz"};
        QCOMPARE(Entries(dir.path()), besideDocument);
        if (fromAnotherFolder) QCOMPARE(Entries(other.path()), QStringList{"link.rdz"});
#endif
    }

    // CreateNew never replaces: neither what has the name when the write starts nor what takes it
    // while the new file is being written. Replace, for contrast, does.
    void createNew_data() {
        QTest::addColumn<bool>("createNew");
        QTest::addColumn<QString>("atStart");      // what has the name when the write starts
        QTest::addColumn<QString>("atFinalStep");  // what takes the name just before the last step
        QTest::addColumn<bool>("written");
        QTest::newRow("free name") << true << ""
                                   << "" << true;
        QTest::newRow("a file has the name") << true << "file"
                                             << "" << false;
        QTest::newRow("a link to a file has the name") << true << "link"
                                                       << "" << false;
        QTest::newRow("a file takes the name meanwhile") << true << ""
                                                         << "file" << false;
        QTest::newRow("a link takes the name meanwhile") << true << ""
                                                         << "link" << false;
        QTest::newRow("replacing, a file takes the name meanwhile") << false << ""
                                                                    << "file" << true;
    }
    void createNew() {
        QFETCH(bool, createNew);
        QFETCH(QString, atStart);
        QFETCH(QString, atFinalStep);
        QFETCH(bool, written);
#ifdef _WIN32
        if (atStart == "link" || atFinalStep == "link") QSKIP("symbolic links");
#endif
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.rdz");
        const auto place = [&](const QString& what) {
            if (what == "file") {
                QVERIFY(WriteBytes(path, "theirs"));
            } else if (what == "link") {
                QVERIFY(WriteBytes(dir.filePath("elsewhere.rdz"), "theirs"));
                QVERIFY(QFile::link("elsewhere.rdz", path));
            }
        };
        place(atStart);
        int finalSteps = 0;
        const auto failure = FailureOf([&] {
            WriteDocumentFile(path, "new", createNew ? WriteMode::CreateNew : WriteMode::Replace,
                              [&](WriteStep step) {
                                  if (step != WriteStep::FinalStep) return;
                                  ++finalSteps;
                                  place(atFinalStep);
                              });
        });
        const bool link = atStart == "link" || atFinalStep == "link";
        QCOMPARE(Entries(dir.path()),
                 link ? (QStringList{"doc.rdz", "elsewhere.rdz"}) : QStringList{"doc.rdz"});
        if (written) {
            QVERIFY2(!failure, failure ? qPrintable(failure->message()) : "");
            QCOMPARE(ReadBytes(path), std::string("new"));
        } else {
            QVERIFY(failure);
            QCOMPARE(failure->kind(), HalvixError::Kind::CannotCreate);
            QCOMPARE(failure->message(),
                     QStringLiteral("Cannot create file \"%1\". The file already exists").arg(Native(path)));
            QCOMPARE(ReadBytes(path), std::string("theirs"));
            QCOMPARE(QFileInfo(path).isSymbolicLink(), link);
            // A name taken at the start is refused before anything is written.
            QCOMPARE(finalSteps, atStart.isEmpty() ? 1 : 0);
        }
    }

    // The last step of CreateNew, both ways: the system's rename that never replaces, and the link
    // and unlink it falls back on.
    void moveWithoutReplacing_data() {
        QTest::addColumn<bool>("linkThenUnlink");
        QTest::addColumn<QString>("atTarget");  // what has the target name before the move
        QTest::addColumn<bool>("sourceExists");
        QTest::addColumn<int>("result");
        for (const bool link : {false, true}) {
            const char* way = link ? "link, unlink" : "best way";
            QTest::addRow("%s: free name", way) << link << "" << true << int(MoveResult::Moved);
            QTest::addRow("%s: a file has the name", way)
                << link << "file" << true << int(MoveResult::NameTaken);
            QTest::addRow("%s: nothing to move", way) << link << "" << false << int(MoveResult::Failed);
        }
    }
    void moveWithoutReplacing() {
        QFETCH(bool, linkThenUnlink);
        QFETCH(QString, atTarget);
        QFETCH(bool, sourceExists);
        QFETCH(int, result);
        QTemporaryDir dir;
        const QString from = dir.filePath("new.tmp");
        const QString to = dir.filePath("doc.rdz");
        if (sourceExists) QVERIFY(WriteBytes(from, "moving"));
        if (atTarget == "file") QVERIFY(WriteBytes(to, "staying"));
        QString reason;
        QCOMPARE(int(MoveWithoutReplacing(
                     from, to, &reason, linkThenUnlink ? NoReplaceWay::LinkThenUnlink : NoReplaceWay::Best)),
                 result);
        switch (MoveResult(result)) {
            case MoveResult::Moved:
                QCOMPARE(ReadBytes(to), std::string("moving"));
                QCOMPARE(Entries(dir.path()), QStringList{"doc.rdz"});
#ifndef _WIN32
                QCOMPARE(StatOf(to).st_nlink, nlink_t(1));
#endif
                break;
            case MoveResult::NameTaken:
                QCOMPARE(ReadBytes(to), std::string("staying"));
                QCOMPARE(ReadBytes(from), std::string("moving"));
                break;
            case MoveResult::Failed:
                QVERIFY2(!reason.isEmpty(), "no reason given");
                QVERIFY(!QFileInfo::exists(to));
                break;
        }
    }

    // A document whose name is as long as names may be still gets files of the writer's own beside it.
    void longestNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("255 ASCII characters") << QString(251, u'a') + ".rdz";
        QTest::newRow("253 bytes of three-byte characters") << QString(83, QChar(0x20AC)) + ".rdz";
    }
    void longestNames() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        for (const bool createNew : {true, false}) {
            const auto failure = FailureOf([&] {
                WriteDocumentFile(path, createNew ? "first" : "second",
                                  createNew ? WriteMode::CreateNew : WriteMode::Replace);
            });
            QVERIFY2(!failure, failure ? qPrintable(failure->message()) : "");
        }
        QCOMPARE(ReadBytes(path), std::string("second"));
        QCOMPARE(Entries(dir.path()), QStringList{name});
    }

    // Root saving somebody else's document leaves it theirs.
    void replacingKeepsOwnerAndGroup() {
#ifdef _WIN32
        QSKIP("POSIX owners");
#else
        if (::geteuid() != 0) QSKIP("only root may give a file away");
        QTemporaryDir dir;
        const QString path = dir.filePath("theirs.rdz");
        QVERIFY(WriteBytes(path, "old"));
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

        WriteDocumentFile(path, "new");
        const struct stat info = StatOf(path);
        QCOMPARE(info.st_uid, uid_t(65534));
        QCOMPARE(info.st_gid, gid_t(65534));
        QCOMPARE(info.st_mode & 07777, mode_t(0640));
        QCOMPARE(ReadBytes(path), std::string("new"));
#endif
    }

    // An ordinary user cannot give the new file the old owner, but keeps the group when they belong to it.
    void ordinaryUserKeepsTheGroup() {
#ifdef _WIN32
        QSKIP("POSIX owners");
#else
        if (::geteuid() != 0) QSKIP("the test makes a user of group 100 out of root");
        QTemporaryDir dir;
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
        const QString path = dir.filePath("shared.rdz");
        QVERIFY(WriteBytes(path, "old"));
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 1234, 100), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0664), 0);

        std::vector<gid_t> groups(static_cast<std::size_t>(::getgroups(0, nullptr)));
        groups.resize(static_cast<std::size_t>(::getgroups(static_cast<int>(groups.size()), groups.data())));
        const gid_t member[] = {100};
        if (::setgroups(1, member) != 0) QSKIP("cannot change the supplementary groups here");
        std::optional<HalvixError> failure;
        {
            AsOrdinaryUser user;
            failure = FailureOf([&] { WriteDocumentFile(path, "new"); });
        }
        QCOMPARE(::setgroups(groups.size(), groups.data()), 0);
        QVERIFY2(!failure, failure ? qPrintable(failure->message()) : "");
        const struct stat info = StatOf(path);
        QCOMPARE(info.st_uid, uid_t(65534));
        QCOMPARE(info.st_gid, gid_t(100));
        QCOMPARE(info.st_mode & 07777, mode_t(0664));
        QCOMPARE(ReadBytes(path), std::string("new"));
#endif
    }

    // A document with a second name is written in place, so that both names show the new bytes.
    void hardLinksKept_data() {
        QTest::addColumn<QString>("savedAs");
        QTest::newRow("through the first name") << "a.rdz";
        QTest::newRow("through the second name") << "b.rdz";
    }
    void hardLinksKept() {
        QFETCH(QString, savedAs);
        QTemporaryDir dir;
        QVERIFY(WriteBytes(dir.filePath("a.rdz"), "the old document, longer than the new"));
        QVERIFY(HardLink(dir.filePath("a.rdz"), dir.filePath("b.rdz")));
        const Identity before = IdentityOf(dir.filePath("a.rdz"));
        QCOMPARE(before.names, quint64(2));

        WriteDocumentFile(dir.filePath(savedAs), "new");
        for (const char* name : {"a.rdz", "b.rdz"}) {
            QCOMPARE(ReadBytes(dir.filePath(name)), std::string("new"));
            QCOMPARE(IdentityOf(dir.filePath(name)).file, before.file);
            QCOMPARE(IdentityOf(dir.filePath(name)).names, quint64(2));
        }
        QCOMPARE(Entries(dir.path()), (QStringList{"a.rdz", "b.rdz"}));
    }

    // A write in place that fails part way puts the old bytes back under both names.
    void hardLinksFailedWriteKeepsOldBytes_data() {
        QTest::addColumn<int>("limit");
        QTest::newRow("nothing may be written") << 0;
        QTest::newRow("less than the old document") << 100;
        QTest::newRow("the old document, not the new") << 4096;
        QTest::newRow("half the new document") << int(BigBytes().size() / 2);
        QTest::newRow("one byte short") << int(BigBytes().size() - 1);
    }
    void hardLinksFailedWriteKeepsOldBytes() {
#ifdef _WIN32
        QSKIP("hard links and resource limits");
#else
        QFETCH(int, limit);
        QTemporaryDir dir;
        const std::string old(1000, 'o');
        QVERIFY(WriteBytes(dir.filePath("a.rdz"), old));
        QVERIFY(HardLink(dir.filePath("a.rdz"), dir.filePath("b.rdz")));
        const ino_t inode = StatOf(dir.filePath("a.rdz")).st_ino;
        std::optional<HalvixError> failure;
        {
            FileSizeLimit limited(static_cast<rlim_t>(limit));
            QVERIFY(limited.ok());
            failure = FailureOf([&] { WriteDocumentFile(dir.filePath("a.rdz"), BigBytes()); });
        }
        QVERIFY(failure);
        QCOMPARE(failure->kind(), HalvixError::Kind::WriteFailed);
        QCOMPARE(failure->message(),
                 QStringLiteral("Cannot write file \"%1\". File too large. The previous file is unchanged")
                     .arg(Native(dir.filePath("a.rdz"))));
        for (const char* name : {"a.rdz", "b.rdz"}) {
            QCOMPARE(ReadBytes(dir.filePath(name)), old);
            QCOMPARE(StatOf(dir.filePath(name)).st_ino, inode);
        }
        QCOMPARE(Entries(dir.path()), (QStringList{"a.rdz", "b.rdz"}));
#endif
    }

    // A folder the author may not write, holding a document they may: the document is written in
    // place (no temporary file can be made beside it), and the old bytes come back when that fails.
    void writableFileInReadOnlyFolder_data() {
        QTest::addColumn<int>("limit");  // -1: no limit
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << -1 << true;
        QTest::newRow("nothing may be written") << 0 << false;
        QTest::newRow("half the new document") << int(BigBytes().size() / 2) << false;
    }
    void writableFileInReadOnlyFolder() {
#ifdef _WIN32
        QSKIP("POSIX permissions");
#else
        QFETCH(int, limit);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        const QString path = dir.filePath("mine.rdz");
        const std::string old(700, 'o');
        QVERIFY(WriteBytes(path, old));
        if (::geteuid() == 0) QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
        const ino_t inode = StatOf(path).st_ino;

        std::optional<HalvixError> failure;
        {
            std::optional<FileSizeLimit> limited;
            if (limit >= 0) limited.emplace(static_cast<rlim_t>(limit));
            AsOrdinaryUser user;
            failure = FailureOf([&] { WriteDocumentFile(path, BigBytes()); });
        }
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        if (saved) {
            QVERIFY2(!failure, failure ? qPrintable(failure->message()) : "");
            QVERIFY(ReadBytes(path) == BigBytes());
        } else {
            QVERIFY(failure);
            QCOMPARE(failure->kind(), HalvixError::Kind::WriteFailed);
            QCOMPARE(
                failure->message(),
                QStringLiteral("Cannot write file \"%1\". File too large. The previous file is unchanged")
                    .arg(Native(path)));
            QCOMPARE(ReadBytes(path), old);
        }
        QCOMPARE(StatOf(path).st_ino, inode);
        QCOMPARE(StatOf(path).st_mode & 07777, mode_t(0644));
        QCOMPARE(Entries(dir.path()), QStringList{"mine.rdz"});
#endif
    }

    // When the old bytes cannot be put back either, the author is told so; a backup is kept and named.
    void inPlaceWriteThatCannotBePutBack_data() {
        QTest::addColumn<bool>("hardLinks");  // else a writable file in a read-only folder
        QTest::newRow("hard links, backup beside") << true;
        QTest::newRow("read-only folder, old bytes in memory") << false;
    }
    void inPlaceWriteThatCannotBePutBack() {
#ifdef _WIN32
        QSKIP("hard links, POSIX permissions and resource limits");
#else
        QFETCH(bool, hardLinks);
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.rdz");
        const std::string old(1000, 'o');
        QVERIFY(WriteBytes(path, old));
        if (hardLinks) {
            QVERIFY(HardLink(path, dir.filePath("b.rdz")));
        } else {
            if (::geteuid() == 0) QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
            QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
        }

        // The new bytes stop after 300, and then not even the old ones can be written again.
        std::optional<FileSizeLimit> limited;
        std::optional<HalvixError> failure;
        {
            std::optional<AsOrdinaryUser> user;
            if (!hardLinks) user.emplace();
            failure = FailureOf([&] {
                WriteDocumentFile(path, BigBytes(), WriteMode::Replace, [&](WriteStep step) {
                    if (step != WriteStep::FinalStep && step != WriteStep::PuttingBack) return;
                    limited.reset();
                    limited.emplace(step == WriteStep::FinalStep ? 300 : 0);
                });
            });
            limited.reset();
        }
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        QVERIFY(failure);
        QCOMPARE(failure->kind(), HalvixError::Kind::WriteFailed);
        const QString lost = QStringLiteral(
                                 "Cannot write file \"%1\". File too large. The previous file could not be "
                                 "put back")
                                 .arg(Native(path));
        QVERIFY(ReadBytes(path) != old);
        if (hardLinks) {
            const QStringList kept = Entries(dir.path()).filter(QRegularExpression("^doc\\.rdz\\.old-"));
            QCOMPARE(kept.size(), 1);
            QCOMPARE(failure->message(),
                     lost + QStringLiteral("; it is kept as \"%1\"").arg(Native(dir.filePath(kept[0]))));
            QCOMPARE(ReadBytes(dir.filePath(kept[0])), old);
            QCOMPARE(Entries(dir.path()), (QStringList{"b.rdz", "doc.rdz", kept[0]}));
        } else {
            QCOMPARE(failure->message(), lost);
            QCOMPARE(Entries(dir.path()), QStringList{"doc.rdz"});
        }
#endif
    }

    // --- A request to end the program mid-write ------------------------------------------------

    // SIGINT, SIGTERM, SIGHUP or SIGQUIT at each step of each kind of write: before the point of no
    // return the write gives up and the document stays as it was, after it the write completes; either
    // way no file of the writer's own remains, and the program then ends by the very signal.
    void signalMidWrite_data() {
        QTest::addColumn<int>("setup");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("document");  // "old", "new" or "none" afterwards
#ifndef _WIN32
        struct Case {
            const char* name;
            Setup setup;
            WriteStep step;
            const char* document;
        };
        const Case cases[] = {
            {"replace, writing the new file", Setup::Replace, WriteStep::WritingNewFile, "old"},
            {"replace, at the final step", Setup::Replace, WriteStep::FinalStep, "new"},
            {"new document, writing the new file", Setup::CreateNew, WriteStep::WritingNewFile, "none"},
            {"new document, at the final step", Setup::CreateNew, WriteStep::FinalStep, "new"},
            {"hard links, writing the backup", Setup::HardLinks, WriteStep::WritingBackup, "old"},
            {"hard links, at the final step", Setup::HardLinks, WriteStep::FinalStep, "new"},
            {"hard links, writing in place", Setup::HardLinks, WriteStep::WritingInPlace, "new"},
            {"read-only folder, at the final step", Setup::ReadOnlyFolder, WriteStep::FinalStep, "new"},
            {"read-only folder, writing in place", Setup::ReadOnlyFolder, WriteStep::WritingInPlace, "new"},
        };
        for (const Case& c : cases) {
            for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
                QTest::addRow("%s, signal %d", c.name, signal)
                    << int(c.setup) << int(c.step) << signal << QString::fromLatin1(c.document);
        }
#endif
    }
    void signalMidWrite() {
#ifdef _WIN32
        QSKIP("POSIX signals (the console's events: requestToEndAsTheWriterSeesIt)");
#else
        QFETCH(int, setup);
        QFETCH(int, step);
        QFETCH(int, signal);
        QFETCH(QString, document);
        QTemporaryDir dir;
        const std::string old(5000, 'o');
        const QString path = SetUpDocument(dir, Setup(setup), old);
        const int status = InChild([&] {
            std::optional<AsOrdinaryUser> user;
            if (Setup(setup) == Setup::ReadOnlyFolder) user.emplace();
            bool sent = false;
            WriteDocumentFile(path, NewBytes(),
                              Setup(setup) == Setup::CreateNew ? WriteMode::CreateNew : WriteMode::Replace,
                              [&](WriteStep at) {
                                  if (at != WriteStep(step) || sent) return;
                                  sent = true;
                                  ::kill(::getpid(), signal);
                              });
            return sent ? 0 : 1;  // the write returned: the signal did not end the program
        });
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        QCOMPARE(status, 128 + signal);
        if (document == "none")
            QVERIFY(!QFileInfo::exists(path));
        else
            QVERIFY(ReadBytes(path) == (document == "new" ? NewBytes() : old));
        if (Setup(setup) == Setup::HardLinks) QVERIFY(ReadBytes(dir.filePath("link.rdz")) == ReadBytes(path));
        QCOMPARE(Entries(dir.path()), FinalEntries(Setup(setup), document != "none"));
#endif
    }

    // Where someone else handles the signal (the window, which takes it into its event loop and acts
    // after the save returns), or it is ignored (nohup), the writer leaves that as it is: the write
    // completes, the handler sees the signal, and the program lives on.
    void signalHandledByOthersMidWrite_data() {
        QTest::addColumn<int>("setup");
        QTest::addColumn<bool>("ignored");
        QTest::newRow("replace, own handler") << int(Setup::Replace) << false;
        QTest::newRow("hard links, own handler") << int(Setup::HardLinks) << false;
        QTest::newRow("replace, ignored") << int(Setup::Replace) << true;
    }
    void signalHandledByOthersMidWrite() {
#ifdef _WIN32
        QSKIP("POSIX signals");
#else
        QFETCH(int, setup);
        QFETCH(bool, ignored);
        QTemporaryDir dir;
        const QString path = SetUpDocument(dir, Setup(setup), "old");
        const int status = InChild([&] {
            struct sigaction own {};
            own.sa_handler = ignored ? SIG_IGN : OwnHandler;
            sigemptyset(&own.sa_mask);
            own.sa_flags = SA_RESTART;
            for (const int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &own, nullptr);
            WriteDocumentFile(path, NewBytes(), WriteMode::Replace, [&](WriteStep at) {
                if (at == WriteStep::WritingNewFile || at == WriteStep::WritingBackup)
                    ::kill(::getpid(), SIGTERM);
            });
            struct sigaction after {};
            ::sigaction(SIGTERM, nullptr, &after);
            if (after.sa_handler != own.sa_handler) return 2;  // the writer left someone else's handler
            return ignored || seenByOwnHandler == SIGTERM ? 0 : 3;
        });
        QCOMPARE(status, 0);
        QVERIFY(ReadBytes(path) == NewBytes());
        QCOMPARE(Entries(dir.path()), FinalEntries(Setup(setup), true));
#endif
    }

    // What the writer does with a request to end, seen from inside (a test's own ending instead of the
    // program's end): on POSIX a signal, on Windows a console event (Ctrl+C, Ctrl+Break).
    void requestToEndAsTheWriterSeesIt() {
        static int ended = -1;
        const auto previous = TerminationHold::setEnding([](int request) { ended = request; });
        QTemporaryDir dir;
        const QString path = SetUpDocument(dir, Setup::Replace, "old");
#ifdef _WIN32
        const int request = CTRL_BREAK_EVENT;
        const auto send = [] { QVERIFY(TerminationHold::takeConsoleEvent(CTRL_BREAK_EVENT)); };
#else
        const int request = SIGINT;
        const auto send = [] { ::raise(SIGINT); };
        // As a program starts: the test framework catches SIGINT for its reports.
        struct sigaction framework {};
        ::sigaction(SIGINT, nullptr, &framework);
        ::signal(SIGINT, SIG_DFL);
#endif
        const auto failure = FailureOf([&] {
            WriteDocumentFile(path, NewBytes(), WriteMode::Replace, [&](WriteStep at) {
                if (at == WriteStep::WritingNewFile) send();
            });
        });
        TerminationHold::setEnding(previous);
        QCOMPARE(ended, request);
        QVERIFY(failure);
        QCOMPARE(failure->kind(), HalvixError::Kind::WriteFailed);
        QCOMPARE(failure->message(),
                 QStringLiteral("Cannot write file \"%1\". The program was told to end. The previous file is "
                                "unchanged")
                     .arg(Native(path)));
        QCOMPARE(ReadBytes(path), std::string("old"));
        QCOMPARE(Entries(dir.path()), QStringList{"doc.rdz"});
        QVERIFY(!TerminationHold::requested());
#ifndef _WIN32
        // The default is back: the signal would end the program again.
        struct sigaction now {};
        ::sigaction(SIGINT, nullptr, &now);
        QVERIFY(now.sa_handler == SIG_DFL);
        ::sigaction(SIGINT, &framework, nullptr);
#endif
    }

    // --- Files killed saves left ------------------------------------------------------------------

    // A save removes the temporary files that earlier saves of the same document left when they were
    // killed outright: only those of its own naming, and none that a running save has in use. A
    // backup of a killed write in place stays, and is found.
    void filesLeftByKilledSaves_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("replacing the document") << true;
        QTest::newRow("a new document") << false;
    }
    void filesLeftByKilledSaves() {
        QFETCH(bool, existing);
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.rdz");
        if (existing) QVERIFY(WriteBytes(path, "old"));
        const QStringList left{"doc.rdz.new-a8Zq3k", "doc.rdz.new-000000"};
        const QStringList kept{"doc.rdz.new-a8Zq3kk",  "doc.rdz.new-a8Zq3",    "doc.rdz.new-a8_q3k",
                               "doc.rdz.newer-a8Zq3k", "other.rdz.new-a8Zq3k", "doc.rdz.old-b7Yp2j"};
        for (const QString& name : left + kept) QVERIFY(WriteBytes(dir.filePath(name), "left"));
        // A save running now: its files are in use.
        PlatformFile running;
        QVERIFY(running.createNew(dir.filePath("doc.rdz.new-Runnin"), true, nullptr));
        QVERIFY(running.claim(nullptr));
        PlatformFile runningBackup;
        QVERIFY(runningBackup.createNew(dir.filePath("doc.rdz.old-c6Xo1i"), true, nullptr));
        QVERIFY(runningBackup.claim(nullptr));

        QCOMPARE(LeftBackups(path), QStringList{dir.filePath("doc.rdz.old-b7Yp2j")});
        WriteDocumentFile(path, "new", existing ? WriteMode::Replace : WriteMode::CreateNew);
        QCOMPARE(ReadBytes(path), std::string("new"));
        QStringList expected = kept;
        expected << "doc.rdz"
                 << "doc.rdz.new-Runnin"
                 << "doc.rdz.old-c6Xo1i";
        expected.sort();
        QCOMPARE(Entries(dir.path()), expected);
        // The backup is still there and still found; the running write's is not among them.
        QCOMPARE(LeftBackups(path), QStringList{dir.filePath("doc.rdz.old-b7Yp2j")});
        running.close();
        runningBackup.close();
        QCOMPARE(LeftBackups(path).size(), 2);
    }

    // A name the system cannot take is refused with the system's reason, not as a missing folder.
    void namesTooLongForTheSystem_data() {
        QTest::addColumn<QString>("name");  // under the test's folder
        QTest::newRow("a name of 300 characters") << QString(296, u'n') + ".rdz";
        QString deep;
        for (int i = 0; i < 20; ++i) deep += QString(250, QChar(u'a' + i)) + u'/';
        QTest::newRow("a path of more than 4096 bytes") << deep + "doc.rdz";
    }
    void namesTooLongForTheSystem() {
#ifdef _WIN32
        QSKIP("the system's words differ on Windows");
#else
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const auto failure = FailureOf([&] { WriteDocumentFile(path, "new"); });
        QVERIFY(failure);
        QCOMPARE(failure->kind(), HalvixError::Kind::CannotCreate);
        QCOMPARE(failure->message(),
                 QStringLiteral("Cannot create file \"%1\". File name too long").arg(Native(path)));
        QCOMPARE(Entries(dir.path()), QStringList{});
#endif
    }

    // The system's reason reaches the author, and "unchanged" is said only of a file that was there.
    void failureSaysWhy_data() {
        QTest::addColumn<bool>("fullDisk");  // else the file size limit
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk, new file") << true << false << "No space left on device";
        QTest::newRow("full disk, existing file") << true << true << "No space left on device";
        QTest::newRow("size limit, new file") << false << false << "File too large";
        QTest::newRow("size limit, existing file") << false << true << "File too large";
    }
    void failureSaysWhy() {
#ifdef _WIN32
        QSKIP("POSIX resource limits and mounts");
#else
        QFETCH(bool, fullDisk);
        QFETCH(bool, existing);
        QFETCH(QString, reason);
        QTemporaryDir plain;
        SmallFileSystem small;
        if (fullDisk && !small.mounted()) QSKIP("cannot mount a small file system here (needs root)");
        const QString folder = fullDisk ? small.path() : plain.path();
        const QString path = folder + "/doc.rdz";
        if (existing) QVERIFY(WriteBytes(path, "old"));

        std::optional<HalvixError> failure;
        {
            FileSizeLimit limited(fullDisk ? RLIM_INFINITY : 4096);
            failure = FailureOf([&] { WriteDocumentFile(path, BigBytes()); });
        }
        QVERIFY(failure);
        QCOMPARE(failure->kind(), HalvixError::Kind::WriteFailed);
        QCOMPARE(failure->message(),
                 QStringLiteral("Cannot write file \"%1\". %2%3")
                     .arg(Native(path), reason,
                          existing ? QStringLiteral(". The previous file is unchanged") : QString()));
        QCOMPARE(Entries(folder), existing ? QStringList{"doc.rdz"} : QStringList{});
        if (existing) QCOMPARE(ReadBytes(path), std::string("old"));
#endif
    }
};

QTEST_APPLESS_MAIN(TestSafeWrite)
#include "test_safewrite.moc"
