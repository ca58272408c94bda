// SPDX-License-Identifier: GPL-3.0-or-later
// Opening through the window: the open command, a document given on the command line or dropped,
// and the guide and About box.
#include "documentstest.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

// Each test drives the window and then checks what was recorded through d(): the file dialogs,
// password prompts and message boxes asked for, in order, and the URLs opened. Tests also read
// back the document state and widgets through ui(w).
class TestDocumentsOpen : public DocumentsTest {
    Q_OBJECT

private slots:
    // --- Opening -----------------------------------------------------------------------------------

    void openWithPassword_data() {
        // Which control starts the open: "openButton" or the start panel's "loadRiddleChoice".
        QTest::addColumn<QString>("via");
        // Password the document is written with; an empty one writes a document without a
        // password.
        QTest::addColumn<QString>("savedUnder");
        QTest::addColumn<std::optional<QString>>("typed");  // nothing: the prompt cancelled
        QTest::addColumn<bool>("opens");
        // Both routes must behave alike, so the right password is tried through each.
        QTest::newRow("right password, Open") << "openButton"
                                              << "Secret" << std::optional<QString>("Secret") << true;
        QTest::newRow("right password, Load Riddle") << "loadRiddleChoice"
                                                     << "Secret" << std::optional<QString>("Secret") << true;
        // Passwords compare case for case: "secret" does not open a document saved as "Secret".
        QTest::newRow("other case, Open") << "openButton"
                                          << "Secret" << std::optional<QString>("secret") << false;
        QTest::newRow("wrong password, Load Riddle")
            << "loadRiddleChoice"
            << "Secret" << std::optional<QString>("Secrets") << false;
        // Cancelling the prompt opens a document saved with an empty password, since nothing typed
        // matches nothing saved.
        QTest::newRow("cancelled, no password") << "loadRiddleChoice"
                                                << "" << std::optional<QString>() << true;
        // Cancelling the prompt does not open a document that has a password.
        QTest::newRow("cancelled, with password") << "openButton"
                                                  << "Secret" << std::optional<QString>() << false;
        // The saved password is given as escaped UTF-8 bytes and the typed one as plain text; the
        // two must be taken as the same password.
        QTest::newRow("Western European password")
            << "openButton"
            << "Gr\xc3\xbc\xc3\x9f" << std::optional<QString>("Grüß") << true;
    }
    void openWithPassword() {
        QFETCH(QString, via);
        QFETCH(QString, savedUnder);
        QFETCH(std::optional<QString>, typed);
        QFETCH(bool, opens);
        MainWindow& w = f->w();
        // The password is stored as a byte string, so the expected password() below is compared in
        // that form.
        const std::string password = *ToAnsi(savedUnder);
        writeDocument(path("week1.rdz"), docRiddles(), kDocSettings, password);
        // The Load Riddle choice only exists on the start panel, so that route runs from a fresh
        // window, and the Open button route from a started document; panel tells
        // verifyWindowUnchanged which of the two the window should still show.
        const bool panel = via == QLatin1String("loadRiddleChoice");
        if (!panel) f->startNewDocument();
        // An author name and rules unlike the document's, so a failed open can be seen to leave
        // them, and a good one to replace them.
        type(ui(w).authorNameEdit, "Keep");
        setRules(w, {false, true, false, false, true});
        open(via, path("week1.rdz"), typed);

        // Exactly one load dialog and one password prompt, whatever the outcome; the prompt names
        // the file without its directory.
        QCOMPARE(d().fileDialogs.size(), 1);
        QVERIFY(!d().fileDialogs[0].save);
        QCOMPARE(d().fileDialogs[0].title, QStringLiteral("Load Halvix Document"));
        QCOMPARE(d().fileDialogs[0].filter, QStringLiteral("Halvix Document (*.rdz)"));
        QCOMPARE(d().passwordBoxes.size(), 1);
        QCOMPARE(d().passwordBoxes[0].caption, QStringLiteral("Enter Password"));
        QCOMPARE(d().passwordBoxes[0].prompt, QStringLiteral("Please Enter password to open week1.rdz"));

        // A good open takes the document's riddles, author name, rules and path, hides the start
        // panel, and counts as saved. The title's [*] is Qt's placeholder for the modified mark.
        if (opens) {
            QVERIFY(d().boxes.isEmpty());
            QCOMPARE(w.document().password(), password);
            QVERIFY(w.riddleModel()->entries() == docRiddles());
            QCOMPARE(ui(w).authorNameEdit->text(), QStringLiteral("Doc Author"));
            QCOMPARE(rulesOf(w), kDocRules);
            QCOMPARE(w.document().filePath(), path("week1.rdz"));
            QVERIFY(!ui(w).startPanel->isVisible());
            QVERIFY(w.document().isSaved());
            QCOMPARE(w.windowTitle(), QStringLiteral("week1.rdz[*] - Halvix"));
        } else {
            QCOMPARE(d().boxes.size(), 1);
            // A null owner: the wrong-password box is not parented to the window, unlike the
            // failure boxes in openFailures.
            QCOMPARE(d().boxes[0].owner, nullptr);
            QCOMPARE(d().boxes[0].title, QStringLiteral("Load Error"));
            QCOMPARE(d().boxes[0].text, QStringLiteral("Password is incorrect"));
            QCOMPARE(d().boxes[0].icon, BoxIcon::Error);
            QCOMPARE(d().boxes[0].buttons, BoxButtons::Ok);
            // A failed open changes nothing, the password in force included.
            QCOMPARE(w.document().password(), std::string());
            // An empty list: the window listed no riddles before this open.
            verifyWindowUnchanged({}, QStringLiteral("Keep"), {false, true, false, false, true}, panel);
        }
        // Masking the prompt touched none of the window's own fields.
        QCoreApplication::processEvents();
        // processEvents lets any queued work from the prompt run before the echo modes are read.
        QCOMPARE(ui(w).authorNameEdit->echoMode(), QLineEdit::Normal);
        // The window's password fields keep their own masking after the prompt is closed.
        for (PasswordEdit* e : {ui(w).riddleEdit, ui(w).newPasswordEdit, ui(w).lastPasswordEdit})
            QVERIFY2(e->echoMode() == QLineEdit::Password, qPrintable(e->objectName()));
    }

