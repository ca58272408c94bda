// SPDX-License-Identifier: GPL-3.0-or-later
// halvix-doc as an unkind world runs it: told to end in the middle of a save, or killed there; handed
// names that are not UTF-8, a password through a pipe, inputs of hostile shapes under little memory;
// run many times at once on one document.
#include <QDir>
#include <QThread>

#include "halvixdocrun.h"

#ifndef _WIN32
#include <dirent.h>
#include <grp.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderSanitizers = true;
#else
constexpr bool kUnderSanitizers = false;
#endif

// Every name in `dir`, sorted, as bytes (UTF-8 on Windows, where names are UTF-16).
[[maybe_unused]] QList<QByteArray> RawEntries(const QString& dir) {
    QList<QByteArray> names;
#ifndef _WIN32
    const QByteArray path = QFile::encodeName(dir);
    if (DIR* d = ::opendir(path.constData())) {
        while (const dirent* e = ::readdir(d)) {
            const QByteArray name(e->d_name);
            if (name != "." && name != "..") names.append(name);
        }
        ::closedir(d);
    }
#else
    const auto filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& name : QDir(dir).entryList(filter)) names.append(name.toUtf8());
#endif
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

class TestHalvixDocSafety : public QObject, protected ToolFolder {
    Q_OBJECT

#ifndef _WIN32
    // A folder anyone may enter, for a tool that runs as another user.
    QString openFolder(const QString& name) {
        const QString folder = path(name);
        QDir().mkpath(folder);
        ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        return folder;
    }
    static void writeIn(const QString& file, const QByteArray& bytes) {
        WriteBytes(file, bytes.toStdString());
        ::chmod(QFile::encodeName(file).constData(), 0644);
    }
#endif

    // Riddles enough that their document takes many pieces of a write.
    static QByteArray ManyRiddles(int rows) {
        QByteArray csv("riddle,clue\n");
        for (int i = 0; i < rows; ++i)
            csv += "r" + QByteArray::number(i) + ",the clue of riddle " + QByteArray::number(i) + "\n";
        return csv;
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // --- Told to end in the middle of a save -----------------------------------------------------

    // The tool is held inside the write of one of its files, half of it written, and sent the signal
    // there. A save in place completes; an ordinary save gives up, and its temporary file goes; either
    // way the document is whole (old or new, never cut) and nothing of the writer's own is left.
    void signalMidWrite_data() {
        QTest::addColumn<QString>("setup");     // replace, new, hard links, read-only folder
        QTest::addColumn<QString>("held");      // what the write is held in: ".new-", ".old-", "/doc.rdz"
        QTest::addColumn<QString>("document");  // old, new, none
        QTest::addColumn<int>("signal");
#ifndef _WIN32
        struct Case {
            const char* name;
            const char* setup;
            const char* held;
            const char* document;
        };
        const Case cases[] = {
            {"replacing, the new file", "replace", ".new-", "old"},
            {"a new document, its file", "new", ".new-", "none"},
            {"hard links, the backup", "hard links", ".old-", "old"},
            {"hard links, the document itself", "hard links", "/doc.rdz", "new"},
            {"read-only folder, the document itself", "read-only folder", "/doc.rdz", "new"},
        };
        for (const Case& c : cases)
            for (const int signal : {SIGINT, SIGTERM, SIGHUP})
                QTest::addRow("%s, signal %d", c.name, signal) << c.setup << c.held << c.document << signal;
#endif
    }
    void signalMidWrite() {
#ifndef HALVIX_STOP_WRITING
        QSKIP("holding the tool inside a write needs Linux");
#else
        QFETCH(QString, setup);
        QFETCH(QString, held);
        QFETCH(QString, document);
        QFETCH(int, signal);
        const QString folder = openFolder(QStringLiteral("signal-%1").arg(QTest::currentDataTag()));
        const QString doc = folder + "/doc.rdz";
        const QString expectedNew = folder + "/expected.rdz";
        const QString pw = folder + "/pw.txt";
        const QString input = folder + "/in.csv";
        writeIn(pw, "sesame\n");
        writeIn(input, ManyRiddles(3000));
        writeIn(doc + ".csv", "riddle,clue\nold,the old one\n");
        QCOMPARE(RunTool({"create", expectedNew, "--from", input, "--password-file", pw}).status, 0);
        const bool asOther = setup == "read-only folder" && ::geteuid() == 0;
        if (setup != "new") {
            QCOMPARE(RunTool({"create", doc, "--from", doc + ".csv", "--password-file", pw}).status, 0);
            ::chmod(QFile::encodeName(doc).constData(), 0644);
            if (asOther) QCOMPARE(::chown(QFile::encodeName(doc).constData(), 65534, 65534), 0);
        }
        const std::string old = ReadBytes(doc);
        if (setup == "hard links")
            QCOMPARE(::link(QFile::encodeName(doc).constData(),
                            QFile::encodeName(folder + "/link.rdz").constData()),
                     0);
        QList<QByteArray> before = RawEntries(folder);
        if (setup == "read-only folder") QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);

        RawRun run({"create", QFile::encodeName(doc), "--from", QFile::encodeName(input), "--password-file",
                    QFile::encodeName(pw), "--force"},
                   {"LD_PRELOAD=" HALVIX_STOP_WRITING, "HALVIX_TEST_STOP_WRITING=" + held.toUtf8(),
                    "ASAN_OPTIONS=verify_asan_link_order=0"},
                   {}, [asOther] {
                       if (asOther) {
                           (void)!::setgroups(0, nullptr);
                           (void)!::setgid(65534);
                           (void)!::setuid(65534);
                       }
                   });
        const bool stopped = run.waitStopped();
        if (stopped) {
            run.send(signal);
            run.send(SIGCONT);
        }
        const int status = run.finish();
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        QVERIFY2(stopped, run.err.constData());
        QCOMPARE(status, 128 + signal);
        if (document == "none") {
            QVERIFY(!QFileInfo::exists(doc));
            before.removeAll("doc.rdz");
        } else {
            QVERIFY(ReadBytes(doc) == (document == "new" ? ReadBytes(expectedNew) : old));
            if (!before.contains("doc.rdz")) before.append("doc.rdz");
            std::sort(before.begin(), before.end());
        }
        if (setup == "hard links") QVERIFY(ReadBytes(folder + "/link.rdz") == ReadBytes(doc));
        QCOMPARE(RawEntries(folder), before);
#endif
    }

