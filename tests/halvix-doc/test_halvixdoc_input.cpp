// SPDX-License-Identifier: GPL-3.0-or-later
// halvix-doc as a user runs it: where passwords come from, the files it takes in, and what reaches the
// terminal.
#include <QElapsedTimer>

#include "halvixdocrun.h"

class TestHalvixDocInput : public QObject, protected ToolFolder {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // --- Passwords --------------------------------------------------------------------------------

    void passwordSources_data() {
        QTest::addColumn<bool>("fromStdin");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("status");
        // The document is saved under the password with the accented letter as one code-page byte,
        // while these rows give it in UTF-8, so status 0 here means the tool turned the UTF-8 text
        // into the same bytes before comparing.
        QTest::newRow("file, LF") << false << Utf8("s\xc3\xa9same\n") << 0;
        QTest::newRow("file, CR LF") << false << Utf8("s\xc3\xa9same\r\n") << 0;
        QTest::newRow("file, no line break") << false << Utf8("s\xc3\xa9same") << 0;
        // Only the first line is the password; the text on the second line is neither appended nor
        // read as a second try.
        QTest::newRow("file, only the first line counts") << false << Utf8("s\xc3\xa9same\nother\n") << 0;
        // A leading UTF-8 byte-order mark is dropped, so the password still starts with its first
        // letter.
        QTest::newRow("file, byte-order mark") << false << Utf8("\xef\xbb\xbfs\xc3\xa9same\n") << 0;
        // Line breaks are stripped but a trailing blank is not, so the password read is one
        // character longer and fails as a wrong password, status 1.
        QTest::newRow("file, trailing blank is part of it") << false << Utf8("s\xc3\xa9same \n") << 1;
        QTest::newRow("stdin, LF") << true << Utf8("s\xc3\xa9same\n") << 0;
        // On standard input too, reading stops at the first CR LF, and the "more" after it is left
        // unread.
        QTest::newRow("stdin, CR LF") << true << Utf8("s\xc3\xa9same\r\nmore") << 0;
        QTest::newRow("stdin, wrong") << true << Utf8("sesam\n") << 1;
        // The longest line taken is 65,536 bytes without its line break, wherever it comes from.
        for (const bool stdinToo : {false, true}) {
            const char* from = stdinToo ? "stdin" : "file";
            const QByteArray longest(64 * 1024, 'k');
            QTest::addRow("%s, the longest line, LF", from) << stdinToo << longest + "\n" << 1;
            QTest::addRow("%s, the longest line, CR LF", from) << stdinToo << longest + "\r\n" << 1;
            QTest::addRow("%s, the longest line, no line break", from) << stdinToo << longest << 1;
            QTest::addRow("%s, one byte too long, LF", from) << stdinToo << longest + "k\n" << 64;
            QTest::addRow("%s, one byte too long, CR LF", from) << stdinToo << longest + "k\r\n" << 64;
            // 200 * 1024 = 204,800 bytes with no line break at all: the limit holds even when no
            // line end ever comes.
            QTest::addRow("%s, far too long", from) << stdinToo << QByteArray(200 * 1024, 'k') << 64;
        }
    }
    void passwordSources() {
        QFETCH(bool, fromStdin);
        QFETCH(QByteArray, content);
        QFETCH(int, status);
        // Each row saves the document again under the same name, so a row never depends on what an
        // earlier row left there.
        const QString doc = path(QStringLiteral("sesame.rdz"));
        SaveRiddleList(WindowList({AddedRiddle("abc", "x")}, "", {}), doc, "s\xe9same");
        // With fromStdin the path "-" names standard input and content is fed to it; otherwise
        // content goes into sesame.txt, whose path is given instead.
        const Result r = fromStdin
                             ? RunTool({"check", doc, "--password-file", "-"}, content)
                             : RunTool({"check", doc, "--password-file", writeFile("sesame.txt", content)});
        QCOMPARE(r.status, status);
    }