    void cancellingTheOpenDialogAsksNothing() {
        MainWindow& w = f->w();
        // A nullopt answer makes the load dialog report a cancel.
        d().openAnswers.push_back(std::nullopt);
        // The click lands at a fixed point inside the choice widget.
        QTest::mouseClick(ui(w).loadRiddleChoice, Qt::LeftButton, {}, QPoint(250, 70));
        QCOMPARE(d().fileDialogs.size(), 1);
        QVERIFY(d().passwordBoxes.isEmpty());
        QVERIFY(d().boxes.isEmpty());
        // Nothing was opened, so the start panel is still up and no password is in force.
        QVERIFY(ui(w).startPanel->isVisible());
        QCOMPARE(w.document().password(), std::string());
    }

    // Opened riddles follow the listed ones; opening the same document again lists it twice. A Save
    // then writes the opened file with the author box as it shows, and the riddles it writes.
    void openWhileRiddlesAreListed() {
        MainWindow& w = f->w();
        writeDocument(path("two.rdz"), docRiddles(), kDocSettings, "k");
        f->startNewDocument();
        addRiddles(3);
        // Snapshot of the three added riddles, which must stay first and unchanged.
        const RiddleList listed = w.riddleModel()->entries();
        open("openButton", path("two.rdz"), QStringLiteral("k"));
        QVERIFY(d().boxes.isEmpty());
        // 3 listed plus the 2 riddles in two.rdz make 5.
        QCOMPARE(w.riddleModel()->rowCount(), 5);
        RiddleList expected = listed;
        for (const RiddleEntry& e : docRiddles()) expected.push_back(e);
        QVERIFY(w.riddleModel()->entries() == expected);

        // The same file again appends its 2 riddles again: 5 + 2 = 7, with no check for
        // duplicates.
        open("openButton", path("two.rdz"), QStringLiteral("k"));
        QCOMPARE(w.riddleModel()->rowCount(), 7);
        for (const RiddleEntry& e : docRiddles()) expected.push_back(e);
        QVERIFY(w.riddleModel()->entries() == expected);

        type(ui(w).authorNameEdit, "changed but not saved in the author box");
        // The document now has a path from the open, so Save writes to two.rdz without a dialog;
        // the 2 dialogs are the two opens.
        click(ui(w).saveButton);
        QCOMPARE(d().fileDialogs.size(), 2);
        // The bytes must match a fresh serialisation of all seven riddles and the author box text
        // as typed, under the password "k" taken from the open.
        QCOMPARE(
            ReadBytes(path("two.rdz")),
            expectedBytes(expected, "changed but not saved in the author box\r-1\r0\r-1\r-1\r0\r7", "k"));
        QVERIFY(w.riddleModel()->entries() == expected);
    }

