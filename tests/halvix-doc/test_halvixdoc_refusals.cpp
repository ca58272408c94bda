// SPDX-License-Identifier: GPL-3.0-or-later
// halvix-doc as a user runs it: what it refuses, with which message and exit status.
#include <QRegularExpression>

#include "halvixdocrun.h"

class TestHalvixDocRefusals : public QObject, protected ToolFolder {
    Q_OBJECT

private slots:
    // Stops the whole run at once if the shared folder dir_ could not be made.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // --- Exit statuses and messages --------------------------------------------------------------

    void exitStatuses_data() {
        QTest::addColumn<QString>("fixture");  // the document prepared as {doc}
        QTest::addColumn<QStringList>(
            "args");  // {doc}, {pw} (the right password), {bad} (a wrong one), {dir}
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");  // on standard error, or standard output for status 0

        const QStringList showDoc{"show", "{doc}", "--password-file", "{pw}"};
        // For status 0 the message is looked for on standard output.
        QTest::newRow("show") << "good" << showDoc << 0 << "Riddles: 1";
        QTest::newRow("check") << "good" << QStringList{"check", "{doc}", "--password-file", "{pw}"} << 0
                               << "The password opens doc.rdz";
        QTest::newRow("create") << "none" << QStringList{"create",       "{doc}",           "--from",
                                                         "{dir}/ok.csv", "--password-file", "{pw}"}
                                << 0 << "Created";

        // Status 1 is kept for a wrong password.
        QTest::newRow("check, wrong password")
            << "good" << QStringList{"check", "{doc}", "--password-file", "{bad}"} << 1
            << "halvix-doc: Password is incorrect\n";
        QTest::newRow("show, wrong password")
            << "good" << QStringList{"show", "{doc}", "--password-file", "{bad}"} << 1
            << "halvix-doc: Password is incorrect\n";

        // Status 2 covers a document that cannot be used: missing, a folder, damaged, locked or
        // not creatable.
        QTest::newRow("missing")
            << "none" << showDoc << 2
            << "halvix-doc: File doc.rdz is probably not exist or the file is being used\n";
        QTest::newRow("a folder")
            << "folder" << showDoc << 2
            << "halvix-doc: File doc.rdz is probably not exist or the file is being used\n";
        QTest::newRow("bad signature")
            << "lowercase signature" << showDoc << 2
            << "halvix-doc: File doc.rdz has invalid signature, probably file is corrupted\n";
        // Seven bytes cannot hold the twelve-byte signature, which gives the same message as a
        // wrong one.
        QTest::newRow("shorter than the signature") << "7 bytes" << showDoc << 2 << "has invalid signature";
        // 13 bytes is the signature and one byte more, so the document ends inside the record
        // count.
        QTest::newRow("truncated in the count")
            << "13 bytes" << showDoc << 2 << "halvix-doc: File doc.rdz ends in the middle of a record";
        // With the last byte cut, the damage is only seen at the end, so check, which opens the
        // whole document, refuses it too.
        QTest::newRow("truncated in the trailer")
            << "cut by one" << QStringList{"check", "{doc}", "--password-file", "{pw}"} << 2
            << "ends in the middle of a record";
        // The signature followed by a count of zero.
        QTest::newRow("no records") << "no records" << showDoc << 2 << "holds no records";
        // The message names the line of the author settings and the value found there.
        QTest::newRow("settings cannot be read")
            << "rule yes" << showDoc << 2
            << "halvix-doc: File doc.rdz cannot be opened: its author settings are damaged. Line 3 of the "
               "author settings, \"yes\", is not a rule flag\n";
        QTest::newRow("held by another program") << "held" << showDoc << 2 << "being used by another program";
        QTest::newRow("create into a missing folder")
            << "none" << QStringList{"create",       "{dir}/no/such/x.rdz", "--from",
                                     "{dir}/ok.csv", "--password-file",     "{pw}"}
            << 2 << "halvix-doc: Cannot create file \"";
        QTest::newRow("create over an existing file")
            << "good" << QStringList{"create", "{doc}", "--from", "{dir}/ok.csv", "--password-file", "{pw}"}
            << 2 << "already exists; add --force to replace it";
        // The early check does not see a link that leads nowhere; the writer refuses it, --force or not.
        for (const bool force : {false, true}) {
            QStringList args{"create", "{doc}", "--from", "{dir}/ok.csv", "--password-file", "{pw}"};
            if (force) args << "--force";
            QTest::addRow("create over a link to a missing file%s", force ? ", forced" : "")
                << "dangling link" << args << 2
                << "halvix-doc: Cannot create file \"{doc}\". It is a symbolic link to \"{dir}/gone.rdz\", a "
                   "file that does not exist\n";
        }

        // Status 64 is for refused use of the tool and refused input.
        QTest::newRow("no command") << "none" << QStringList{} << 64 << "a command is needed";
        QTest::newRow("unknown command")
            << "none" << QStringList{"open", "{doc}"} << 64 << "unknown command 'open'";
        QTest::newRow("unknown option")
            << "good" << QStringList{"show", "{doc}", "--colour"} << 64
            << "unknown option '--colour' for show\nTry 'halvix-doc show --help'.";
        QTest::newRow("create option on show")
            << "good" << QStringList{"show", "{doc}", "--force"} << 64 << "unknown option '--force' for show";
        QTest::newRow("no FILE") << "none" << QStringList{"check", "--password-file", "{pw}"} << 64
                                 << "check needs the document FILE";
        QTest::newRow("two FILEs") << "good" << QStringList{"check", "{doc}", "{doc}"} << 64
                                   << "unexpected argument";
        QTest::newRow("option without value") << "good" << QStringList{"show", "{doc}", "--password-file"}
                                              << 64 << "--password-file needs a value";
        QTest::newRow("option twice")
            << "good" << QStringList{"show", "{doc}", "--format", "csv", "--format=json"} << 64
            << "--format is given twice";
        QTest::newRow("bad format") << "good" << QStringList{"show", "{doc}",    "--password-file",
                                                             "{pw}", "--format", "xml"}
                                    << 64 << "--format must be text, json or csv";
        QTest::newRow("bad rules") << "none" << QStringList{"create",       "{doc}",   "--from",
                                                            "{dir}/ok.csv", "--rules", "1010"}
                                   << 64 << "--rules must be five digits";
        // The password option is refused outright, whatever value it carries.
        QTest::newRow("password on the command line")
            << "good" << QStringList{"show", "{doc}", "--password=lumtor"} << 64
            << "never taken on the command line";
        QTest::newRow("create without --from")
            << "none" << QStringList{"create", "{doc}", "--password-file", "{pw}"} << 64
            << "create needs --from INPUT";
        QTest::newRow("input neither JSON nor CSV")
            << "none" << QStringList{"create", "{doc}", "--from", "{dir}/ok.txt", "--password-file", "{pw}"}
            << 64 << "must be a .json or a .csv file";
        QTest::newRow("input missing")
            << "none" << QStringList{"create", "{doc}", "--from", "{dir}/gone.csv", "--password-file", "{pw}"}
            << 64 << "cannot read";
        QTest::newRow("password file missing")
            << "good" << QStringList{"show", "{doc}", "--password-file", "{dir}/gone.txt"} << 64
            << "cannot read the password file";
        QTest::newRow("no terminal for the password")
            << "good" << QStringList{"show", "{doc}"} << 64
            << "no terminal to ask on for the password for doc.rdz; give it with --password-file";
        QTest::newRow("refused input row")
            << "none" << QStringList{"create", "{doc}", "--from", "{dir}/bad.csv", "--password-file", "{pw}"}
            << 64 << "bad.csv:3:1: row 2: Riddle or Clue cannot be empty";
        // A header with no rows gives no riddle to save.
        QTest::newRow("empty input") << "none" << QStringList{"create",          "{doc}",           "--from",
                                                              "{dir}/empty.csv", "--password-file", "{pw}"}
                                     << 64
                                     << "halvix-doc: Please add at least one riddle to continue saving\n";
    }
    void exitStatuses() {
        QFETCH(QString, fixture);
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);