    // A new document's password: at most 255 characters, and not of a length that leaves every text as
    // it is; none at all only when asked for.
    void passwordsForANewDocument_data() {
        // Rows without {pw} still write pw.txt, but never name it.
        QTest::addColumn<QStringList>("how");  // {pw} stands for a password file holding `password`
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // 254 characters is the longest password a new document takes.
        QTest::newRow("254 characters")
            << QStringList{"--password-file", "{pw}"} << QByteArray(254, 'k') << 0 << "";
        QTest::newRow("255 characters, enciphering nothing")
            << QStringList{"--password-file", "{pw}"} << QByteArray(255, 'k') << 64
            << "A password of 255 characters would leave the document unenciphered";
        // Past 255 the refusal is about length alone, not about enciphering.
        QTest::newRow("256 characters") << QStringList{"--password-file", "{pw}"} << QByteArray(256, 'k')
                                        << 64 << "longer than 255 characters";
        // pw.txt then holds only the line break added when it is written, which reads as an empty
        // password.
        QTest::newRow("empty")
            << QStringList{"--password-file", "{pw}"} << QByteArray() << 64
            << "the password is empty, so anyone could read the riddles of the document; give "
               "--no-password to create it so all the same";
        // The new document then has an empty password, which the reopening step gives as an empty
        // file.
        QTest::newRow("none, as asked") << QStringList{"--no-password"} << QByteArray() << 0 << "";
        // The two ways are exclusive: even a one-character password is refused beside
        // --no-password.
        QTest::newRow("none, and a password file")
            << QStringList{"--no-password", "--password-file", "{pw}"} << QByteArray("k") << 64
            << "--no-password and --password-file cannot go together";
    }
    void passwordsForANewDocument() {
        QFETCH(QStringList, how);
        QFETCH(QByteArray, password);
        QFETCH(int, status);
        QFETCH(QString, message);
        const QString from = writeFile(QStringLiteral("long.csv"), "riddle,clue\nabc,x\n");
        const QString doc = path(QStringLiteral("long.rdz"));
        // Removes the document an earlier row made, so create never meets an existing file and the
        // existence check at the end speaks for this row only.
        QFile::remove(doc);
        how.replaceInStrings(QStringLiteral("{pw}"), writeFile(QStringLiteral("pw.txt"), password + "\n"));
        const Result r = RunTool(QStringList{"create", doc, "--from", from} + how);
        QCOMPARE(r.status, status);
        // For rows whose message is empty, contains("") always holds, so only the status and the
        // file's existence are checked.
        QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
        // A refused create leaves no document behind; an accepted one leaves one.
        QCOMPARE(QFileInfo::exists(doc), status == 0);
        // The new document is opened again; p.txt holds the password without a line break and must
        // open it all the same, and e.txt stands for no password.
        if (status == 0) {
            const QStringList open = password.isEmpty()
                                         ? QStringList{"--password-file", writeFile("e.txt", "")}
                                         : QStringList{"--password-file", writeFile("p.txt", password)};
            QCOMPARE(RunTool(QStringList{"check", doc} + open).status, 0);
        }
    }

