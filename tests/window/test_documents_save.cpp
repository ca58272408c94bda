// SPDX-License-Identifier: GPL-3.0-or-later
// Saving through the window: Save, Save As, a new document, and what keeps the author's work.
#include "documentstest.h"

class TestDocumentsSave : public DocumentsTest {
    Q_OBJECT

private slots:
    // --- Saving -------------------------------------------------------------------------------

    void authorBoxSaveWritesWhatTheCoreWrites() {
        MainWindow& w = f->w();
        f->startNewDocument();
        f->addRiddle("first", "a clue");
        f->addRiddle("secondRiddle", "two words");
        f->addRiddle("third3", "c");
        type(ui(w).authorNameEdit, "Ann Author");
        setRules(w, {true, false, true, false, false});
        type(ui(w).newPasswordEdit, "Secret Key");
        d().saveAnswers.push_back(path("doc"));
        click(ui(w).saveSettingsButton);

        QCOMPARE(d().fileDialogs.size(), 1);
        QVERIFY(d().fileDialogs[0].save);
        QCOMPARE(d().fileDialogs[0].title, QStringLiteral("Save Halvix Document"));
        QCOMPARE(d().fileDialogs[0].filter, QStringLiteral("Halvix Document (*.rdz)"));
        QCOMPARE(d().fileDialogs[0].parent, &w);

        const RiddleList& listed = w.riddleModel()->entries();
        QCOMPARE(listed.size(), std::size_t(3));
        QCOMPARE(UnscrambleRiddle(listed[1].caption), std::string("secondRiddle"));
        QCOMPARE(ReadBytes(path("doc.rdz")),
                 expectedBytes(listed, "Ann Author\r-1\r0\r-1\r0\r0\r3", "Secret Key"));
        QCOMPARE(w.document().password(), std::string("Secret Key"));
        for (QLineEdit* e : {ui(w).newPasswordEdit, ui(w).lastPasswordEdit})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QVERIFY(w.document().isSaved());
        // The first save of a new document makes its file the document's: the title names it.
        QCOMPARE(w.document().filePath(), path("doc.rdz"));
        QCOMPARE(w.windowTitle(), QStringLiteral("doc.rdz[*] - Halvix"));
        QVERIFY(!w.isWindowModified());
        QVERIFY(d().errorReports.isEmpty());
        QVERIFY(d().launches.isEmpty());
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].owner, &w);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Save Completed"));
        QCOMPARE(d().boxes[0].text, QStringLiteral("Setting saved successfully"));
        QCOMPARE(d().boxes[0].icon, BoxIcon::Information);

        // From now on the new password, and only it, is the last used one.
        type(ui(w).lastPasswordEdit, "");
        click(ui(w).saveSettingsButton);
        QCOMPARE(d().boxes.size(), 2);
        QCOMPARE(d().boxes[1].title, QStringLiteral("Save Error"));
        QCOMPARE(d().fileDialogs.size(), 1);
        // Save remembers: the document's own file is written again, without a dialog.
        type(ui(w).lastPasswordEdit, "Secret Key");
        click(ui(w).saveSettingsButton);
        QCOMPARE(d().fileDialogs.size(), 1);
        QCOMPARE(d().boxes.size(), 3);
        QCOMPARE(d().boxes[2].title, QStringLiteral("Save Completed"));
        QCOMPARE(w.document().password(), std::string());  // Change To was left empty
        QCOMPARE(ReadBytes(path("doc.rdz")), expectedBytes(listed, "Ann Author\r-1\r0\r-1\r0\r0\r3", ""));
    }

    // Every save writes the name and rules as the author box shows them (the author box's own Save or
    // not), so the document opens again with its name and rules.
    void everySaveCarriesTheAuthorBox() {
        MainWindow& w = f->w();
        f->startNewDocument();
        addRiddles(2);
        type(ui(w).authorNameEdit, "Bob");
        setRules(w, {false, false, false, false, true});
        d().saveAnswers.push_back(path("first"));
        click(ui(w).saveAsButton);
        QCOMPARE(ReadBytes(path("first.rdz")),
                 expectedBytes(w.riddleModel()->entries(), "Bob\r0\r0\r0\r0\r-1\r2", ""));

        // The first save of a new document gave it its file: Save writes it again without a dialog.
        QCOMPARE(w.document().filePath(), path("first.rdz"));
        type(ui(w).authorNameEdit, "Bobby");
        QVERIFY(w.document().isModified());  // a name changed is a change to save
        click(ui(w).saveButton);
        QCOMPARE(d().fileDialogs.size(), 1);
        QCOMPARE(ReadBytes(path("first.rdz")),
                 expectedBytes(w.riddleModel()->entries(), "Bobby\r0\r0\r0\r0\r-1\r2", ""));
        QVERIFY(!w.document().isModified());

        WindowFixture other;
        other.desktop.openAnswers.push_back(path("first.rdz"));
        other.desktop.passwordAnswers.push_back(QString());
        QTest::mouseClick(ui(other.w()).loadRiddleChoice, Qt::LeftButton, {}, QPoint(250, 70));
        QVERIFY(other.desktop.boxes.isEmpty());
        QCOMPARE(ui(other.w()).authorNameEdit->text(), QStringLiteral("Bobby"));
        QCOMPARE(rulesOf(other.w()), (Rules{false, false, false, false, true}));
        QVERIFY(other.w().riddleModel()->entries() == w.riddleModel()->entries());
    }

    void saveAsForcesTheExtension_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "notes"
                                      << "notes.rdz";
        QTest::newRow("another extension") << "notes.txt"
                                           << "notes.rdz";
        QTest::newRow("two full stops") << "a.b.c"
                                        << "a.b.rdz";
        QTest::newRow("ending in a full stop") << "notes."
                                               << "notes.rdz";
        QTest::newRow("full stop in the folder") << "my.dir/notes"
                                                 << "my.dir/notes.rdz";
        QTest::newRow("already .rdz") << "notes.rdz"
                                      << "notes.rdz";
    }
    void saveAsForcesTheExtension() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        MainWindow& w = f->w();
        QVERIFY(QDir(dir->path()).mkdir("my.dir"));
        // Files that are there already: another extension is left alone, an .rdz is replaced only when
        // the author says so (the name may be made only after the dialog, which then could not ask).
        QVERIFY(WriteBytes(path("notes.txt"), "keep me"));
        QVERIFY(WriteBytes(path("notes.rdz"), "old document"));
        f->startNewDocument();
        addRiddles(1);
        const bool replaces = written == QLatin1String("notes.rdz");
        if (replaces) d().boxAnswers.push_back(BoxAnswer::Yes);
        d().saveAnswers.push_back(path(typed));
        click(ui(w).saveAsButton);

        QVERIFY(d().errorReports.isEmpty());
        QCOMPARE(d().boxes.size(), replaces ? 1 : 0);
        if (replaces) {
            QCOMPARE(d().boxes[0].text,
                     QStringLiteral("notes.rdz already exists. Do you want to replace it?"));
            QCOMPARE(d().boxes[0].buttons, BoxButtons::YesNo);
        }
        QCOMPARE(ReadBytes(path(written)),
                 expectedBytes(w.riddleModel()->entries(), "\r0\r0\r0\r0\r0\r1", ""));
        QCOMPARE(ReadBytes(path("notes.txt")), std::string("keep me"));
        if (written != QLatin1String("notes.rdz"))
            QCOMPARE(ReadBytes(path("notes.rdz")), std::string("old document"));
        QStringList expectedFiles{"my.dir", "notes.rdz", "notes.txt"};
        if (!written.contains('/') && !expectedFiles.contains(written)) expectedFiles.append(written);
        expectedFiles.sort();
        QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 expectedFiles);
    }

    void fileNamesOfTheDialogs_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("forced");
        QTest::addColumn<QString>("withoutFolder");
        QTest::newRow("Windows path") << "C:\\my.dir\\notes"
                                      << "C:\\my.dir\\notes.rdz"
                                      << "notes";
        QTest::newRow("drive only") << "C:notes.txt"
                                    << "C:notes.rdz"
                                    << "notes.txt";
        QTest::newRow("Qt path") << "/home/my.dir/week1.rdz"
                                 << "/home/my.dir/week1.rdz"
                                 << "week1.rdz";
    }
    void fileNamesOfTheDialogs() {
        QFETCH(QString, name);
        QFETCH(QString, forced);
        QFETCH(QString, withoutFolder);
        QCOMPARE(ForceRdzExtension(name), forced);
        QCOMPARE(FileNameWithoutFolder(name), withoutFolder);
    }

    void saveRequestWithAnEmptyList_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Save") << "saveButton";
        QTest::newRow("Save As") << "saveAsButton";
        QTest::newRow("New, answered Yes") << "newButton";
    }
    void saveRequestWithAnEmptyList() {
        QFETCH(QString, command);
        MainWindow& w = f->w();
        f->startNewDocument();
        d().boxAnswers.push_back(BoxAnswer::Yes);
        d().saveAnswers.push_back(path("never"));
        click(w.findChild<QWidget*>(command));

        const int errorBox = command == QLatin1String("newButton") ? 1 : 0;
        QCOMPARE(d().boxes.size(), errorBox + 1);
        QCOMPARE(d().boxes[errorBox].owner, nullptr);
        QCOMPARE(d().boxes[errorBox].title, QStringLiteral("Save Error"));
        QCOMPARE(d().boxes[errorBox].text,
                 QStringLiteral("Please add at least one riddle to continue saving"));
        QCOMPARE(d().boxes[errorBox].icon, BoxIcon::Error);
        QVERIFY(d().fileDialogs.isEmpty());
        QVERIFY(d().launches.isEmpty());
        QCOMPARE(d().quits, 0);
        QVERIFY(!QFile::exists(path("never.rdz")));
    }

    // A file that cannot be created goes to the error report; nothing else changes and nothing
    // restarts, also when the save was to be followed by a fresh document.
    void saveIntoAFolderWithoutWritePermission_data() {
        QTest::addColumn<bool>("viaNew");
        QTest::newRow("Save As") << false;
        QTest::newRow("New, answered Yes") << true;
    }
    void saveIntoAFolderWithoutWritePermission() {
#ifdef _WIN32
        QSKIP("folder permissions are POSIX here");
#else
        QFETCH(bool, viaNew);
        MainWindow& w = f->w();
        f->startNewDocument();
        addRiddles(2);
        const RiddleList before = w.riddleModel()->entries();
        // The folder may be reached by anyone, but written by no one but root.
        QVERIFY(QDir(dir->path()).mkdir("locked"));
        QCOMPARE(::chmod(QFile::encodeName(dir->path()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(path("locked")).constData(), 0555), 0);
        d().saveAnswers.push_back(path("locked/doc"));
        {
            AsOrdinaryUser user;
            if (viaNew) {
                d().boxAnswers.push_back(BoxAnswer::Yes);
                click(ui(w).newButton);
            } else {
                click(ui(w).saveAsButton);
            }
        }

        QCOMPARE(d().errorReports.size(), 1);
        const QString target = QDir::toNativeSeparators(path("locked/doc.rdz"));
        QVERIFY2(d().errorReports[0].startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(target)),
                 qPrintable(d().errorReports[0]));
        QVERIFY2(d().errorReports[0].contains(QStringLiteral("ermission denied")),
                 qPrintable(d().errorReports[0]));
        QCOMPARE(WithFinalFullStop(d().errorReports[0]).back(), QChar(u'.'));
        QVERIFY(QDir(path("locked")).isEmpty());
        QVERIFY(!w.document().isSaved());
        QVERIFY(w.riddleModel()->entries() == before);
        QVERIFY(d().launches.isEmpty());
        QCOMPARE(d().quits, 0);
        QCOMPARE(d().boxes.size(), viaNew ? 1 : 0);

        // The restart that New asked for does not carry over to a later plain Save.
        d().saveAnswers.push_back(path("doc"));
        click(ui(w).saveButton);
        QVERIFY(QFile::exists(path("doc.rdz")));
        QVERIFY(w.document().isSaved());
        QVERIFY(d().launches.isEmpty());
        QCOMPARE(d().quits, 0);
#endif
    }

    // Open document A, Save As B, Save: the Save writes A again and leaves B alone.
    void saveAfterOpeningAAndSavingAsBWritesA() {
        MainWindow& w = f->w();
        writeDocument(path("a.rdz"), docRiddles(), kDocSettings, "pw");
        open("loadRiddleChoice", path("a.rdz"), QStringLiteral("pw"));
        QVERIFY(d().boxes.isEmpty());
        d().saveAnswers.push_back(path("b"));
        click(ui(w).saveAsButton);
        // The settings as the author box shows them (the file's "7", "TRUE" and "false" read as rules).
        const std::string b = ReadBytes(path("b.rdz"));
        QCOMPARE(b, expectedBytes(docRiddles(), "Doc Author\r-1\r0\r-1\r-1\r0\r2", "pw"));
        // The copy went where the status bar says; the document is still A's.
        QCOMPARE(ui(w).statusBar->currentMessage(), QStringLiteral("A copy of the document was saved as ") +
                                                        QDir::toNativeSeparators(path("b.rdz")));
        QCOMPARE(w.windowTitle(), QStringLiteral("a.rdz[*] - Halvix"));

        f->addRiddle("gamma", "third clue");
        click(ui(w).saveButton);
        QCOMPARE(d().fileDialogs.size(), 2);  // the open and the Save As dialogs only
        QCOMPARE(w.document().filePath(), path("a.rdz"));
        // The count is that of the riddles written: 3, where the file said 2.
        QCOMPARE(ReadBytes(path("a.rdz")),
                 expectedBytes(w.riddleModel()->entries(), "Doc Author\r-1\r0\r-1\r-1\r0\r3", "pw"));
        QCOMPARE(readBack(path("a.rdz"), "pw").size(), std::size_t(4));
        QCOMPARE(ReadBytes(path("b.rdz")), b);
        QVERIFY(w.document().isSaved());
    }

    // Paths as Windows writes them, with a drive letter and backslashes, as the command line and the
    // registered open command hand them over: an open with a password, a Save that replaces the
    // opened document and a Save As all go through such a path. The boxes name the file alone; a
    // save that fails names the whole path as Windows writes it.
    void windowsPathsWithADriveLetter() {
#ifndef _WIN32
        QSKIP("drive letters and backslashes are Windows' own");
#else
        MainWindow& w = f->w();
        const QString folder = QDir::toNativeSeparators(dir->path());
        QVERIFY2(QRegularExpression(QStringLiteral(R"(^[A-Za-z]:\\[^/]+$)")).match(folder).hasMatch(),
                 qPrintable(folder));
        QVERIFY(QDir(dir->path()).mkdir("my.dir"));
        const QString week = folder + QStringLiteral("\\my.dir\\week1.rdz");
        writeDocument(week, docRiddles(), kDocSettings, "pw");
        QVERIFY(QFile::exists(path("my.dir/week1.rdz")));

        open("loadRiddleChoice", week, QStringLiteral("pw"));
        QCOMPARE(d().passwordBoxes.size(), 1);
        QCOMPARE(d().passwordBoxes[0].prompt, QStringLiteral("Please Enter password to open week1.rdz"));
        QVERIFY(d().boxes.isEmpty());
        QVERIFY(w.riddleModel()->entries() == docRiddles());
        QCOMPARE(w.document().filePath(), week);

        f->addRiddle("gamma", "third clue");
        click(ui(w).saveButton);
        QVERIFY2(d().errorReports.isEmpty(), qPrintable(d().errorReports.join(u'\n')));
        QCOMPARE(d().fileDialogs.size(), 1);  // the open's only: Save wrote the opened document
        QVERIFY(w.document().isSaved());
        // Every save writes the author box as it stands, and the count of riddles.
        QCOMPARE(ReadBytes(path("my.dir/week1.rdz")),
                 expectedBytes(w.riddleModel()->entries(), "Doc Author\r-1\r0\r-1\r-1\r0\r3", "pw"));
        QCOMPARE(readBack(week, "pw").size(), std::size_t(4));

        // The extension is forced on the file's name, not on the folder's.
        d().saveAnswers.push_back(folder + QStringLiteral("\\my.dir\\copy"));
        click(ui(w).saveAsButton);
        QVERIFY2(d().errorReports.isEmpty(), qPrintable(d().errorReports.join(u'\n')));
        QCOMPARE(ReadBytes(path("my.dir/copy.rdz")), ReadBytes(path("my.dir/week1.rdz")));
        // Nothing of the writer's own is left beside them.
        QCOMPARE(QDir(path("my.dir")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"copy.rdz", "week1.rdz"}));

        open("openButton", folder + QStringLiteral("\\my.dir\\gone.rdz"), QStringLiteral("pw"));
        QCOMPARE(d().passwordBoxes.size(), 2);
        QCOMPARE(d().passwordBoxes[1].prompt, QStringLiteral("Please Enter password to open gone.rdz"));
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Load Error"));
        QCOMPARE(d().boxes[0].text,
                 QStringLiteral("File gone.rdz is probably not exist or the file is being used"));

        d().saveAnswers.push_back(folder + QStringLiteral("\\no\\such\\x"));
        click(ui(w).saveAsButton);
        QCOMPARE(d().errorReports.size(), 1);
        const QString cannot = QStringLiteral("Cannot create file \"%1\\no\\such\\x.rdz\". ").arg(folder);
        QVERIFY2(d().errorReports[0].startsWith(cannot), qPrintable(d().errorReports[0]));
        QVERIFY(!QDir(path("no")).exists());