    // Every failure of an open is told in a "Load Error" box, and the window keeps its content.
    void openFailures_data() {
        QTest::addColumn<QString>("kind");
        // Only part of the box text is compared (contains below), so the expected text may be a
        // fragment.
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "missing"
                                      << "File week1.rdz is probably not exist or the file is being used";
        QTest::newRow("bad signature") << "signature"
                                       << "File week1.rdz has invalid signature, probably file is corrupted";
        QTest::newRow("truncated")
            << "truncated"
            << "File week1.rdz ends in the middle of a record, probably file is corrupted";
        QTest::newRow("held by another program") << "held"
                                                 << "The file is being used by another program";
        QTest::newRow("no records") << "empty"
                                    << "File week1.rdz holds no records, probably file is corrupted";
        QTest::newRow("trailer without settings")
            << "nosettings"
            << "File week1.rdz carries no author settings, probably file is corrupted";
        // After "settings:" the rest of the kind is the settings text itself; an empty text counts
        // as 0 lines.
        QTest::newRow("empty settings text")
            << "settings:"
            << "The author settings have 0 line(s), but the author name and five rules need 6";
        // "N" plus four rule lines, split on CR, make 5 lines, one short of the 6 needed.
        QTest::newRow("five lines")
            << "settings:N\r0\r0\r0\r0"
            << "The author settings have 5 line(s), but the author name and five rules need 6";
        // Seven lines, the third of which is "yes", which is neither of the rule values used
        // elsewhere.
        QTest::newRow("rule line yes") << "settings:N\r-1\ryes\r0\r0\r0\r2"
                                       << "Line 3 of the author settings, \"yes\", is not a rule flag";
    }
    void openFailures() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        MainWindow& w = f->w();
        const QString file = path("week1.rdz");
        // Only the "held" row sets this; it keeps the file locked until reset further down.
        std::unique_ptr<PlatformFile> holder;
        if (kind == QLatin1String("signature")) {
            RiddleList list = docRiddles();
            list.push_back(MakeTrailer(kDocSettings));
            std::string bytes = SerializeRiddleList(list, "pw");
            // Overwriting the first byte breaks the signature but leaves the length and the
            // records intact.
            bytes[0] = 'v';
            QVERIFY(WriteBytes(file, bytes));
        } else if (kind == QLatin1String("truncated")) {
            RiddleList list = docRiddles();
            list.push_back(MakeTrailer(kDocSettings));
            const std::string bytes = SerializeRiddleList(list, "pw");
            // Dropping the last 5 bytes cuts the final record short.
            QVERIFY(WriteBytes(file, bytes.substr(0, bytes.size() - 5)));
        } else if (kind == QLatin1String("held")) {
            writeDocument(file, docRiddles(), kDocSettings, "pw");
            // Held as a write in place holds it: readers share a document, a writer has it to itself.
            holder = std::make_unique<PlatformFile>();
            // Both the open for update and the lock must succeed, or the row would not test a held
            // file.
            QVERIFY(holder->openToUpdate(file, nullptr) && holder->lock(nullptr));
        } else if (kind == QLatin1String("empty")) {
            // The length is given, so both zero bytes are kept; a std::string built from the
            // literal alone would stop at the first zero.
            QVERIFY(WriteBytes(file, std::string("VORNEKRIDDLE\0\0", 14)));
        } else if (kind == QLatin1String("nosettings")) {
            RiddleList list = docRiddles();
            // A trailer with empty settings and no sub-items: the record is there but carries no
            // settings at all.
            list.push_back(MakeTrailer(""));
            list.back().subItems.clear();
            // SaveRiddleList writes the list as given; writeDocument is only used where a settings
            // text is supplied.
            SaveRiddleList(list, file, "pw");
        } else if (kind.startsWith(QLatin1String("settings:"))) {
            // mid(9) drops the 9 characters of "settings:", leaving the settings text.
            writeDocument(file, docRiddles(), kind.mid(9).toStdString(), "pw");
        }
        // The window gets a riddle, author name and rules of its own so that the failed open can
        // be shown to leave all of them.
        f->startNewDocument();
        f->addRiddle("listed", "before");
        type(ui(w).authorNameEdit, "Keep");
        setRules(w, {true, false, false, false, false});
        const RiddleList before = w.riddleModel()->entries();
        open("openButton", file, QStringLiteral("pw"));