    // Every refusal to read a password names the document it was for.
    void passwordReadFailuresNameTheDocument_data() {
        QTest::addColumn<QStringList>("args");  // {doc} the document (a full path), {from} an input
        QTest::addColumn<QString>("input");     // standard input: "closed", "folder", or the text it holds
        QTest::addColumn<QString>("message");
        const QStringList check{"check", "{doc}", "--password-file", "-"};
        const QStringList create{"create", "{doc}", "--force", "--from", "{from}", "--password-file", "-"};
        // 65,537 characters, one past the longest line taken on standard input.
        const QString tooLong = QString(64 * 1024 + 1, u'k');
        // Closed, it is not read in place of a file the tool opened meanwhile.
        QTest::newRow("check, standard input closed")
            << check << "closed"
            << "cannot read the password for doc.rdz from standard input: Bad file descriptor\n";
        QTest::newRow("create, standard input closed")
            << create << "closed"
            << "cannot read the password for doc.rdz from standard input: Bad file descriptor\n";
        // For a folder only the start of the message is fixed; the system's text after the colon
        // is not part of the row.
        QTest::newRow("check, standard input a folder")
            << check << "folder"
            << "cannot read the password for doc.rdz from standard input: ";
        QTest::newRow("create, standard input a folder")
            << create << "folder"
            << "cannot read the password for doc.rdz from standard input: ";
        QTest::newRow("check, too long on standard input")
            << check << tooLong << "the password for doc.rdz on standard input is longer than 65536 bytes";
        QTest::newRow("create, too long on standard input")
            << create << tooLong << "the password for doc.rdz on standard input is longer than 65536 bytes";
        // The tool runs with its streams on pipes here, so with no --password-file there is
        // nowhere to ask and it refuses instead of reading standard input.
        for (const char* command : {"show", "check"})
            QTest::addRow("%s, no terminal", command)
                << QStringList{command, "{doc}"} << ""
                << "no terminal to ask on for the password for doc.rdz; give it with --password-file";
        QTest::newRow("create, no terminal")
            << QStringList{"create", "{doc}", "--force", "--from", "{from}"} << ""
            << "no terminal to ask on for the password for doc.rdz; give it with --password-file";
    }
    void passwordReadFailuresNameTheDocument() {
        QFETCH(QStringList, args);
        QFETCH(QString, input);
        QFETCH(QString, message);
#ifdef _WIN32
        if (input == "closed" || input == "folder") QSKIP("POSIX standard input");
#endif
        // A folder of the row's own, so the document is named doc.rdz as every message expects,
        // whatever the shared folder holds.
        QTemporaryDir here;
        QVERIFY(here.isValid());
        const QString doc = here.filePath("doc.rdz");
        SaveRiddleList(WindowList({AddedRiddle("abc", "x")}, "", {}), doc, "k");
        WriteBytes(here.filePath("one.csv"), "riddle,clue\nabc,x\n");
        args.replaceInStrings("{doc}", doc);
        args.replaceInStrings("{from}", here.filePath("one.csv"));
        // The bytes before the run, to show at the end that a refused run, create --force
        // included, changed nothing.
        const std::string before = ReadBytes(doc);

        // Adjusts the QProcess before it starts; RunTool is handed it for that.
        const auto prepare = [&](QProcess& process) {
            // Standard input is opened on the folder itself, so reading it fails with a system
            // error.
            if (input == "folder") process.setStandardInputFile(here.path());
#ifndef _WIN32
            // Run in the child before the tool starts: setsid detaches it from the test's
            // controlling terminal so it cannot ask there, and closing descriptor 0 leaves
            // standard input closed.
            if (input == "closed")
                process.setChildProcessModifier([] {
                    ::setsid();
                    ::close(STDIN_FILENO);
                });
#endif
        };
        // Only rows whose input is text feed standard input; the closed and folder rows feed no
        // bytes.
        const bool text = input != "closed" && input != "folder";
        const Result r = RunTool(args, text ? input.toUtf8() : QByteArray(), prepare);
        // Every row is a usage refusal: status 64, the message after the tool's name, nothing on
        // standard output, and the document as it was.
        QCOMPARE(r.status, 64);
        QVERIFY2(QString::fromUtf8(r.err).contains(QStringLiteral("halvix-doc: ") + message),
                 r.err.constData());
        QVERIFY(r.out.isEmpty());
        QCOMPARE(ReadBytes(doc), before);
    }

    // A document saved before under a password of 255 characters (which leaves it unenciphered) still
    // opens.
    void anExistingDocumentUnderA255CharacterPasswordOpens() {
        const QString doc = path(QStringLiteral("old255.rdz"));
        // SaveRiddleList writes the document directly, so it takes the 255-character password that
        // create refuses.
        SaveRiddleList(WindowList({AddedRiddle("abc", "x")}, "", {}), doc, std::string(255, 'k'));
        QCOMPARE(
            RunTool({"check", doc, "--password-file", writeFile("k255.txt", QByteArray(255, 'k'))}).status,
            0);
    }