    // Killed outright in the middle of a save (SIGKILL, or the machine stopping), the tool cannot clean
    // up: the next save of the document removes the temporary file it left, and a backup of a write in
    // place stays where it is, named by every run that names the document.
    void killedMidWrite_data() {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("an ordinary save") << false;
        QTest::newRow("a save in place") << true;
    }
    void killedMidWrite() {
#ifndef HALVIX_STOP_WRITING
        QSKIP("holding the tool inside a write needs Linux");
#else
        QFETCH(bool, inPlace);
        const QString folder = openFolder(QStringLiteral("killed-%1").arg(inPlace));
        const QString doc = folder + "/doc.rdz";
        const QString pw = folder + "/pw.txt";
        writeIn(pw, "sesame\n");
        writeIn(folder + "/small.csv", "riddle,clue\nsmall,one\n");
        writeIn(folder + "/big.csv", ManyRiddles(3000));
        QCOMPARE(RunTool({"create", doc, "--from", folder + "/small.csv", "--password-file", pw}).status, 0);
        const std::string old = ReadBytes(doc);
        if (inPlace)
            QCOMPARE(::link(QFile::encodeName(doc).constData(),
                            QFile::encodeName(folder + "/other.rdz").constData()),
                     0);

        {
            RawRun run({"create", QFile::encodeName(doc), "--from", QFile::encodeName(folder + "/big.csv"),
                        "--password-file", QFile::encodeName(pw), "--force"},
                       {"LD_PRELOAD=" HALVIX_STOP_WRITING,
                        inPlace ? QByteArray("HALVIX_TEST_STOP_WRITING=/doc.rdz")
                                : QByteArray("HALVIX_TEST_STOP_WRITING=.new-"),
                        "ASAN_OPTIONS=verify_asan_link_order=0"});
            QVERIFY(run.waitStopped());
            run.send(SIGKILL);
            QCOMPARE(run.finish(), 128 + SIGKILL);
        }
        const QStringList left =
            QDir(folder).entryList({inPlace ? "doc.rdz.old-*" : "doc.rdz.new-*"}, QDir::Files);
        QCOMPARE(left.size(), 1);
        const QString leftFile = folder + "/" + left.front();

        if (inPlace) {
            // The backup holds the document as it was; every run that names the document says where.
            QVERIFY(ReadBytes(leftFile) == old);
            const Result checked = RunTool({"check", doc, "--password-file", pw});
            QVERIFY2(
                checked.err.contains(QStringLiteral("halvix-doc: a save of %1 was cut short; the document as "
                                                    "it was before that save is kept in \"%2\"")
                                         .arg(doc, leftFile)
                                         .toUtf8()),
                checked.err.constData());
        }
        QCOMPARE(RunTool({"create", doc, "--from", folder + "/small.csv", "--password-file", pw, "--force"})
                     .status,
                 0);
        QVERIFY(ReadBytes(doc) == old);
        // The temporary file went; a backup stays until the author deals with it.
        QCOMPARE(QFileInfo::exists(leftFile), inPlace);
#endif
    }