        QCOMPARE(d().boxes.size(), 1);
        // Only the wrong password's box belongs to the application; these are the window's.
        QCOMPARE(d().boxes[0].owner, &w);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Load Error"));
        QVERIFY2(d().boxes[0].text.contains(message), qPrintable(d().boxes[0].text));
        QCOMPARE(d().boxes[0].icon, BoxIcon::Error);
        QCOMPARE(d().boxes[0].buttons, BoxButtons::Ok);
        // A failed open changes nothing: the password in force included.
        QCOMPARE(w.document().password(), std::string());
        verifyWindowUnchanged(before, QStringLiteral("Keep"), {true, false, false, false, false}, false);
        // Failures are shown in the box only; none is sent as an error report.
        QVERIFY(d().errorReports.isEmpty());

        // The file is not left held: once the other holder lets go, it opens.
        if (holder) {
            holder.reset();
            open("openButton", file, QStringLiteral("pw"));
            QCOMPARE(d().boxes.size(), 1);
            QCOMPARE(w.riddleModel()->rowCount(), 3);
        }
    }

    // --- Opening from elsewhere: the command line, a drop ---------------------------------------

    // A document named on the command line opens exactly as Load Riddle would open it after its dialog.
    void givenDocumentOpensAsLoadRiddleWould_data() {
        QTest::addColumn<bool>("exists");
        QTest::newRow("a document") << true;
        QTest::newRow("a missing file") << false;
    }
    // The password answer is queued first, since openGivenDocument prompts without any file
    // dialog.
    void givenDocumentOpensAsLoadRiddleWould() {
        QFETCH(bool, exists);
        MainWindow& w = f->w();
        if (exists) writeDocument(path("week1.rdz"), docRiddles(), kDocSettings, "pw");
        d().passwordAnswers.push_back(QStringLiteral("pw"));
        w.openGivenDocument(path("week1.rdz"));
        QVERIFY(d().fileDialogs.isEmpty());
        // Even a missing file is prompted for before the read fails.
        QCOMPARE(d().passwordBoxes.size(), 1);
        QCOMPARE(d().passwordBoxes[0].prompt, QStringLiteral("Please Enter password to open week1.rdz"));
        if (exists) {
            QVERIFY(d().boxes.isEmpty());
            QVERIFY(!ui(w).startPanel->isVisible());
            QCOMPARE(w.document().filePath(), path("week1.rdz"));
            QCOMPARE(w.riddleModel()->entries(), docRiddles());
        } else {
            QCOMPARE(d().boxes.size(), 1);
            QCOMPARE(d().boxes[0].title, QStringLiteral("Load Error"));
            QCOMPARE(d().boxes[0].text,
                     QStringLiteral("File week1.rdz is probably not exist or the file is being used"));
            // A failed given document leaves the start panel up and lists nothing.
            QVERIFY(ui(w).startPanel->isVisible());
            QCOMPARE(w.riddleModel()->rowCount(), 0);
        }
    }

    // The program's own command line: --help and --version answer without a window; anything else is
    // refused with exit status 64.
    void commandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "halvix 1.0.0\n"
                                   << "";
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: halvix [FILE.rdz]\n"
                                << "";
        QTest::newRow("unknown option, its value not repeated")
            << QStringList{"--colour=secret"} << 64 << ""
            << "halvix: unknown option 'colour'\nTry 'halvix --help'.\n";
        QTest::newRow("two documents") << QStringList{"a.rdz", "b.rdz"} << 64 << ""
                                       << "halvix: one document at a time\nTry 'halvix --help'.\n";
    }
    // Runs the real program as a child process, with no window shown.
    void commandLine() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
#ifdef _WIN32
        // The window program writes these few lines as text, which on Windows ends its lines in CR LF
        // (halvix-doc, whose output is data, writes the same bytes everywhere).
        out.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        err.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