    // The password file holds "ab", then a character the code page cannot hold, then "cd".
    void passwordOutsideTheCodePageIsRefusedWithoutShowingIt() {
        const QString doc = path(QStringLiteral("secret.rdz"));
        SaveRiddleList(WindowList({AddedRiddle("abc", "x")}, "", {}), doc, "k");
        const QString pw = writeFile(QStringLiteral("snow.txt"), Utf8("ab\xe2\x98\x83"
                                                                      "cd\n"));
        const Result r = RunTool({"check", doc, "--password-file", pw});
        QCOMPARE(r.status, 64);
        QVERIFY2(r.err.contains(":1:3: the password holds a character"), r.err.constData());
        // The file's own name is said; it may hold anything, "ab" too (the temporary folder's name is
        // random).
        const QByteArray said = QByteArray(r.err).replace(pw.toUtf8(), "<file>");
        QVERIFY2(said.startsWith("halvix-doc: <file>:1:3: "), said.constData());
        // Neither the character's bytes, nor its code in hex, nor the text around it appear, so no
        // part of the password is shown.
        QVERIFY(!said.contains("\xe2\x98\x83"));
        QVERIFY(!said.contains("2603"));
        QVERIFY(!said.contains("ab"));
    }

#ifndef _WIN32
    // The prompt on the author's terminal: nothing typed is echoed, create asks twice, and a signal
    // that ends the tool mid-prompt leaves the terminal echoing again.
    void terminalPrompt() {
        const QString from = writeFile(QStringLiteral("t.csv"), "riddle,clue\nabc,x\n");
        const QString doc = path(QStringLiteral("t.rdz"));
        {
            OnTerminal tty({"create", doc, "--from", from});
            QVERIFY(tty.started());
            // The prompt names the document by its file name, t.rdz, though the full path was
            // given.
            QVERIFY(tty.readUntil("Password for the new document t.rdz: ")
                        .contains("Password for the new document"));
            // Echo must be off while the password is typed.
            QVERIFY(!tty.echoes());
            tty.type("s\xc3\xa9same\n");
            QVERIFY(tty.readUntil("Type the password again: ").contains("again"));
            tty.type("s\xc3\xa9same\n");
            QCOMPARE(tty.finish(), 0);
            // After a clean exit, echo is on again.
            QVERIFY(tty.echoes());
            // "same" is the plain-ASCII tail of the typed password, so it is found in the output
            // whatever became of the accented letter.
            QVERIFY2(!tty.readUntil("Created").contains("same"), "the password was echoed");
        }
        // The password typed in UTF-8 and the same text in a file open the document alike.
        QCOMPARE(RunTool({"check", doc, "--password-file", passwordFile("s\xc3\xa9same")}).status, 0);
        {
            // --force because the first block created t.rdz.
            OnTerminal tty({"create", doc, "--force", "--from", from});
            tty.readUntil("Password for the new document t.rdz: ");
            tty.type("one\n");
            tty.readUntil("again: ");
            tty.type("two\n");
            // Two entries that differ are refused as usage, status 64.
            QCOMPARE(tty.finish(), 64);
            QVERIFY(tty.readUntil("differ").contains("the two passwords typed differ"));
        }
        // Each signal arrives while echo is off and "half" is typed without a line break; the
        // status is 128 plus the signal number, 130 for SIGINT (2), and echo must be back on.
        for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
            OnTerminal tty({"check", doc});
            QVERIFY(tty.readUntil("Password for t.rdz: ").contains("Password for t.rdz: "));
            QVERIFY(!tty.echoes());
            tty.type("half");
            tty.signal(sig);
            QCOMPARE(tty.finish(), 128 + sig);
            QVERIFY2(tty.echoes(), qPrintable(QStringLiteral("no echo after signal %1").arg(sig)));
        }
    }