        // A folder of the row's own, so the document is always named doc.rdz and nothing is
        // carried between rows.
        QTemporaryDir here;
        const QString doc = here.filePath("doc.rdz");
        const RiddleList list = WindowList({AddedRiddle("abc", "clue")}, "A", {});
        // The bytes of a good document under "right", reused for the damaged fixtures below.
        const std::string good = SerializeRiddleList(list, "right");
        WriteBytes(here.filePath("ok.csv"), "riddle,clue\nabc,clue\n");
        // ok.txt holds valid CSV, so it is refused for its extension alone.
        WriteBytes(here.filePath("ok.txt"), "riddle,clue\nabc,clue\n");
        // bad.csv has an empty riddle on its third line.
        WriteBytes(here.filePath("bad.csv"), "riddle,clue\nabc,clue\n\"\",x\n");
        WriteBytes(here.filePath("empty.csv"), "riddle,clue\n");
        WriteBytes(here.filePath("pw.txt"), "right\n");
        // The trailer tells passwords apart only where they map its upper-case letters differently:
        // "wrong" would open a document saved under "right" (same length, every key letter sorting
        // after the capitals), in the window as here. A password of another length does not.
        WriteBytes(here.filePath("bad.txt"), "wrong!\n");

        // Held as a write in place holds it: readers share a document, a writer has it to itself.
        PlatformFile holder;
        if (fixture == "good" || fixture == "held") {
            WriteBytes(doc, good);
            // The document is opened for update and locked, so the tool's open finds it held.
            if (fixture == "held") QVERIFY(holder.openToUpdate(doc, nullptr) && holder.lock(nullptr));
        } else if (fixture == "folder") {
            QVERIFY(QDir(here.path()).mkdir("doc.rdz"));
        } else if (fixture == "dangling link") {
#ifdef _WIN32
            QSKIP("symbolic links");
#endif
            QVERIFY(QFile::link(here.filePath("gone.rdz"), doc));
        } else if (fixture == "lowercase signature") {
            // The first twelve bytes, the signature, are replaced by the same letters in lower
            // case.
            WriteBytes(doc, "vornekriddle" + good.substr(12));
        } else if (fixture == "7 bytes") {
            WriteBytes(doc, "VORNEKR");
        } else if (fixture == "13 bytes") {
            WriteBytes(doc, good.substr(0, 13));
        } else if (fixture == "cut by one") {
            WriteBytes(doc, good.substr(0, good.size() - 1));
        } else if (fixture == "no records") {
            // The signature followed by Le16(0), the document the "holds no records" row expects.
            WriteBytes(doc, std::string("VORNEKRIDDLE") + Le16(0));
        } else if (fixture == "rule yes") {
            // The author settings are lines separated by CR; the third, "yes", stands where a rule
            // flag goes.
            RiddleList bad{AddedRiddle("abc", "clue"), MakeTrailer("A\r-1\ryes\r0\r0\r0\r1")};
            WriteBytes(doc, SerializeRiddleList(bad, "right"));
        } else {
            // Any fixture name not handled above must be "none", so a misspelt fixture fails
            // rather than running against no document.
            QCOMPARE(fixture, QStringLiteral("none"));
        }