#endif
    }

    // --- New document ----------------------------------------------------------------------------

    void newDocument_data() {
        QTest::addColumn<bool>("savedBefore");
        QTest::addColumn<int>("answer");  // BoxAnswer; ignored when nothing is asked
        QTest::addColumn<bool>("dialogAnswered");
        QTest::addColumn<bool>("restarts");
        QTest::addColumn<bool>("written");
        QTest::newRow("saved: restarts at once") << true << int(BoxAnswer::Cancel) << false << true << false;
        QTest::newRow("Yes, saved") << false << int(BoxAnswer::Yes) << true << true << true;
        QTest::newRow("Yes, dialog cancelled") << false << int(BoxAnswer::Yes) << false << false << false;
        QTest::newRow("No") << false << int(BoxAnswer::No) << true << true << false;
        QTest::newRow("Cancel") << false << int(BoxAnswer::Cancel) << true << false << false;
    }
    void newDocument() {
        QFETCH(bool, savedBefore);
        QFETCH(int, answer);
        QFETCH(bool, dialogAnswered);
        QFETCH(bool, restarts);
        QFETCH(bool, written);
        MainWindow& w = f->w();
        f->startNewDocument();
        addRiddles(2);
        if (savedBefore) {
            d().saveAnswers.push_back(path("earlier"));
            click(ui(w).saveAsButton);
            QVERIFY(w.document().isSaved());
        }
        const qsizetype dialogsBefore = d().fileDialogs.size();
        d().boxAnswers.push_back(BoxAnswer(answer));
        d().saveAnswers.push_back(dialogAnswered ? std::optional<QString>(path("new")) : std::nullopt);
        d().launchAnswers.push_back(true);
        click(ui(w).newButton);

        if (savedBefore) {
            QVERIFY(d().boxes.isEmpty());
        } else {
            QCOMPARE(d().boxes.size(), 1);
            QCOMPARE(d().boxes[0].owner, &w);
            QCOMPARE(d().boxes[0].title, QStringLiteral("New Document Warning"));
            QCOMPARE(d().boxes[0].text,
                     QStringLiteral(
                         "You have made change, do you want to save it first before create a new one ?"));
            QCOMPARE(d().boxes[0].icon, BoxIcon::Warning);
            QCOMPARE(d().boxes[0].buttons, BoxButtons::YesNoCancel);
        }
        QCOMPARE(d().fileDialogs.size() - dialogsBefore,
                 BoxAnswer(answer) == BoxAnswer::Yes && !savedBefore ? 1 : 0);
        QCOMPARE(QFile::exists(path("new.rdz")), written);
        if (written)
            QCOMPARE(ReadBytes(path("new.rdz")),
                     expectedBytes(w.riddleModel()->entries(), "\r0\r0\r0\r0\r0\r2", ""));
        QCOMPARE(d().launches,
                 restarts ? QStringList{QCoreApplication::applicationFilePath()} : QStringList{});
        QCOMPARE(d().quits, restarts ? 1 : 0);
        QVERIFY(d().errorReports.isEmpty());
        QCOMPARE(w.riddleModel()->rowCount(), 2);
    }

    // --- Keeping the author's work ------------------------------------------------------------

    // Before the first save of a run without a password, the author is asked once whether to store the
    // riddles readable by anyone.
    void savingWithoutAPasswordIsAskedOnce() {
        WindowFixture fresh;  // nothing confirmed yet
        MainWindow& w = fresh.w();
        fresh.startNewDocument();
        fresh.addRiddle(QStringLiteral("Sun"), QStringLiteral("bright"));
        ScriptedDesktop& desk = fresh.desktop;

        desk.boxAnswers.push_back(BoxAnswer::No);
        QTest::mouseClick(ui(w).saveButton, Qt::LeftButton);
        QCOMPARE(desk.boxes.size(), 1);
        QCOMPARE(desk.boxes[0].title, QStringLiteral("Save Warning"));
        QCOMPARE(desk.boxes[0].text,
                 QStringLiteral("The document has no password, so anyone can read its riddles in "
                                "the file. Save it without a password?"));
        QCOMPARE(desk.boxes[0].buttons, BoxButtons::YesNo);
        QCOMPARE(desk.boxes[0].owner, &w);
        QVERIFY(desk.fileDialogs.isEmpty());
        QVERIFY(!w.document().isSaved());

        desk.boxAnswers.push_back(BoxAnswer::Yes);
        desk.saveAnswers.push_back(path("plain"));
        QTest::mouseClick(ui(w).saveButton, Qt::LeftButton);
        QVERIFY(QFile::exists(path("plain.rdz")));
        // Once said, not asked again this run.
        desk.saveAnswers.push_back(path("again"));
        QTest::mouseClick(ui(w).saveAsButton, Qt::LeftButton);
        QVERIFY(QFile::exists(path("again.rdz")));
        QCOMPARE(desk.boxes.size(), 2);
        QCOMPARE(desk.unanswered, 0);
    }

    void savingWithAPasswordAsksNothing() {
        WindowFixture fresh;
        MainWindow& w = fresh.w();
        fresh.startNewDocument();
        fresh.addRiddle(QStringLiteral("Sun"), QStringLiteral("bright"));
        w.document().setPassword("secret");
        fresh.desktop.saveAnswers.push_back(path("kept"));
        QTest::mouseClick(ui(w).saveButton, Qt::LeftButton);
        QVERIFY(fresh.desktop.boxes.isEmpty());
        QVERIFY(QFile::exists(path("kept.rdz")));
    }

    // Closing the window (its close button, Alt+F4, the system menu) with work not saved asks first.
    void closingAsksBeforeWorkIsLost_data() {
        QTest::addColumn<QString>("done");       // what the author did before closing
        QTest::addColumn<int>("answer");         // BoxAnswer to "Save changes...?", -1: no question expected
        QTest::addColumn<bool>("saveDialogOk");  // the Save As dialog, when Yes leads to it
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("only started") << "nothing" << -1 << false << true << false;
        QTest::newRow("riddle added, Yes") << "add" << int(BoxAnswer::Yes) << true << true << true;
        QTest::newRow("riddle added, Yes, dialog cancelled")
            << "add" << int(BoxAnswer::Yes) << false << false << false;
        QTest::newRow("riddle added, No") << "add" << int(BoxAnswer::No) << false << true << false;
        QTest::newRow("riddle added, Cancel") << "add" << int(BoxAnswer::Cancel) << false << false << false;
        QTest::newRow("riddle deleted") << "delete" << int(BoxAnswer::Cancel) << false << false << false;
        QTest::newRow("author name typed") << "name" << int(BoxAnswer::No) << false << true << false;
        QTest::newRow("rule ticked") << "rule" << int(BoxAnswer::No) << false << true << false;
        QTest::newRow("added, then saved") << "add+save" << -1 << false << true << false;
        QTest::newRow("a document opened") << "open" << -1 << false << true << false;
        QTest::newRow("a document opened twice") << "open+open" << -1 << false << true << false;
        // The open appends to the typed riddles, which are still in no file.
        QTest::newRow("riddle added, then a document opened")
            << "add+open" << int(BoxAnswer::Cancel) << false << false << false;
    }
    void closingAsksBeforeWorkIsLost() {
        QFETCH(QString, done);
        QFETCH(int, answer);
        QFETCH(bool, saveDialogOk);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        MainWindow& w = f->w();
        writeDocument(path("a.rdz"), docRiddles(), kDocSettings, "pw");
        if (done.startsWith("open")) {
            open("loadRiddleChoice", path("a.rdz"), QStringLiteral("pw"));
        } else if (done != "nothing") {
            f->startNewDocument();
        }
        if (done.startsWith("add")) addRiddles(1);
        if (done.endsWith("+open")) open("openButton", path("a.rdz"), QStringLiteral("pw"));
        if (done == "delete") {
            w.riddleModel()->appendEntries(docRiddles());
            f->select({0});
            d().boxAnswers.push_back(BoxAnswer::Yes);
            w.deleteRiddles();
        }
        if (done == "name") QTest::keyClicks(ui(w).authorNameEdit, QStringLiteral("Ann"));
        if (done == "rule") ui(w).rulesList->item(2)->setCheckState(Qt::Checked);
        if (done == "add+save") {
            d().saveAnswers.push_back(path("first"));
            click(ui(w).saveButton);
        }
        const qsizetype boxesBefore = d().boxes.size();
        if (answer >= 0) {
            d().boxAnswers.push_back(BoxAnswer(answer));
            d().saveAnswers.push_back(saveDialogOk ? std::optional<QString>(path("closing")) : std::nullopt);
        }
        QCOMPARE(w.close(), closes);
        QCOMPARE(d().boxes.size() - boxesBefore, answer >= 0 ? 1 : 0);
        if (answer >= 0) {
            QCOMPARE(d().boxes[boxesBefore].title, QStringLiteral("Save Changes"));
            QCOMPARE(d().boxes[boxesBefore].text, QStringLiteral("Save changes to the riddle document?"));
            QCOMPARE(d().boxes[boxesBefore].buttons, BoxButtons::YesNoCancel);
        }
        QCOMPARE(QFile::exists(path("closing.rdz")), saved);
        QCOMPARE(w.isVisible(), !closes);
    }
};

QTEST_MAIN(TestDocumentsSave)
#include "test_documents_save.moc"