#endif

    // Files handed to the tool that are no regular files are refused at once, whatever they are; none
    // blocks the tool or feeds it for ever. A password file may be a pipe, but a named pipe that no
    // program writes into ends at once.
    void inputsThatAreNoRegularFile_data() {
        QTest::addColumn<QString>("what");  // fifo, zero
        QTest::addColumn<QString>("as");    // the input, the password file
        QTest::addColumn<QString>("reason");
        // A named pipe as input is refused from its kind alone, without opening it and waiting for
        // a writer.
        QTest::newRow("input, named pipe") << "fifo"
                                           << "input"
                                           << "it is not a regular file";
        // A link to /dev/zero would feed zeros for ever if it were read.
        QTest::newRow("input, link to /dev/zero") << "zero"
                                                  << "input"
                                                  << "it is not a regular file";
        // A plain blocking open of a FIFO waits for a writer; the tool is expected to give up with
        // this message inside the time limit.
        QTest::newRow("password file, named pipe nobody writes into") << "fifo"
                                                                      << "password"
                                                                      << "nothing was written into the pipe";
        // Pipes pass for a password, but a character device does not, though reading it would give
        // bytes at once.
        QTest::newRow("password file, link to /dev/urandom") << "urandom"
                                                             << "password"
                                                             << "it is neither a regular file nor a pipe";
    }
    void inputsThatAreNoRegularFile() {
#ifdef _WIN32
        QSKIP("no named pipes or device links in the file system");
#else
        QFETCH(QString, what);
        QFETCH(QString, as);
        QFETCH(QString, reason);
        // Named .csv so the input passes the JSON-or-CSV rule and the refusal is about the file's
        // kind.
        const QString odd = path(QStringLiteral("odd-%1.csv").arg(what));
        // mkfifo and QFile::link both fail on a name that exists, so the earlier row's file is
        // removed first.
        QFile::remove(odd);
        if (what == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(odd).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/") + what, odd));
        const QString doc = path(QStringLiteral("odd.rdz"));
        QFile::remove(doc);
        // Only the role the row tests gets the odd file; the other one is an ordinary file.
        const QString from =
            as == "input" ? odd : writeFile(QStringLiteral("fine.csv"), "riddle,clue\na,b\n");
        const QString pw = as == "password" ? odd : passwordFile("k");
        // The ten-second bound catches a tool that waits on the pipe or reads the device for long
        // before refusing.
        QElapsedTimer timer;
        timer.start();
        const Result r = RunTool({"create", doc, "--from", from, "--password-file", pw});
        QCOMPARE(r.status, 64);
        // The input is named "input", the password "password file", then the path and the row's
        // reason.
        QVERIFY2(QString::fromUtf8(r.err).contains(
                     QStringLiteral("cannot read the %1 %2: %3")
                         .arg(as == "input" ? "input" : "password file", odd, reason)),
                 r.err.constData());
        QVERIFY(timer.elapsed() < 10000);
        // A refused create leaves no document.
        QVERIFY(!QFileInfo::exists(doc));
#endif
    }

    void tooLargeAnInputIsRefusedBeforeItIsRead() {
        const QString big = path(QStringLiteral("big.csv"));
        {
            QFile file(big);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // resize on an empty file makes it sparse at 1,073,741,825 bytes without writing them:
            // one byte past 1024 MB.
            QVERIFY(file.resize(qint64(1024) * 1024 * 1024 + 1));  // sparse
        }
        QElapsedTimer timer;
        timer.start();
        const Result r = RunTool(
            {"create", path(QStringLiteral("big.rdz")), "--from", big, "--password-file", passwordFile("k")});
        QCOMPARE(r.status, 64);
        // Both sizes print as 1024.0 MB, the one byte over being lost in rounding to one decimal.
        QVERIFY2(r.err.contains("is too large: 1024.0 MB, where at most 1024.0 MB is read"),
                 r.err.constData());
        // Done inside ten seconds, so the refusal comes from the size, not from reading the file.
        QVERIFY(timer.elapsed() < 10000);
        // Removed so the large file does not stay in the shared folder for later tests.
        QFile::remove(big);
    }

    // Control characters in a file name or a document never reach the terminal as they are.
    void controlCharactersNeverReachTheTerminal() {
        // The name holds ESC, BEL and U+009B, as in the "escape sequence, BEL and CSI" row of the
        // name test further on.
        const QString odd = path(QString::fromUtf8("a\x1b]0;x\x07\xc2\x9b.rdz"));
        const Result missing = RunTool({"check", odd, "--password-file", passwordFile("k")});
        // The document does not exist, so the tool fails with status 2.
        QCOMPARE(missing.status, 2);
        QVERIFY2(!missing.err.contains('\x1b') && !missing.err.contains('\x07') &&
                     !missing.err.contains("\xc2\x9b"),
                 missing.err.constData());
        // Each control character is written as <U+XXXX>, its code in four hex digits, and the rest
        // of the name is kept.
        QVERIFY2(missing.err.contains("a<U+001B>]0;x<U+0007><U+009B>.rdz"), missing.err.constData());

        const QString doc = path(QStringLiteral("esc.rdz"));
        // Control characters in a clue and in the author's name; the byte 0x81 comes back as
        // U+0081, which is two bytes in UTF-8.
        SaveRiddleList(WindowList({AddedRiddle("abc", "red \x1b[31m text\x81")}, "A\x1b", {}), doc, "k");
        // JSON and text output carry no raw ESC or U+0081, whether or not a terminal reads them.
        for (const char* format : {"json", "text"}) {
            const Result shown =
                RunTool({"show", doc, "--password-file", passwordFile("k"), "--format", format});
            QCOMPARE(shown.status, 0);
            QVERIFY2(!shown.out.contains('\x1b') && !shown.out.contains("\xc2\x81"), shown.out.constData());
        }
#ifndef _WIN32
        // CSV has no escapes of its own: only on a terminal are the codes shown.
        OnTerminal tty({"show", doc, "--password-file", passwordFile("k"), "--format", "csv"});
        QCOMPARE(tty.finish(), 0);
        const QByteArray seen = tty.readUntil("");
        // On a terminal the clue's codes appear as <U+...> text.
        QVERIFY2(!seen.contains('\x1b') && seen.contains("red <U+001B>[31m text<U+0081>"), seen.constData());
        // Through a pipe CSV keeps the clue's bytes as they are, in UTF-8, and ends its rows with
        // CR LF.
        const Result piped = RunTool({"show", doc, "--password-file", passwordFile("k"), "--format", "csv"});
        QVERIFY(piped.out.contains("red \x1b[31m text\xc2\x81\r\n"));
#endif
    }

    // A document's name in what check and create print, and in the prompts for its password.
    void fileNamesReachTheTerminalAsCodes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("escape sequence, BEL and CSI") << QString::fromUtf8("a\x1b]0;x\x07\xc2\x9b.rdz")
                                                      << QStringLiteral("a<U+001B>]0;x<U+0007><U+009B>.rdz");
        QTest::newRow("colour sequence")
            << QStringLiteral("\x1b[31mred.rdz") << QStringLiteral("<U+001B>[31mred.rdz");
        QTest::newRow("CR, backspace and DEL") << QStringLiteral("over\rwrite\x08\x7f.rdz")
                                               << QStringLiteral("over<U+000D>write<U+0008><U+007F>.rdz");
        // A tab and a line break too: a name shown as it is would break the message's line or the
        // prompt's.
        QTest::newRow("a tab") << QStringLiteral("tab\there.rdz") << QStringLiteral("tab<U+0009>here.rdz");
        QTest::newRow("a line break")
            << QStringLiteral("two\nlines.rdz") << QStringLiteral("two<U+000A>lines.rdz");
        // Not a placeholder of the message the name goes into.
        QTest::newRow("percent signs") << QStringLiteral("50%2 %1.rdz") << QStringLiteral("50%2 %1.rdz");
    }
    void fileNamesReachTheTerminalAsCodes() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