#endif
        QProcess program;
        program.setProgram(QStringLiteral(HALVIX_PATH));
        // "-platform offscreen" selects Qt's offscreen platform plugin, so no display is needed.
        program.setArguments(QStringList{"-platform", "offscreen"} + args);
        program.start();
        // The 30 s limit only keeps a hung program from hanging the test.
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), status);
        const QString output = QString::fromUtf8(program.readAllStandardOutput());
        // Output is checked as a prefix and errors as a suffix, so lines before the expected error
        // text are allowed.
        QCOMPARE(output.left(out.size()), out);
        // Where nothing is expected on standard output, nothing at all may be there.
        if (out.isEmpty()) QVERIFY2(output.isEmpty(), qPrintable(output));
        const QString error = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(error.right(err.size()), err);
        // The value given with an unknown option must not be repeated in any message.
        QVERIFY(!error.contains("secret"));
    }

    // A name that is not UTF-8 would reach the window with its odd bytes replaced, and it would open,
    // and later save over, a file of another name: it is refused before the window starts.
    void commandLineNameThatIsNotUtf8() {
#ifdef _WIN32
        QSKIP("Windows names are UTF-16");
#else
        // The raw byte after the directory part is not followed by UTF-8 continuation bytes, so
        // the name is not valid UTF-8. QProcess takes its arguments as QString, which could not
        // carry that byte intact, so the program is started with fork and execl.
        const QByteArray name = QFile::encodeName(path("R")) + "\xe4tsel.rdz";
        int err[2];
        // The pipe catches the child's standard error, which the child redirects to it with dup2
        // before exec.
        QCOMPARE(::pipe(err), 0);
        const pid_t pid = ::fork();
        // In the child: _exit(127) follows only if execl fails, and does not run the parent's exit
        // handlers.
        if (pid == 0) {
            ::dup2(err[1], 2);
            ::close(err[0]);
            ::close(err[1]);
            ::execl(HALVIX_PATH, HALVIX_PATH, "-platform", "offscreen", name.constData(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(err[1]);
        QByteArray error;
        char buffer[1024];
        // Reads until end of file, which arrives once the child exits, because the parent closed
        // its own write end first.
        for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) error.append(buffer, n);
        ::close(err[0]);
        int raw = 0;
        // waitpid reaps the child and gives its raw status, which must be a normal exit with
        // status 64.
        QCOMPARE(::waitpid(pid, &raw, 0), pid);
        QVERIFY(WIFEXITED(raw));
        QCOMPARE(WEXITSTATUS(raw), 64);
        // The message shows the bad byte escaped as \xE4 rather than writing it raw.
        QCOMPARE(QString::fromUtf8(error),
                 QStringLiteral(
                     "halvix: '%1\\xE4tsel.rdz' is not valid UTF-8: Halvix opens files by UTF-8 names only, "
                     "so that it never opens or saves over a file of another name; rename the file\n")
                     .arg(path("R")));
#endif
    }

    // A save in place that was killed outright left the document as it was in a backup beside it: an
    // open of the document says where.
    void openTellsOfLeftBackups() {
        MainWindow& w = f->w();
        writeDocument(path("week1.rdz"), docRiddles(), kDocSettings, "pw");
        // A backup named like the document plus a suffix; its content does not matter, only that
        // it exists beside the document.
        QVERIFY(WriteBytes(path("week1.rdz.old-k1lLed"), "the document before"));
        f->startNewDocument();
        open("openButton", path("week1.rdz"), QStringLiteral("pw"));
        QVERIFY(w.riddleModel()->entries() == docRiddles());
        QCOMPARE(d().boxes.size(), 1);
        // The open itself succeeds; the box only warns, under the Load Riddle title, and gives the
        // backup's path in native separators.
        QCOMPARE(d().boxes[0].title, QStringLiteral("Load Riddle"));
        QCOMPARE(d().boxes[0].text,
                 QStringLiteral("A save of week1.rdz was cut short. The document as it was before "
                                "that save is kept in:\n%1")
                     .arg(QDir::toNativeSeparators(path("week1.rdz.old-k1lLed"))));
        QCOMPARE(d().boxes[0].icon, BoxIcon::Warning);
        // Removed so the backup cannot reach later tests that open week1.rdz.
        QFile::remove(path("week1.rdz.old-k1lLed"));
    }

    // Files dropped on the window: one .rdz opens as Load Riddle would; anything else is refused.
    void drops_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("refusal");  // empty: opened
        QTest::newRow("a document") << QStringList{"week1.rdz"} << false << "";
        // The .rdz extension is matched regardless of case.
        QTest::newRow("a document named in capitals") << QStringList{"WEEK1.RDZ"} << false << "";
        QTest::newRow("a text file") << QStringList{"notes.txt"} << false
                                     << "Only a Halvix document (.rdz) or riddles in a .csv or .json file "
                                        "can be dropped here; notes.txt is none "
                                        "of them.";
        QTest::newRow("two documents")
            << QStringList{"week1.rdz", "week2.rdz"} << false << "Please drop one document at a time.";
        QTest::newRow("while editing a riddle")
            << QStringList{"week1.rdz"} << true << "Please finish or cancel editing the riddle first.";
    }
    void drops() {
        QFETCH(QStringList, files);
        QFETCH(bool, editing);
        QFETCH(QString, refusal);
        MainWindow& w = f->w();
        QList<QUrl> urls;
        for (const QString& name : files) {
            // Each name is written as a real document, the .txt one included, so any refusal comes
            // from the name or the state, not the content.
            writeDocument(path(name), docRiddles(), kDocSettings, "pw");
            urls.append(QUrl::fromLocalFile(path(name)));
        }
        // A riddle is put into editing, which must block a drop that would otherwise open.
        if (editing) {
            f->startNewDocument();
            addRiddles(1);
            f->select({0});
            w.editRiddle();
        }
        // The drop events only borrow the mime data; sendEvent delivers synchronously, so it is
        // deleted right after.
        auto* mime = new QMimeData;
        mime->setUrls(urls);
        // Dropped on the riddle list, which takes no drops itself: the window does.
        QWidget* target = ui(w).riddleTable->viewport();
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // The drag must be accepted on entering, or no drop would follow.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        // One password answer is queued; refused drops never use it, as no prompt is asked.
        d().passwordAnswers.push_back(QStringLiteral("pw"));
        QCoreApplication::sendEvent(target, &drop);
        delete mime;
        if (refusal.isEmpty()) {
            QVERIFY(d().boxes.isEmpty());
            QCOMPARE(w.document().filePath(), path(files.front()));
            // The dropped document's 2 riddles, opened into a fresh window.
            QCOMPARE(w.riddleModel()->rowCount(), 2);
        } else {
            QCOMPARE(d().boxes.size(), 1);
            QCOMPARE(d().boxes[0].title, QStringLiteral("Drop Error"));
            QCOMPARE(d().boxes[0].text, refusal);
            QVERIFY(d().passwordBoxes.isEmpty());
            // A refused drop leaves no document path set.
            QVERIFY(w.document().filePath().isEmpty());
        }
    }

    // --- Help and about --------------------------------------------------------------------------

    void helpOpensTheGuideInAWindowOfItsOwn() {
        MainWindow& w = f->w();
        click(ui(w).guideButton);
        HelpWindow* help = w.helpWindow();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QVERIFY(help->isWindow());
        QCOMPARE(help->windowTitle(), QStringLiteral("Halvix Help"));
        const QString guide = help->browser()->toPlainText();
        // Checks a few passages, so the guide text can change around them.
        for (const char* part : {"Your first document", "Passwords", "not strong encryption", "halvix-doc"})
            QVERIFY2(guide.contains(QString::fromLatin1(part)), part);
        // Within the guide a link moves within it; a link out of it goes to the system's browser.
        help->follow(QUrl(QStringLiteral("#saving")));
        // An in-page anchor is followed inside the browser, so nothing goes to the system.
        QVERIFY(d().openedUrls.isEmpty());
        help->follow(QUrl(QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html")));
        QCOMPARE(d().openedUrls, QStringList{"https://www.gnu.org/licenses/gpl-3.0.html"});
        // One guide window, however often asked.
        click(ui(w).guideButton);
        // Asking again shows the same window rather than a second one.
        QCOMPARE(w.helpWindow(), help);
        QCOMPARE(ui(w).guideButton->property("hint").toString(),
                 QStringLiteral("Little directions of how to use this tool (F1)"));
    }

    void aboutBox() {
        MainWindow& w = f->w();
        click(ui(w).aboutButton);
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("About Halvix"));
        QCOMPARE(d().boxes[0].icon, BoxIcon::Information);
        // Parented to the window, unlike the wrong-password box.
        QCOMPARE(d().boxes[0].owner, &w);
        const QString text = d().boxes[0].text;
        // The Qt version is read at run time through qVersion(), so the box must show the library
        // actually loaded.
        for (const QString& part :
             {QStringLiteral("Halvix 1.0.0"), QStringLiteral("riddle documents for the loader"),
              QStringLiteral("GNU General Public License, version 3 or later"),
              QStringLiteral("Qt ") + QString::fromLatin1(qVersion())})
            QVERIFY2(text.contains(part), qPrintable(part));
        QCOMPARE(ui(w).aboutButton->property("hint").toString(), QStringLiteral("About this tool creator"));
    }
};

QTEST_MAIN(TestDocumentsOpen)
#include "test_documents_open.moc"