        QStringList expanded;
        // a is a copy of each argument, so the placeholders are replaced without touching the
        // row's list.
        for (QString a : args)
            expanded << a.replace("{doc}", doc)
                            .replace("{pw}", here.filePath("pw.txt"))
                            .replace("{bad}", here.filePath("bad.txt"))
                            .replace("{dir}", here.path());
        // Placeholders in the expected message too, for the dangling-link rows that name full
        // paths.
        message.replace("{doc}", doc).replace("{dir}", here.path());
        const Result r = RunTool(expanded);
        QCOMPARE(r.status, status);
        // Success speaks on standard output with standard error empty; a refusal speaks on
        // standard error with nothing on standard output.
        const QString shown = QString::fromUtf8(status == 0 ? r.out : r.err);
        QVERIFY2(shown.contains(message), qPrintable(QStringLiteral("got: ") + shown));
        if (status != 0) QVERIFY2(r.out.isEmpty(), r.out.constData());
        if (status == 0) QVERIFY2(r.err.isEmpty(), r.err.constData());
        // A refused run where no document existed must not have created one.
        if (fixture == "none" && status != 0) QVERIFY(!QFileInfo::exists(doc));
        // The writer neither creates the link's target nor removes the link itself.
        if (fixture == "dangling link") {
            QVERIFY(!QFileInfo::exists(here.filePath("gone.rdz")));
            QVERIFY(QFileInfo(doc).isSymbolicLink());
        }
    }

    // A value given to an option with "=" may be a secret typed in the wrong place: a refusal names the
    // option and never repeats the value, wherever the option stands.
    void optionValuesAreNeverRepeated_data() {
        QTest::addColumn<QStringList>("args");  // {doc}, {from}
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("secret");
        // Every way of giving a password on the command line gets this same message.
        const QString password =
            "a password is never taken on the command line, where others can see it; use --password-file "
            "PATH or let the tool ask";
        const QStringList create{"create", "{doc}", "--from", "{from}"};
        QTest::newRow("unknown, show")
            << QStringList{"show", "{doc}", "--colour=secretvalue"} << "unknown option '--colour' for show\n"
            << "secretvalue";
        QTest::newRow("unknown, check") << QStringList{"check", "--colour=secretvalue", "{doc}"}
                                        << "unknown option '--colour' for check\n"
                                        << "secretvalue";
        QTest::newRow("unknown, create")
            << create + QStringList{"--colour=secretvalue"} << "unknown option '--colour' for create\n"
            << "secretvalue";
        // Even an empty value's "=" is not echoed; the message ends right after the option's name.
        QTest::newRow("unknown, empty value")
            << QStringList{"show", "{doc}", "--colour="} << "unknown option '--colour' for show\n"
            << "=";
        QTest::newRow("unknown short, with =")
            << QStringList{"show", "{doc}", "-x=secretvalue"} << "unknown option '-x' for show\n"
            << "secretvalue";
        // A short option with its value joined on: only "-x" is named.
        QTest::newRow("unknown short, joined")
            << QStringList{"show", "{doc}", "-xsecretvalue"} << "unknown option '-x' for show\n"
            << "secretvalue";
        // An option that takes no value is named, and the value after "=" is dropped.
        QTest::newRow("known, takes no value")
            << create + QStringList{"--force=secretvalue"} << "unexpected value after '--force'\n"
            << "secretvalue";
        QTest::newRow("help, with a value")
            << QStringList{"show", "{doc}", "--help=secretvalue"} << "unexpected value after '--help'\n"
            << "secretvalue";
        // Six spellings, long and short, joined or apart, all refused with the same message.
        for (const QStringList& given :
             {QStringList{"--password=lumtor"}, QStringList{"--password", "lumtor"},
              QStringList{"-p", "lumtor"}, QStringList{"-plumtor"}, QStringList{"-p=lumtor"},
              QStringList{"--p=lumtor"}})
            QTest::addRow("password %s", qPrintable(given.join(u' ')))
                << QStringList{"check", "{doc}"} + given << password << "lumtor";
        // Before the command.
        QTest::newRow("unknown, before the command")
            << QStringList{"--colour=secretvalue", "show", "{doc}"}
            << "unknown option '--colour'; the command comes first: show, check or create\n"
            << "secretvalue";
        QTest::newRow("unknown short, before the command")
            << QStringList{"-xsecretvalue", "show", "{doc}"}
            << "unknown option '-x'; the command comes first: show, check or create\n"
            << "secretvalue";
        for (const char* given : {"--password=lumtor", "-plumtor", "--p=lumtor"})
            QTest::addRow("password %s, before the command", given)
                << QStringList{given, "check", "{doc}"} << password << "lumtor";
    }
    void optionValuesAreNeverRepeated() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QFETCH(QString, secret);
        args.replaceInStrings("{doc}", path(QStringLiteral("secret.rdz")));
        args.replaceInStrings("{from}", writeFile(QStringLiteral("secret.csv"), "riddle,clue\nabc,x\n"));
        const Result r = RunTool(args);
        QCOMPARE(r.status, 64);
        // The refusal is the first thing on standard error.
        QVERIFY2(QString::fromUtf8(r.err).startsWith(QStringLiteral("halvix-doc: ") + message),
                 r.err.constData());
        // The secret appears in neither stream.
        QVERIFY2(!QString::fromUtf8(r.out + r.err).contains(secret), r.err.constData());
    }

    void existingDocumentIsReplacedOnlyWithForce() {
        const QString doc = writeFile(QStringLiteral("keep.rdz"), "not a document");
        const QString from = writeFile(QStringLiteral("keep.csv"), "riddle,clue\nabc,x\n");
        const QString pw = passwordFile("k");
        // Without --force the existing file, not even a document, is refused with status 2 and its
        // bytes stay.
        QCOMPARE(RunTool({"create", doc, "--from", from, "--password-file", pw}).status, 2);
        QCOMPARE(ReadBytes(doc), std::string("not a document"));
        // With --force it is replaced by a new document that the same password opens.
        QCOMPARE(RunTool({"create", doc, "--force", "--from", from, "--password-file", pw}).status, 0);
        QCOMPARE(RunTool({"check", doc, "--password-file", pw}).status, 0);
    }

    // Paths as Windows writes them, on a drive of its own: backslashes after a drive letter, the
    // extended-length prefix, a path relative to the drive's current folder, and a path longer than
    // MAX_PATH (which the writer reaches through that prefix). The document, the input and the
    // password file are all named so for create, show, check and a forced replacement. A message
    // about the document names the file alone, or repeats the path as it was given.
    void windowsPaths_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("drive letter and backslashes") << "absolute";
        QTest::newRow("extended-length prefix") << "prefixed";
        QTest::newRow("relative to the drive's current folder") << "drive-relative";
        QTest::newRow("longer than MAX_PATH") << "long";
    }
    void windowsPaths() {
#ifndef _WIN32
        QSKIP("drive letters and backslashes are Windows' own");
#else
        QFETCH(QString, form);
        // A folder of the row's own in the test's, which goes only when the test program ends: Windows
        // cannot remove a folder that is a process's current folder, and under wine the tool's was at
        // times still held just after the tool had ended.
        const QString own = path(QStringLiteral("paths-") + form);
        // own is turned into native form and must be a drive letter, a backslash and no forward
        // slash after it, so each path built below is in Windows' form.
        QVERIFY(QDir().mkpath(own));
        QString folder = QDir::toNativeSeparators(own);
        QVERIFY2(QRegularExpression(QStringLiteral(R"(^[A-Za-z]:\\[^/]+$)")).match(folder).hasMatch(),
                 qPrintable(folder));
        // Folders of about thirty characters are added until the path passes 300 characters, more
        // than MAX_PATH's 260.
        if (form == QLatin1String("long")) {
            for (int i = 1; folder.size() < 300; ++i)
                folder += QStringLiteral("\\a-folder-with-a-long-name-%1").arg(i);
            QVERIFY(QDir().mkpath(folder));
        }
        const auto named = [&](const QString& name) {
            if (form == QLatin1String("prefixed")) return QStringLiteral("\\\\?\\") + folder + u'\\' + name;
            if (form == QLatin1String("drive-relative")) return folder.left(2) + name;
            return folder + u'\\' + name;
        };
        const QString cwd = form == QLatin1String("drive-relative") ? folder : QString();
        // The fixtures are written through the plain native path in every form.
        QVERIFY(WriteBytes(folder + QStringLiteral("\\first.csv"), "riddle,clue\nabc,x\n"));
        QVERIFY(WriteBytes(folder + QStringLiteral("\\second.csv"), "riddle,clue\nabc,y\ndef,z\n"));
        QVERIFY(WriteBytes(folder + QStringLiteral("\\pw.txt"), "s\xc3\xa9same\n"));
        const QString doc = named(QStringLiteral("doc.rdz"));
        const QStringList password{"--password-file", named(QStringLiteral("pw.txt"))};

        Result r = RunTool(
            QStringList{"create", doc, "--from", named(QStringLiteral("first.csv"))} + password, {}, cwd);
        QCOMPARE(QString::fromUtf8(r.err), QString());
        QCOMPARE(r.status, 0);
        // create repeats the document's path exactly as it was given.
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("Created %1 with 1 riddle\n").arg(doc));
        r = RunTool(QStringList{"show", doc, "--format", "csv"} + password, {}, cwd);
        QCOMPARE(QString::fromUtf8(r.err), QString());
        // CSV output ends its lines with CR LF.
        QCOMPARE(r.out, QByteArray("riddle,clue\r\nabc,x\r\n"));
        r = RunTool(QStringList{"check", doc} + password, {}, cwd);
        QCOMPARE(r.status, 0);
        // check names the document by its file name alone, whatever form its path had.
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("The password opens doc.rdz\n"));

        r = RunTool(QStringList{"create", doc, "--from", named(QStringLiteral("second.csv"))} + password, {},
                    cwd);
        QCOMPARE(r.status, 2);
        // Without --force a second create fails with status 2 and repeats the path as given.
        QCOMPARE(QString::fromUtf8(r.err),
                 QStringLiteral("halvix-doc: File %1 already exists; add --force to replace it\n").arg(doc));
        r = RunTool(
            QStringList{"create", doc, "--force", "--from", named(QStringLiteral("second.csv"))} + password,
            {}, cwd);
        QCOMPARE(QString::fromUtf8(r.err), QString());
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("Created %1 with 2 riddles\n").arg(doc));
        r = RunTool(QStringList{"show", doc, "--format", "csv"} + password, {}, cwd);
        QCOMPARE(r.out, QByteArray("riddle,clue\r\nabc,y\r\ndef,z\r\n"));
        // The replacement took the document's place: nothing of the writer's own is left beside it.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"doc.rdz", "first.csv", "pw.txt", "second.csv"}));

        // A missing document is named by its file name alone.
        r = RunTool(QStringList{"show", named(QStringLiteral("gone.rdz"))} + password, {}, cwd);
        QCOMPARE(r.status, 2);
        QCOMPARE(
            QString::fromUtf8(r.err),
            QStringLiteral("halvix-doc: File gone.rdz is probably not exist or the file is being used\n"));
        // A document that cannot be made is named whole, the folders in Windows' way.
        r = RunTool(QStringList{"create", named(QStringLiteral("no\\such\\x.rdz")), "--from",
                                named(QStringLiteral("first.csv"))} +
                        password,
                    {}, cwd);
        QCOMPARE(r.status, 2);
        // For every form, including the prefixed and drive-relative ones, the message gives the
        // folder in full with backslashes, without the prefix.
        const QString cannot = QStringLiteral("Cannot create file \"%1\\no\\such\\x.rdz\". ").arg(folder);
        QVERIFY2(QString::fromUtf8(r.err).contains(cannot), r.err.constData());