#ifdef _WIN32
        if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20; }))
            QSKIP("Windows file names cannot hold the characters U+0001 to U+001F");
#endif
        // A folder of the row's own, so each odd name is created fresh.
        QTemporaryDir here;
        QVERIFY(here.isValid());
        const QString doc = here.filePath(name);
        const QString from = writeFile(QStringLiteral("names.csv"), "riddle,clue\nabc,x\n");
        const QString pw = passwordFile("k");

        const Result created = RunTool({"create", doc, "--from", from, "--password-file", pw});
        QCOMPARE(created.status, 0);
        QVERIFY2(QFileInfo::exists(doc), qPrintable(doc));
        // create prints the full path: the folder as it stands, then the name in its shown form.
        QCOMPARE(QString::fromUtf8(created.out),
                 QStringLiteral("Created %1/%2 with 1 riddle\n").arg(here.path(), shown));
        // Neither stream carries a control character.
        QVERIFY2(!HasControlCharacter(created.out + created.err), created.out.constData());

        const Result checked = RunTool({"check", doc, "--password-file", pw});
        QCOMPARE(checked.status, 0);
        // check names the document by its file name alone.
        QCOMPARE(QString::fromUtf8(checked.out), QStringLiteral("The password opens %1\n").arg(shown));
        QVERIFY2(!HasControlCharacter(checked.out + checked.err), checked.out.constData());

        // Refusals name it the same way.
        const Result wrongUse = RunTool({"check", doc});
        QCOMPARE(wrongUse.status, 64);
        QVERIFY2(QString::fromUtf8(wrongUse.err).contains(QStringLiteral("the password for %1;").arg(shown)),
                 wrongUse.err.constData());
        QVERIFY2(!HasControlCharacter(wrongUse.out + wrongUse.err), wrongUse.err.constData());