    // --- Names -------------------------------------------------------------------------------------

    // A name that is not UTF-8 reaches the tool as its bytes, and is refused with those bytes shown as a
    // shell writes them: never read, written or replaced as a file of another name (its odd bytes taken
    // for U+FFFD).
    void namesThatAreNotUtf8_data() {
        QTest::addColumn<QList<QByteArray>>("args");  // {d}: the folder
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("create a new document")
            << QList<QByteArray>{"create",     "{d}/R\xe4tsel.rdz", "--from",
                                 "{d}/in.csv", "--password-file",   "{d}/pw.txt"}
            << QByteArray("R\\xE4tsel.rdz");
        QTest::newRow("replace, beside a file of the name with U+FFFD")
            << QList<QByteArray>{"create",          "{d}/notes\xff.rdz", "--from", "{d}/in.csv",
                                 "--password-file", "{d}/pw.txt",        "--force"}
            << QByteArray("notes\\xFF.rdz");
        QTest::newRow("check a document named so")
            << QList<QByteArray>{"check", "{d}/caf\xe9.rdz", "--password-file", "{d}/pw.txt"}
            << QByteArray("caf\\xE9.rdz");
        QTest::newRow("an input named so")
            << QList<QByteArray>{"create",         "{d}/new.rdz",     "--from",
                                 "{d}/in\xe9.csv", "--password-file", "{d}/pw.txt"}
            << QByteArray("in\\xE9.csv");
        QTest::newRow("a password file named so")
            << QList<QByteArray>{"check", "{d}/good.rdz", "--password-file", "{d}/pw\xe9.txt"}
            << QByteArray("pw\\xE9.txt");
        QTest::newRow("the value of --from= named so")
            << QList<QByteArray>{"create", "{d}/new.rdz", "--from={d}/in\xe9.csv", "--password-file",
                                 "{d}/pw.txt"}
            << QByteArray("--from=");
    }
    void namesThatAreNotUtf8() {
#ifdef _WIN32
        QSKIP("Windows names are UTF-16");
#else
        QFETCH(QList<QByteArray>, args);
        QFETCH(QByteArray, shown);
        QTemporaryDir here;
        const QByteArray d = QFile::encodeName(here.path());
        const auto raw = [&](const QByteArray& name) { return d + "/" + name; };
        // QTemporaryDir removes names through QString, which cannot hold these bytes: they go by their bytes.
        struct RemoveByBytes {
            QByteArray folder;
            ~RemoveByBytes() {
                for (const QByteArray& name : RawEntries(QFile::decodeName(folder)))
                    ::unlink((folder + "/" + name).constData());
            }
        } removeByBytes{d};
        WriteBytes(here.filePath("in.csv"), "riddle,clue\nabc,x\n");
        WriteBytes(here.filePath("pw.txt"), "sesame\n");
        // Files whose names are what the odd names would turn into, and the odd names themselves.
        for (const QByteArray& name :
             {QByteArray("notes\xef\xbf\xbd.rdz"), QByteArray("caf\xe9.rdz"), QByteArray("in\xe9.csv"),
              QByteArray("pw\xe9.txt"), QByteArray("caf\xef\xbf\xbd.rdz"), QByteArray("good.rdz")}) {
            const int fd = ::open(raw(name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            QVERIFY(fd >= 0);
            (void)!::write(fd, name.constData(), std::size_t(name.size()));
            ::close(fd);
        }
        const QList<QByteArray> before = RawEntries(here.path());
        std::vector<std::string> contents;
        for (const QByteArray& name : before) contents.push_back(ReadBytes(QFile::decodeName(raw(name))));

        QList<QByteArray> expanded;
        for (QByteArray a : args) expanded.append(a.replace("{d}", d));
        RawRun run(expanded);
        QCOMPARE(run.finish(), 64);
        QVERIFY2(
            run.err.contains("' is not valid UTF-8: halvix-doc takes file names and texts in UTF-8 only"),
            run.err.constData());
        QVERIFY2(run.err.contains(shown), run.err.constData());
        QVERIFY(!HasControlCharacter(run.err));
        QVERIFY(QString::fromUtf8(run.err).toUtf8() == run.err);
        QCOMPARE(RawEntries(here.path()), before);
        for (qsizetype k = 0; k < before.size(); ++k)
            QVERIFY(ReadBytes(QFile::decodeName(raw(before[k]))) == contents[std::size_t(k)]);
#endif
    }

    // A secret typed in the wrong place is not repeated, even when it is not UTF-8.
    void passwordOptionNotUtf8IsNotShown() {
#ifdef _WIN32
        QSKIP("Windows arguments are UTF-16");
#else
        RawRun run({"check", "doc.rdz",
                    "--password=s\xff"
                    "cret"});
        QCOMPARE(run.finish(), 64);
        QVERIFY2(run.err.contains("a password is never taken on the command line"), run.err.constData());
        QVERIFY(!run.err.contains("cret"));
#endif
    }

    // Line breaks in a name are shown as codes like every other control character; a path the system
    // cannot take says so; a path that ends in a separator is named as given.
    void namesInMessages_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");  // {d}: the folder, native; {given}: as the test names it
        QTest::newRow("a line break")
            << "two\nlines.rdz" << 2
            << "halvix-doc: File two<U+000A>lines.rdz is probably not exist or the file is being used\n";

#ifndef _WIN32
        // (Windows' paths lose a separator at their end before the system sees them.)
        QTest::newRow("a separator at the end")
            << "doc.rdz/" << 2
            << "halvix-doc: File {given}/doc.rdz/ is probably not exist or the file is being used\n";
        QTest::newRow("a name too long for the system")
            << QString(296, u'n') + ".rdz" << 2
            << "halvix-doc: Cannot open file \"{d}/" + QString(296, u'n') + ".rdz\". File name too long\n";
#endif
    }
    void namesInMessages() {
        QFETCH(QString, name);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir here;
        const QString pw = here.filePath("pw.txt");
        WriteBytes(pw, "sesame\n");
        WriteBytes(here.filePath("doc.rdz"),
                   SerializeRiddleList(WindowList({AddedRiddle("abc", "x")}, "", {}), "sesame"));
        const Result r = RunTool({"check", here.filePath(name), "--password-file", pw});
        QCOMPARE(r.status, status);
        QCOMPARE(QString::fromUtf8(r.err), QString(message)
                                               .replace("{d}", QDir::toNativeSeparators(here.path()))
                                               .replace("{given}", here.path()));
    }

    // A document whose records do not fill it is told as damaged, under the right password too: not as
    // a wrong password.
    void damagedDocumentIsNoWrongPassword() {
        const QString doc = path("damaged.rdz");
        std::string bytes = SerializeRiddleList(WindowList({AddedRiddle("abc", "x")}, "", {}), "sesame");
        bytes[12] = 1;  // one record: the trailer follows it unread
        WriteBytes(doc, bytes);
        const Result r = RunTool({"check", doc, "--password-file", passwordFile("sesame")});
        QCOMPARE(r.status, 2);
        QCOMPARE(
            r.err,
            QByteArray(
                "halvix-doc: File damaged.rdz goes on after its last record, probably file is corrupted\n"));
    }

    // A disk that fails part of the way through a document: the read stops with the system's reason,
    // wherever it fails, in a small document and in a large one (read on while its records are taken
    // apart), and in one of empty clues (whose riddles are moved down behind its texts as it is read).
    void readFailsPartWay_data() {
        QTest::addColumn<int>("riddles");
        QTest::addColumn<int>("clueLength");
        QTest::addColumn<int>("failAt");
        QTest::newRow("small, in its first record") << 100 << 150 << 40;
        QTest::newRow("small, in its last record") << 100 << 150 << -30;
        QTest::newRow("large, in its first piece") << 20000 << 150 << 100000;
        QTest::newRow("large, half-way") << 20000 << 150 << 1600000;
        QTest::newRow("large, in its last record") << 20000 << 150 << -30;
        QTest::newRow("empty clues, half-way") << 65000 << 0 << 900000;
    }
    void readFailsPartWay() {
#ifndef HALVIX_FAIL_READING
        QSKIP("failing a read needs Linux");
#else
        QFETCH(int, riddles);
        QFETCH(int, clueLength);
        QFETCH(int, failAt);
        const QString doc =
            path(QStringLiteral("failing-%1.rdz").arg(QTest::currentDataTag()).replace(' ', '-'));
        RiddleList list;
        for (int i = 0; i < riddles; ++i)
            list.push_back(AddedRiddle("riddle" + std::to_string(i),
                                       std::string(std::size_t(clueLength), char('a' + i % 26))));
        SaveRiddleList(WindowList(std::move(list), "", {}), doc, "sesame");
        const qint64 size = QFileInfo(doc).size();
        const qint64 limit = failAt < 0 ? size + failAt : failAt;
        QVERIFY(limit > 0 && limit < size);
        const QString pw = passwordFile("sesame");
        QCOMPARE(RunTool({"check", doc, "--password-file", pw}).status, 0);
        const QString name = QFileInfo(doc).fileName();
        const Result r = RunTool({"check", doc, "--password-file", pw}, {}, [&](QProcess& process) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("LD_PRELOAD", HALVIX_FAIL_READING);
            environment.insert("ASAN_OPTIONS", "verify_asan_link_order=0");
            environment.insert("HALVIX_TEST_FAIL_READING", name + "@" + QString::number(limit));
            process.setProcessEnvironment(environment);
        });
        QCOMPARE(r.status, 2);
        QCOMPARE(r.err,
                 "halvix-doc: Cannot read file \"" + QFile::encodeName(doc) + "\". Input/output error\n");
#endif
    }