#endif
    }

    void refusedInputWritesNothing() {
        const QString doc = writeFile(QStringLiteral("kept.rdz"), "old");
        const QString from = writeFile(QStringLiteral("broken.csv"), "riddle,clue\nabc,x\nab-c,y\n");
        const Result r =
            RunTool({"create", doc, "--force", "--from", from, "--password-file", passwordFile("k")});
        QCOMPARE(r.status, 64);
        QCOMPARE(QString::fromUtf8(r.err),
                 "halvix-doc: " + from +
                     QStringLiteral(":3:3: row 2: the riddle holds \"-\" (U+002D); a riddle is made of "
                                    "the letters A to Z, a to z and the digits 0 to 9 only\n"));
        // Even with --force the refused input leaves the old file as it was.
        QCOMPARE(ReadBytes(doc), std::string("old"));
    }

    // A character the code page cannot hold is refused with the line and column where it stands in
    // the author's file, however it is written there.
    void characterOutsideTheCodePageIsRefusedWithLineAndColumn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("where");
        QTest::newRow("CSV, in a quoted multi-line clue")
            << "cp.csv" << Utf8("riddle,clue\nabc,ok\nabd,\"first line\n\xc3\xa9t\xc3\xa9 \xe2\x98\x83\"\n")
            << ":4:5: row 2: the clue holds \"\u2603\"";
        QTest::newRow("JSON, written as the character")
            << "cp.json"
            << Utf8(
                   "{\"riddles\": [\n  {\"riddle\": \"a\", \"clue\": \"\xc3\xa9\xe2\x80\x94\xe2\x98\x83\"}]}")
            << ":2:30: riddles[0].clue: the clue holds \"\u2603\"";
        // The quote is at 27, "x" at 28 and "\n" at 29 and 30, so the escape written for U+2603
        // begins at column 31.
        QTest::newRow("JSON, written as an escape")
            << "cp.json" << Utf8("{\"riddles\": [\n  {\"riddle\": \"a\", \"clue\": \"x\\n\\u2603\"}]}")
            << ":2:31: riddles[0].clue: the clue holds \"\u2603\"";
        // The author's value opens with its quote at column 12, so U+03A9 stands at 13.
        QTest::newRow("JSON author")
            << "cp.json"
            << Utf8("{\"author\": \"\xce\xa9mega\", \"riddles\": [{\"riddle\": \"a\", \"clue\": \"b\"}]}")
            << ":1:13: the author name holds \"\u03a9\"";
    }
    void characterOutsideTheCodePageIsRefusedWithLineAndColumn() {
        QFETCH(QString, name);
        QFETCH(QByteArray, input);
        QFETCH(QString, where);
        const QString from = writeFile(name, input);
        const Result r =
            RunTool({"create", path("cp.rdz"), "--from", from, "--password-file", passwordFile("k")});
        QCOMPARE(r.status, 64);
        QVERIFY2(QString::fromUtf8(r.err).startsWith("halvix-doc: " + from + where), r.err.constData());
        // A refused input leaves no document.
        QVERIFY(!QFileInfo::exists(path("cp.rdz")));
    }

    void authorOptionIsCheckedToo() {
        const QString from = writeFile(QStringLiteral("a.csv"), "riddle,clue\nabc,x\n");
        const Result r =
            RunTool({"create", path("a.rdz"), "--from", from, "--password-file", passwordFile("k"),
                     "--author", QString::fromUtf8("Zo\xc3\xab \xe2\x98\x83")});
        QCOMPARE(r.status, 64);
        QCOMPARE(QString::fromUtf8(r.err),
                 QStringLiteral("halvix-doc: --author:1:5: the author name holds \"\u2603\" (U+2603), which "
                                "the document's code page cannot hold\n"));
    }

    // File names outside the system's 8-bit code page (the input, the password file, the document)
    // reach the tool whole, as do accented letters in the author's name. On Windows argv carries the
    // arguments in the ANSI code page, with "?" for the snowman; the tool reads the wide command line
    // and opens files by their wide names.
    void argumentsBeyondTheCodePage() {
        const QString from =
            writeFile(QString::fromUtf8("R\xc3\xa4tsel \xe2\x98\x83.csv"), "riddle,clue\nabc,x\n");
        const QString doc = path(QString::fromUtf8("Dokument \xe2\x98\x83 \xc3\xa9t\xc3\xa9.rdz"));
        const QString pw = writeFile(QString::fromUtf8("Passwort \xe2\x98\x83.txt"), "s\xc3\xa9same\n");
        const Result made = RunTool({"create", doc, "--from", from, "--password-file", pw, "--author",
                                     QString::fromUtf8("Fran\xc3\xa7oise \xc5\x92uvre")});
        // The run writes nothing on standard error.
        QCOMPARE(made.err, QByteArray());
        QCOMPARE(made.status, 0);
        QCOMPARE(QString::fromUtf8(made.out), QStringLiteral("Created %1 with 1 riddle\n").arg(doc));
        QVERIFY(QFileInfo::exists(doc));
        const Result shown = RunTool({"show", doc, "--password-file", pw, "--format", "csv"});
        QCOMPARE(shown.err, QByteArray());
        QCOMPARE(shown.out, QByteArray("riddle,clue\r\nabc,x\r\n"));
        const Result text = RunTool({"show", doc, "--password-file", pw});
        // The author's accented letters are within the code page, so they come back unchanged in
        // the text output.
        QVERIFY2(text.out.startsWith("Author: Fran\xc3\xa7oise \xc5\x92uvre\n"), text.out.constData());
    }
};

QTEST_GUILESS_MAIN(TestHalvixDocRefusals)
#include "test_halvixdoc_refusals.moc"