#ifndef _WIN32
        {
            // On a terminal both the prompt and the final line name the document in its shown
            // form.
            OnTerminal tty({"check", doc});
            QVERIFY(tty.started());
            const QByteArray prompt = QStringLiteral("Password for %1: ").arg(shown).toUtf8();
            QVERIFY2(tty.readUntil(prompt).contains(prompt), tty.readUntil(prompt).constData());
            tty.type("k\n");
            QCOMPARE(tty.finish(), 0);
            const QByteArray opens = QStringLiteral("The password opens %1").arg(shown).toUtf8();
            const QByteArray seen = tty.readUntil(opens);
            QVERIFY2(seen.contains(opens), seen.constData());
            QVERIFY2(!HasControlCharacter(seen), seen.constData());
        }
        {
            // --force because the document was made above; create asks for the password twice.
            OnTerminal tty({"create", doc, "--force", "--from", from});
            QVERIFY(tty.started());
            const QByteArray prompt =
                QStringLiteral("Password for the new document %1: ").arg(shown).toUtf8();
            QVERIFY2(tty.readUntil(prompt).contains(prompt), tty.readUntil(prompt).constData());
            tty.type("k\n");
            tty.readUntil("again: ");
            tty.type("k\n");
            QCOMPARE(tty.finish(), 0);
            const QByteArray done =
                QStringLiteral("Created %1/%2 with 1 riddle").arg(here.path(), shown).toUtf8();
            const QByteArray seen = tty.readUntil(done);
            QVERIFY2(seen.contains(done), seen.constData());
            QVERIFY2(!HasControlCharacter(seen), seen.constData());
        }
#endif
    }
};

QTEST_GUILESS_MAIN(TestHalvixDocInput)
#include "test_halvixdoc_input.moc"