    // --- Many at once, pipes --------------------------------------------------------------------------

    // Readers share a document: ten checks at once all read it, while another reader has it too.
    void readersAtOnce() {
        const QString doc = path("shared.rdz");
        SaveRiddleList(WindowList({AddedRiddle("abc", "x")}, "", {}), doc, "sesame");
        const QString pw = passwordFile("sesame");
        SharedReadFile reading;
        QString reason;
        QCOMPARE(reading.openForReading(doc, &reason), SharedReadFile::Result::Ok);
        std::vector<std::unique_ptr<QProcess>> runs;
        for (int i = 0; i < 10; ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(QStringLiteral(HALVIXDOC_PATH), {"check", doc, "--password-file", pw});
            runs.push_back(std::move(p));
        }
        for (auto& p : runs) {
            QVERIFY(p->waitForFinished(60000));
            QCOMPARE(p->exitCode(), 0);
            QCOMPARE(p->readAllStandardError(), QByteArray());
        }
    }

    // A password handed over through a pipe (--password-file <(pass show x)): read, its first line
    // only, bounded; whatever writes into the pipe may take its time.
    void passwordThroughAPipe_data() {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("the password") << QByteArray("sesame\n") << 0 << 0 << QString();
        QTest::newRow("written late, with more lines")
            << QByteArray("sesame\nmore\n") << 500 << 0 << QString();
        QTest::newRow("a wrong one") << QByteArray("open up\n") << 0 << 1 << "Password is incorrect";
        QTest::newRow("nothing") << QByteArray() << 0 << 64 << "nothing was written into the pipe";
        QTest::newRow("a line far too long")
            << QByteArray(1 << 20, 'k') << 0 << 64 << "is longer than 65536 bytes";
    }
    void passwordThroughAPipe() {
#ifdef _WIN32
        QSKIP("no /dev/fd");
#else
        QFETCH(QByteArray, written);
        QFETCH(int, delayMs);
        QFETCH(int, status);
        QFETCH(QString, message);
        const QString doc = path("piped.rdz");
        SaveRiddleList(WindowList({AddedRiddle("abc", "x")}, "", {}), doc, "sesame");
        int pipeEnds[2];
        QCOMPARE(::pipe(pipeEnds), 0);
        const int readEnd = pipeEnds[0];
        const int writeEnd = pipeEnds[1];
        RawRun run({"check", QFile::encodeName(doc), "--password-file", "/dev/fd/3"}, {}, {},
                   [readEnd, writeEnd] {
                       ::dup2(readEnd, 3);
                       ::close(readEnd);
                       ::close(writeEnd);
                   });
        ::close(readEnd);
        const pid_t writer = ::fork();
        if (writer == 0) {
            ::usleep(useconds_t(delayMs) * 1000);
            (void)!::write(pipeEnds[1], written.constData(), std::size_t(written.size()));
            ::_exit(0);
        }
        ::close(pipeEnds[1]);
        QCOMPARE(run.finish(), status);
        ::waitpid(writer, nullptr, 0);
        if (!message.isEmpty()) QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
#endif
    }

    // --- Memory -------------------------------------------------------------------------------------

    // Inputs of hostile shapes are read within about three times their size: under a limit that
    // allows that, with room for the program itself, they are refused or taken as they should be.
    void hostileShapesWithinALimit_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("a CSV row of twenty million fields")
            << "riddle,clue\nsun" + QByteArray(20000000, ',') + "\n"
            << "csv" << 64 << "row 1: expected 2 fields (riddle,clue), found 20000001";
        QByteArray json("{\"riddles\": [");
        QByteArray items = QByteArray("\"\", ").repeated(65533) + "\"\"";
        for (int i = 0; i < 150; ++i)
            json += QByteArray(i ? ",\n" : "") + "{\"riddle\": \"r" + QByteArray::number(i) +
                    "\", \"clue\": \"c\", \"extraSubItems\": [" + items + "]}";
        json += "]}";
        QTest::newRow("JSON of forty megabytes of empty strings") << json << "json" << 0 << "Created";
    }
    void hostileShapesWithinALimit() {
#ifdef _WIN32
        QSKIP("POSIX resource limits");
#else
        if (kUnderSanitizers) QSKIP("the sanitizers reserve memory of their own");
        QFETCH(QByteArray, input);
        QFETCH(QString, suffix);
        QFETCH(int, status);
        QFETCH(QString, message);
        const QString from = writeFile("hostile." + suffix, input);
        const QString doc = path("hostile.rdz");
        QFile::remove(doc);
        const rlim_t limit = 48 * 1024 * 1024 + 3 * rlim_t(input.size());
        RawRun run({"create", QFile::encodeName(doc), "--from", QFile::encodeName(from), "--password-file",
                    QFile::encodeName(passwordFile("k"))},
                   {}, {}, [limit] {
                       rlimit data{limit, limit};
                       ::setrlimit(RLIMIT_DATA, &data);
                   });
        QCOMPARE(run.finish(), status);
        QVERIFY2((run.out + run.err).contains(message.toUtf8()), (run.out + run.err).constData());
#endif
    }

    // Running out of memory is a plain failure with the documented status, not a word of C++.
    void outOfMemory() {
#ifdef _WIN32
        QSKIP("POSIX resource limits");
#else
        if (kUnderSanitizers) QSKIP("the sanitizers reserve memory of their own");
        const QString from = writeFile("large.csv", ManyRiddles(1500000));
        RawRun run({"create", QFile::encodeName(path("large.rdz")), "--from", QFile::encodeName(from),
                    "--password-file", QFile::encodeName(passwordFile("k"))},
                   {}, {}, [] {
                       rlimit data{32 * 1024 * 1024, 32 * 1024 * 1024};
                       ::setrlimit(RLIMIT_DATA, &data);
                   });
        QCOMPARE(run.finish(), 2);
        QCOMPARE(run.err, QByteArray("halvix-doc: there is not enough memory to finish this\n"));
        QVERIFY(!QFileInfo::exists(path("large.rdz")));
#endif
    }
};

QTEST_GUILESS_MAIN(TestHalvixDocSafety)
#include "test_halvixdoc_safety.moc"
