// SPDX-License-Identifier: GPL-3.0-or-later
// The document commands end to end: the real window, driven by its controls, with the scripted
// desktop answering the boxes and dialogs and the core reading back what was written.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <memory>

#include "ansitext.h"
#include "documentformat.h"
#include "documentoperations.h"
#include "filelock.h"
#include "helpwindow.h"
#include "mainwindow.h"
#include "riddledocument.h"
#include "riddlemodel.h"
#include "testsupport.h"
#include "windowfixture.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using Rules = QList<bool>;

// The trailer text of the prepared documents: the author name, five rule lines, then the riddle
// count. The test expects "-1", "7" and "TRUE" to read as ticked and "0" and "false" as unticked,
// which gives kDocRules below. The final 2 matches the two riddles of docRiddles.
const std::string kDocSettings = "Doc Author\r-1\r0\r7\rTRUE\rfalse\r2";
// The rules a window shows after opening a document written with kDocSettings, in rulesList order.
const Rules kDocRules{true, false, true, true, false};

// Two riddles made as Add would make them. The second clue holds a CR LF pair, so a line break
// inside a clue passes through every write and read that uses this list.
RiddleList docRiddles() {
    RiddleList list;
    for (const auto& [riddle, clue] :
         {std::pair{"alpha one", "first clue"}, std::pair{"beta 2", "line one\r\nline two"}}) {
        list.push_back(AddedRiddle(riddle, clue));
    }
    return list;
}

// The list is taken by value, so the trailer appended here never reaches the caller's list. The
// file is written by the core, not by the window, and so is input the window did not produce
// itself.
void writeDocument(const QString& path, RiddleList riddles, const std::string& settings,
                   const std::string& password) {
    riddles.push_back(MakeTrailer(settings));
    SaveRiddleList(riddles, path, password);
}

// What a save writes for the window's list under `password` with `settings` in the trailer.
std::string expectedBytes(const RiddleList& riddles, const std::string& settings,
                          const std::string& password) {
    // The copy keeps the caller's list, often the model's own entries, free of a trailer.
    // Comparing a file with these bytes checks it byte for byte, cipher included.
    RiddleList list = riddles;
    list.push_back(MakeTrailer(settings));
    return SerializeRiddleList(list, password);
}

// Reads the tick marks in rulesList order, one bool per item, so the result compares directly with
// a Rules literal such as {true, false, true, false, false}.
Rules rulesOf(const MainWindow& w) {
    Rules rules;
    for (int k = 0; k < ui(w).rulesList->count(); ++k)
        rules.append(ui(w).rulesList->item(k)->checkState() == Qt::Checked);
    return rules;
}

// Sets only the first rules.size() items and leaves any later item as it was. rules must not be
// longer than the list's item count.
void setRules(MainWindow& w, const Rules& rules) {
    for (int k = 0; k < rules.size(); ++k)
        ui(w).rulesList->item(k)->setCheckState(rules[k] ? Qt::Checked : Qt::Unchecked);
}

// Focuses the edit, clears it, then sends real key clicks, so the edit's text signals fire as they
// would for typing. An empty text leaves the field cleared, since keyClicks then sends nothing.
void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, text);
}

// A left click at the widget's centre, which fires a button's clicked signal just as the author's
// click would.
void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The list as the core reads it back from `path`, the trailer still on it.
RiddleList readBack(const QString& path, const std::string& password) {
    // The return value of LoadRiddleList is not looked at here; the comparisons that use this list
    // catch a failed read.
    RiddleList list;
    LoadRiddleList(list, path, password);
    return list;
}

}  // namespace

// QTest runs each private slot below as one test, with init before it and cleanup after it; a slot
// ending in _data supplies rows, and its namesake runs once per row. MainWindow is driven through
// its widgets, while WindowFixture's scripted desktop answers the boxes, file dialogs and launches
// and records each of them for checking.
class TestDocuments : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;
    // A fresh temporary folder for each test, so the files one test writes are not seen by the
    // next.
    std::unique_ptr<QTemporaryDir> dir;
    // Lives for the whole run and holds the QSettings files that initTestCase points both scopes
    // at.
    QTemporaryDir settingsDir;

    // Full path of name inside this test's temporary folder; a name may include a subfolder, such
    // as "my.dir/notes".
    QString path(const QString& name) const { return dir->filePath(name); }
    // The scripted desktop. Answers queued on it (openAnswers, saveAnswers, inputAnswers,
    // boxAnswers and so on) are taken in order, and the boxes, dialogs and launches the window
    // asks for are recorded on it.
    ScriptedDesktop& d() { return f->desktop; }

    // Adds count riddles through the fixture, named riddle1, riddle2 and so on, with clues "clue
    // 1", "clue 2" and so on; the names hold letters and digits only.
    void addRiddles(int count) {
        for (int i = 0; i < count; ++i)
            f->addRiddle(QStringLiteral("riddle%1").arg(i + 1), QStringLiteral("clue %1").arg(i + 1));
    }

    // The open command as the author runs it: the menu's Open, or "Load Riddle" on the start panel.
    void open(const QString& via, const QString& file, const std::optional<QString>& password) {
        // The file dialog's answer and then the prompt's answer are queued before the click,
        // because the window asks both while it handles the click. std::nullopt stands for a
        // cancelled prompt.
        d().openAnswers.push_back(file);
        d().inputAnswers.push_back(password);
        // The start panel's choice is clicked at a fixed point inside it rather than at its
        // centre.
        if (via == QLatin1String("loadRiddleChoice"))
            QTest::mouseClick(ui(f->w()).loadRiddleChoice, Qt::LeftButton, {}, QPoint(250, 70));
        else
            click(ui(f->w()).openButton);
    }

    // After a refused open: the list, author name and rules are as before, no document is current,
    // the start panel is as it was and the document still counts as changed.
    void verifyWindowUnchanged(const RiddleList& entries, const QString& name, const Rules& rules,
                               bool panelVisible) {
        MainWindow& w = f->w();
        QVERIFY(w.riddleModel()->entries() == entries);
        QCOMPARE(ui(w).authorNameEdit->text(), name);
        QCOMPARE(rulesOf(w), rules);
        QCOMPARE(w.document().filePath, QString());
        QCOMPARE(ui(w).startPanel->isVisible(), panelVisible);
        QVERIFY(!w.document().unchangedSinceSave);
    }

private slots:
    void initTestCase() {
        // The user's own settings must not leak into the tests.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        // Both scopes point at the same temporary folder, so the fallback password read next comes
        // from empty settings unless a test writes one.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, settingsDir.path());
        // Reads the fallback password once for the whole run; fallbackPasswordIsASetting reads it
        // again after changing the setting, and once more at its end.
        ReadFallbackPassword();
    }

    void init() {
        // init runs before each test function and before each data row, so every row starts with a
        // new folder and a new window.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // WindowFixture owns the window and its scripted desktop; a new one per row means no
        // queued answer or recorded box carries over from one row to the next.
        f = std::make_unique<WindowFixture>();
        // Saving without a password is confirmed once up front here; the question has tests of its own.
        f->w().document().plainSaveConfirmed = true;
    }

    void cleanup() {
        // The window goes first and the folder after it, so the folder is removed only once the
        // window is gone.
        f.reset();
        dir.reset();
    }

    // --- Saving -------------------------------------------------------------------------------

    void authorBoxSaveWritesWhatTheCoreWrites() {
        // Three riddles, an author name, the rules {true, false, true, false, false} and the new
        // password "Secret Key" are entered, then the author box's save is clicked with no
        // document opened, so it asks for a file name.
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

        // One save dialog, owned by the window, with the document's title and filter.
        QCOMPARE(d().fileDialogs.size(), 1);
        QVERIFY(d().fileDialogs[0].save);
        QCOMPARE(d().fileDialogs[0].title, QStringLiteral("Save Halvix Document"));
        QCOMPARE(d().fileDialogs[0].filter, QStringLiteral("Halvix Document (*.rdz)"));
        QCOMPARE(d().fileDialogs[0].parent, &w);

        const RiddleList& listed = w.riddleModel()->entries();
        QCOMPARE(listed.size(), std::size_t(3));
        // The model holds each caption in its stored form; UnscrambleRiddle turns it back into the
        // typed "secondRiddle".
        QCOMPARE(UnscrambleRiddle(listed[1].caption), std::string("secondRiddle"));
        // The expected trailer spells out the fields: the author, the five rules as -1 for ticked
        // and 0 for unticked (-1, 0, -1, 0, 0), then 3 for the three riddles.
        QCOMPARE(ReadBytes(path("doc.rdz")),
                 expectedBytes(listed, "Ann Author\r-1\r0\r-1\r0\r0\r3", "Secret Key"));
        QCOMPARE(w.document().settingsText, std::string("Ann Author\r-1\r0\r-1\r0\r0\r3"));
        QCOMPARE(w.document().password, std::string("Secret Key"));
        // After a successful settings save, all four password fields, masked and plain, are empty.
        for (QLineEdit* e : {ui(w).newPasswordEdit, ui(w).newPasswordPlainEdit, ui(w).lastPasswordEdit,
                             ui(w).lastPasswordPlainEdit})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QVERIFY(w.document().unchangedSinceSave);
        QCOMPARE(w.document().filePath, QString());  // a save never makes its file the current document
        QVERIFY(d().errorReports.isEmpty());
        QVERIFY(d().launches.isEmpty());
        // The one box is the success report, and its owner is the window.
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].owner, &w);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Save Completed"));
        QCOMPARE(d().boxes[0].text, QStringLiteral("Setting saved successfully"));
        QCOMPARE(d().boxes[0].icon, BoxIcon::Information);

        // From now on the new password, and only it, is the last used one.
        type(ui(w).lastPasswordEdit, "");
        // With the last-used field empty, the guard now refuses: a second box titled "Save Error",
        // and the dialog count stays at 1.
        click(ui(w).saveSettingsButton);
        QCOMPARE(d().boxes.size(), 2);
        QCOMPARE(d().boxes[1].title, QStringLiteral("Save Error"));
        QCOMPARE(d().fileDialogs.size(), 1);
        // The new password from the first save is now the last used one, so typing it lets the
        // save through, with a second dialog.
        type(ui(w).lastPasswordEdit, "Secret Key");
        d().saveAnswers.push_back(path("doc"));
        click(ui(w).saveSettingsButton);
        QCOMPARE(d().boxes.size(), 3);
        QCOMPARE(d().boxes[2].title, QStringLiteral("Save Completed"));
        QCOMPARE(w.document().password, std::string());  // Change To was left empty
        // The file is rewritten under the empty password, with the same trailer as before.
        QCOMPARE(ReadBytes(path("doc.rdz")), expectedBytes(listed, "Ann Author\r-1\r0\r-1\r0\r0\r3", ""));
    }

    // Until the author saves the settings, a save takes them from the fields as they are then, so
    // the document opens again with its name and rules.
    void saveBeforeSettingsAreSavedCarriesTheFields() {
        MainWindow& w = f->w();
        f->startNewDocument();
        addRiddles(2);
        type(ui(w).authorNameEdit, "Bob");
        setRules(w, {false, false, false, false, true});
        // settingsText stays empty while the author box has not been saved; the save below still
        // writes what the fields hold now.
        QCOMPARE(w.document().settingsText, std::string());
        d().saveAnswers.push_back(path("first"));
        click(ui(w).saveAsButton);
        // "Bob" and the rules {false, false, false, false, true} give "Bob\r0\r0\r0\r0\r-1\r2":
        // only the fifth rule is ticked, and there are two riddles.
        QCOMPARE(ReadBytes(path("first.rdz")),
                 expectedBytes(w.riddleModel()->entries(), "Bob\r0\r0\r0\r0\r-1\r2", ""));

        // With no document opened, Save asks for a name every time, also after a Save As.
        type(ui(w).authorNameEdit, "Bobby");
        // The first Save writes second.rdz. The second Save asks again and its dialog is
        // cancelled, so there are three dialogs in all, the Save As included.
        d().saveAnswers.push_back(path("second"));
        click(ui(w).saveButton);
        d().saveAnswers.push_back(std::nullopt);
        click(ui(w).saveButton);
        QCOMPARE(d().fileDialogs.size(), 3);
        QCOMPARE(ReadBytes(path("second.rdz")),
                 expectedBytes(w.riddleModel()->entries(), "Bobby\r0\r0\r0\r0\r-1\r2", ""));

        // A second window opens second.rdz from its start panel with an empty password, to show
        // that the name and rules survive the round trip.
        WindowFixture other;
        other.desktop.openAnswers.push_back(path("second.rdz"));
        other.desktop.inputAnswers.push_back(QString());
        QTest::mouseClick(ui(other.w()).loadRiddleChoice, Qt::LeftButton, {}, QPoint(250, 70));
        QVERIFY(other.desktop.boxes.isEmpty());
        QCOMPARE(ui(other.w()).authorNameEdit->text(), QStringLiteral("Bobby"));
        QCOMPARE(rulesOf(other.w()), (Rules{false, false, false, false, true}));
        QVERIFY(other.w().riddleModel()->entries() == w.riddleModel()->entries());
    }

    // Each row pairs the name typed in the Save As dialog with the file expected. The last suffix
    // of the file name is replaced ("a.b.c" gives "a.b.rdz"), a bare final full stop gives way to
    // .rdz, and a full stop in the folder's name is left alone.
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
        // my.dir is made for every row, so the folder listing at the end includes it in each row.
        QVERIFY(QDir(dir->path()).mkdir("my.dir"));
        // Files that are there already: another extension is left alone, an .rdz is overwritten
        // without a question.
        QVERIFY(WriteBytes(path("notes.txt"), "keep me"));
        QVERIFY(WriteBytes(path("notes.rdz"), "old document"));
        f->startNewDocument();
        addRiddles(1);
        // The typed name is joined to the temporary folder before the dialog returns it.
        d().saveAnswers.push_back(path(typed));
        click(ui(w).saveAsButton);

        QVERIFY(d().errorReports.isEmpty());
        QVERIFY(d().boxes.isEmpty());
        // A new window's trailer: an empty author, five unticked rules and 1 riddle.
        QCOMPARE(ReadBytes(path(written)),
                 expectedBytes(w.riddleModel()->entries(), "\r0\r0\r0\r0\r0\r1", ""));
        QCOMPARE(ReadBytes(path("notes.txt")), std::string("keep me"));
        // notes.rdz may change only when the typed name leads to it; otherwise its old bytes must
        // remain.
        if (written != QLatin1String("notes.rdz"))
            QCOMPARE(ReadBytes(path("notes.rdz")), std::string("old document"));
        // The folder must hold the prepared entries plus the written file and nothing else. A name
        // with a slash lands inside my.dir and adds nothing here, and notes.rdz is already listed;
        // for "a.b.c", a.b.rdz is added and the list sorted.
        QStringList expectedFiles{"my.dir", "notes.rdz", "notes.txt"};
        if (!written.contains('/') && !expectedFiles.contains(written)) expectedFiles.append(written);
        expectedFiles.sort();
        QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 expectedFiles);
    }

    // Both functions work on strings alone, so Windows paths are checked on any platform.
    // "C:\my.dir\notes" keeps its folder and gains .rdz; "C:notes.txt" has a drive but no
    // separator, its suffix is replaced, and without its folder it is "notes.txt".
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

    // Save, Save As and a New answered Yes must all refuse an empty list before any dialog is
    // shown.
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
        // Both answers are queued for every row. Only New asks its Yes/No/Cancel question, and the
        // save dialog's answer is expected to go unused.
        d().boxAnswers.push_back(BoxAnswer::Yes);
        d().saveAnswers.push_back(path("never"));
        click(w.findChild<QWidget*>(command));

        // New's own question is box 0, so its error is box 1; for Save and Save As the error is
        // the first box.
        const int errorBox = command == QLatin1String("newButton") ? 1 : 0;
        QCOMPARE(d().boxes.size(), errorBox + 1);
        // This error box has no owner, unlike the window-owned boxes checked elsewhere.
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
        // The temporary folder gets mode 0755 so an ordinary user can reach locked. locked itself
        // gets 0555: it can be read and entered but not written.
        QCOMPARE(::chmod(QFile::encodeName(dir->path()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(path("locked")).constData(), 0555), 0);
        d().saveAnswers.push_back(path("locked/doc"));
        {
            // user's scope covers the click only; the checks below, and the later plain Save into
            // the temporary folder, run outside it.
            AsOrdinaryUser user;
            if (viaNew) {
                d().boxAnswers.push_back(BoxAnswer::Yes);
                click(ui(w).newButton);
            } else {
                click(ui(w).saveAsButton);
            }
        }

        // One error report naming the native path of the forced doc.rdz, followed by the system's
        // reason. The match is on "ermission denied", so either case of the first letter passes.
        QCOMPARE(d().errorReports.size(), 1);
        const QString target = QDir::toNativeSeparators(path("locked/doc.rdz"));
        QVERIFY2(d().errorReports[0].startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(target)),
                 qPrintable(d().errorReports[0]));
        QVERIFY2(d().errorReports[0].contains(QStringLiteral("ermission denied")),
                 qPrintable(d().errorReports[0]));
        // Whatever the reason text ends with, WithFinalFullStop must leave it ending in a full
        // stop.
        QCOMPARE(WithFinalFullStop(d().errorReports[0]).back(), QChar(u'.'));
        // No file at all, not even a partial one, is left in locked.
        QVERIFY(QDir(path("locked")).isEmpty());
        QVERIFY(!w.document().unchangedSinceSave);
        QVERIFY(w.riddleModel()->entries() == before);
        QVERIFY(d().launches.isEmpty());
        QCOMPARE(d().quits, 0);
        // With New, the single box is its save question; the failed save adds no box of its own.
        QCOMPARE(d().boxes.size(), viaNew ? 1 : 0);

        // The restart that New asked for does not carry over to a later plain Save.
        d().saveAnswers.push_back(path("doc"));
        // Queued for the plain Save's dialog, since no document is current.
        click(ui(w).saveButton);
        QVERIFY(QFile::exists(path("doc.rdz")));
        QVERIFY(w.document().unchangedSinceSave);
        QVERIFY(d().launches.isEmpty());
        QCOMPARE(d().quits, 0);
#endif
    }

    // Open document A, Save As B, Save: the Save writes A again and leaves B alone.
    void saveAfterOpeningAAndSavingAsBWritesA() {
        MainWindow& w = f->w();
        // Document A holds docRiddles under the password "pw", with the kDocSettings trailer.
        writeDocument(path("a.rdz"), docRiddles(), kDocSettings, "pw");
        open("loadRiddleChoice", path("a.rdz"), QStringLiteral("pw"));
        QVERIFY(d().boxes.isEmpty());
        d().saveAnswers.push_back(path("b"));
        click(ui(w).saveAsButton);
        const std::string b = ReadBytes(path("b.rdz"));
        // Save As writes the opened list, password and settings unchanged. B's bytes are kept to
        // check later that Save leaves B alone.
        QCOMPARE(b, expectedBytes(docRiddles(), kDocSettings, "pw"));

        f->addRiddle("gamma", "third clue");
        // Set directly, so Save runs with the document marked as changed whatever addRiddle did to
        // the flag.
        w.document().unchangedSinceSave = false;
        click(ui(w).saveButton);
        QCOMPARE(d().fileDialogs.size(), 2);  // the open and the Save As dialogs only
        // Save asked for no name: it wrote the opened file, which stayed the current document
        // through the Save As.
        QCOMPARE(w.document().filePath, path("a.rdz"));
        QCOMPARE(ReadBytes(path("a.rdz")), expectedBytes(w.riddleModel()->entries(), kDocSettings, "pw"));
        // Three riddles plus the trailer that readBack keeps: 4 records.
        QCOMPARE(readBack(path("a.rdz"), "pw").size(), std::size_t(4));
        QCOMPARE(ReadBytes(path("b.rdz")), b);
        QVERIFY(w.document().unchangedSinceSave);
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
        // The temporary folder must look like "X:\..." with no forward slash, so that every path
        // built below is purely native.
        QVERIFY2(QRegularExpression(QStringLiteral(R"(^[A-Za-z]:\\[^/]+$)")).match(folder).hasMatch(),
                 qPrintable(folder));
        QVERIFY(QDir(dir->path()).mkdir("my.dir"));
        // Written through the backslash path, then checked through the forward-slash path, showing
        // that both name the same file.
        const QString week = folder + QStringLiteral("\\my.dir\\week1.rdz");
        writeDocument(week, docRiddles(), kDocSettings, "pw");
        QVERIFY(QFile::exists(path("my.dir/week1.rdz")));

        open("loadRiddleChoice", week, QStringLiteral("pw"));
        QCOMPARE(d().inputBoxes.size(), 1);
        // The prompt names the file alone, without its folder.
        QCOMPARE(d().inputBoxes[0].prompt, QStringLiteral("Please Enter password to open week1.rdz"));
        QVERIFY(d().boxes.isEmpty());
        QVERIFY(w.riddleModel()->entries() == docRiddles());
        QCOMPARE(w.document().filePath, week);

        f->addRiddle("gamma", "third clue");
        click(ui(w).saveButton);
        QVERIFY2(d().errorReports.isEmpty(), qPrintable(d().errorReports.join(u'\n')));
        QCOMPARE(d().fileDialogs.size(), 1);  // the open's only: Save wrote the opened document
        QVERIFY(w.document().unchangedSinceSave);
        QCOMPARE(ReadBytes(path("my.dir/week1.rdz")),
                 expectedBytes(w.riddleModel()->entries(), kDocSettings, "pw"));
        // Again three riddles plus the trailer.
        QCOMPARE(readBack(week, "pw").size(), std::size_t(4));

        // The extension is forced on the file's name, not on the folder's.
        d().saveAnswers.push_back(folder + QStringLiteral("\\my.dir\\copy"));
        click(ui(w).saveAsButton);
        QVERIFY2(d().errorReports.isEmpty(), qPrintable(d().errorReports.join(u'\n')));
        QCOMPARE(ReadBytes(path("my.dir/copy.rdz")), ReadBytes(path("my.dir/week1.rdz")));
        // Nothing of the writer's own is left beside them.
        QCOMPARE(QDir(path("my.dir")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"copy.rdz", "week1.rdz"}));

        // A missing file given through Open: the prompt still comes first, then a load error that
        // names gone.rdz alone.
        open("openButton", folder + QStringLiteral("\\my.dir\\gone.rdz"), QStringLiteral("pw"));
        QCOMPARE(d().inputBoxes.size(), 2);
        QCOMPARE(d().inputBoxes[1].prompt, QStringLiteral("Please Enter password to open gone.rdz"));
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Load Error"));
        QCOMPARE(d().boxes[0].text,
                 QStringLiteral("File gone.rdz is probably not exist or the file is being used"));

        // A folder that does not exist: the error report names the whole native path with the
        // forced extension, and no folder is created along the way.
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
        // savedBefore: the list was saved just before New, so New has nothing to ask. restarts: a
        // new instance is launched and the window quits. written: new.rdz exists afterwards.
        QTest::addColumn<bool>("savedBefore");
        QTest::addColumn<int>("answer");  // BoxAnswer; ignored when nothing is asked
        QTest::addColumn<bool>("dialogAnswered");
        QTest::addColumn<bool>("restarts");
        QTest::addColumn<bool>("written");
        QTest::newRow("saved: restarts at once") << true << int(BoxAnswer::Cancel) << false << true << false;
        QTest::newRow("Yes, saved") << false << int(BoxAnswer::Yes) << true << true << true;
        // Yes leads to the save dialog, and cancelling it stops the whole New: no file, no launch,
        // no quit.
        QTest::newRow("Yes, dialog cancelled") << false << int(BoxAnswer::Yes) << false << false << false;
        // No skips the save and restarts; Cancel stops, with neither a save nor a restart.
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
        // Saving first leaves the document unchanged, so the New below has nothing to ask.
        if (savedBefore) {
            d().saveAnswers.push_back(path("earlier"));
            click(ui(w).saveAsButton);
            QVERIFY(w.document().unchangedSinceSave);
        }
        // Dialogs are counted from here on, so the Save As above is left out.
        const qsizetype dialogsBefore = d().fileDialogs.size();
        // All three answers are queued for every row; rows that ask nothing leave them unused.
        d().boxAnswers.push_back(BoxAnswer(answer));
        d().saveAnswers.push_back(dialogAnswered ? std::optional<QString>(path("new")) : std::nullopt);
        // The scripted launch is set to succeed.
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
        // A dialog appears only after a Yes to the question. In the saved row nothing is asked, so
        // the count is 0.
        QCOMPARE(d().fileDialogs.size() - dialogsBefore,
                 BoxAnswer(answer) == BoxAnswer::Yes && !savedBefore ? 1 : 0);
        QCOMPARE(QFile::exists(path("new.rdz")), written);
        if (written)
            QCOMPARE(ReadBytes(path("new.rdz")),
                     expectedBytes(w.riddleModel()->entries(), "\r0\r0\r0\r0\r0\r2", ""));
        // A restart shows as one launch of this same executable plus one quit.
        QCOMPARE(d().launches,
                 restarts ? QStringList{QCoreApplication::applicationFilePath()} : QStringList{});
        QCOMPARE(d().quits, restarts ? 1 : 0);
        QVERIFY(d().errorReports.isEmpty());
        // The scripted quit closes nothing, so the two riddles stay in the model.
        QCOMPARE(w.riddleModel()->rowCount(), 2);
    }

    // --- Opening -----------------------------------------------------------------------------------

    void openWithPassword_data() {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("savedUnder");
        QTest::addColumn<std::optional<QString>>("typed");  // nothing: the prompt cancelled
        QTest::addColumn<bool>("opens");
        QTest::newRow("right password, Open") << "openButton"
                                              << "Secret" << std::optional<QString>("Secret") << true;
        QTest::newRow("right password, Load Riddle") << "loadRiddleChoice"
                                                     << "Secret" << std::optional<QString>("Secret") << true;
        // Passwords are compared with case: "secret" does not open a document saved under
        // "Secret".
        QTest::newRow("other case, Open") << "openButton"
                                          << "Secret" << std::optional<QString>("secret") << false;
        QTest::newRow("wrong password, Load Riddle")
            << "loadRiddleChoice"
            << "Secret" << std::optional<QString>("Secrets") << false;
        // A cancelled prompt counts as an empty password: it opens a document saved without one,
        // and is refused for one saved under "Secret".
        QTest::newRow("cancelled, no password") << "loadRiddleChoice"
                                                << "" << std::optional<QString>() << true;
        QTest::newRow("cancelled, with password") << "openButton"
                                                  << "Secret" << std::optional<QString>() << false;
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
        // The document bytes take the password through ToAnsi; the dereference expects every row's
        // password to convert.
        const std::string password = *ToAnsi(savedUnder);
        writeDocument(path("week1.rdz"), docRiddles(), kDocSettings, password);
        // Only the Open button needs a started document. The start panel's choice is clicked while
        // the panel shows, and panel records which way was taken.
        const bool panel = via == QLatin1String("loadRiddleChoice");
        if (!panel) f->startNewDocument();
        // A name and rules unlike the document's, so a refused open can be seen to keep them.
        type(ui(w).authorNameEdit, "Keep");
        setRules(w, {false, true, false, false, true});
        open(via, path("week1.rdz"), typed);

        QCOMPARE(d().fileDialogs.size(), 1);
        QVERIFY(!d().fileDialogs[0].save);
        QCOMPARE(d().fileDialogs[0].title, QStringLiteral("Load Halvix Document"));
        QCOMPARE(d().fileDialogs[0].filter, QStringLiteral("Halvix Document (*.rdz)"));
        QCOMPARE(d().inputBoxes.size(), 1);
        QCOMPARE(d().inputBoxes[0].caption, QStringLiteral("Enter Password"));
        QCOMPARE(d().inputBoxes[0].prompt, QStringLiteral("Please Enter password to open week1.rdz"));
        QCOMPARE(d().inputBoxes[0].defaultValue, QString());
        QCOMPARE(d().inputBoxes[0].maxLength, kFieldLength);

        // On success the window takes the document's password, riddles, author, rules and path,
        // hides the start panel and counts as unchanged.
        if (opens) {
            QVERIFY(d().boxes.isEmpty());
            QCOMPARE(w.document().password, password);
            QVERIFY(w.riddleModel()->entries() == docRiddles());
            QCOMPARE(ui(w).authorNameEdit->text(), QStringLiteral("Doc Author"));
            QCOMPARE(rulesOf(w), kDocRules);
            QCOMPARE(w.document().filePath, path("week1.rdz"));
            QVERIFY(!ui(w).startPanel->isVisible());
            QVERIFY(w.document().unchangedSinceSave);
            QCOMPARE(w.document().settingsText, kDocSettings);
        } else {
            // A refused password gives one error box owned by no window, replaces the password
            // with the fallback, and changes nothing else in the window.
            QCOMPARE(d().boxes.size(), 1);
            QCOMPARE(d().boxes[0].owner, nullptr);
            QCOMPARE(d().boxes[0].title, QStringLiteral("Load Error"));
            QCOMPARE(d().boxes[0].text, QStringLiteral("Password is incorrect"));
            QCOMPARE(d().boxes[0].icon, BoxIcon::Error);
            QCOMPARE(d().boxes[0].buttons, BoxButtons::Ok);
            QCOMPARE(w.document().password, FallbackPassword());
            verifyWindowUnchanged({}, QStringLiteral("Keep"), {false, true, false, false, true}, panel);
            // settingsText stays empty: the refused document's trailer is not taken.
            QCOMPARE(w.document().settingsText, std::string());
        }
        // The posted masking message finds no prompt any more: the window's own fields stay plain.
        QCoreApplication::processEvents();
        for (QLineEdit* e : {ui(w).authorNameEdit, ui(w).riddlePlainEdit, ui(w).newPasswordPlainEdit,
                             ui(w).lastPasswordPlainEdit})
            QVERIFY2(e->echoMode() == QLineEdit::Normal, qPrintable(e->objectName()));
    }

    void cancellingTheOpenDialogAsksNothing() {
        MainWindow& w = f->w();
        // A cancelled file dialog ends the command: no prompt, no box, the start panel still
        // showing and the password untouched.
        d().openAnswers.push_back(std::nullopt);
        QTest::mouseClick(ui(w).loadRiddleChoice, Qt::LeftButton, {}, QPoint(250, 70));
        QCOMPARE(d().fileDialogs.size(), 1);
        QVERIFY(d().inputBoxes.isEmpty());
        QVERIFY(d().boxes.isEmpty());
        QVERIFY(ui(w).startPanel->isVisible());
        QCOMPARE(w.document().password, std::string());
    }

    // Opened riddles follow the listed ones; opening the same document again lists it twice. A Save
    // then writes the opened file with its own author settings.
    void openWhileRiddlesAreListed() {
        MainWindow& w = f->w();
        writeDocument(path("two.rdz"), docRiddles(), kDocSettings, "k");
        f->startNewDocument();
        addRiddles(3);
        const RiddleList listed = w.riddleModel()->entries();
        open("openButton", path("two.rdz"), QStringLiteral("k"));
        QVERIFY(d().boxes.isEmpty());
        // Three listed riddles plus the document's two give 5; the second open below adds two
        // more, giving 7.
        QCOMPARE(w.riddleModel()->rowCount(), 5);
        RiddleList expected = listed;
        for (const RiddleEntry& e : docRiddles()) expected.push_back(e);
        QVERIFY(w.riddleModel()->entries() == expected);

        open("openButton", path("two.rdz"), QStringLiteral("k"));
        QCOMPARE(w.riddleModel()->rowCount(), 7);
        for (const RiddleEntry& e : docRiddles()) expected.push_back(e);
        QVERIFY(w.riddleModel()->entries() == expected);

        // The name typed now is not in the document's settings text, so the Save below still
        // writes kDocSettings.
        type(ui(w).authorNameEdit, "changed but not saved in the author box");
        click(ui(w).saveButton);
        // Two dialogs, both from the opens: Save asked for no name.
        QCOMPARE(d().fileDialogs.size(), 2);
        QCOMPARE(ReadBytes(path("two.rdz")), expectedBytes(expected, kDocSettings, "k"));
        QVERIFY(w.riddleModel()->entries() == expected);
    }

    // Every failure of an open is told in a "Load Error" box, and the window keeps its content.
    void openFailures_data() {
        // kind chooses how week1.rdz is prepared below; message is searched for within the box
        // text rather than compared with all of it.
        QTest::addColumn<QString>("kind");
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
        // An empty settings text counts as 0 lines and "N\r0\r0\r0\r0" as 5 lines; both fall short
        // of the 6 needed for the name and five rules. The count line is not among the 6 required.
        QTest::newRow("empty settings text")
            << "settings:"
            << "The author settings have 0 line(s), but the author name and five rules need 6";
        QTest::newRow("five lines")
            << "settings:N\r0\r0\r0\r0"
            << "The author settings have 5 line(s), but the author name and five rules need 6";
        QTest::newRow("rule line yes") << "settings:N\r-1\ryes\r0\r0\r0\r2"
                                       << "Line 3 of the author settings, \"yes\", is not a rule flag";
    }
    void openFailures() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        MainWindow& w = f->w();
        const QString file = path("week1.rdz");
        // Stays null except in the held row, where it keeps the file open during the window's
        // attempt to load it.
        std::unique_ptr<ExclusiveFile> holder;
        if (kind == QLatin1String("signature")) {
            RiddleList list = docRiddles();
            list.push_back(MakeTrailer(kDocSettings));
            std::string bytes = SerializeRiddleList(list, "pw");
            // Overwriting the first byte breaks the signature; the rest of the file stays as
            // written.
            bytes[0] = 'v';
            QVERIFY(WriteBytes(file, bytes));
        } else if (kind == QLatin1String("truncated")) {
            RiddleList list = docRiddles();
            list.push_back(MakeTrailer(kDocSettings));
            const std::string bytes = SerializeRiddleList(list, "pw");
            // Cutting off the last 5 bytes leaves the final record incomplete.
            QVERIFY(WriteBytes(file, bytes.substr(0, bytes.size() - 5)));
        } else if (kind == QLatin1String("held")) {
            writeDocument(file, docRiddles(), kDocSettings, "pw");
            holder = std::make_unique<ExclusiveFile>();
            QString reason;
            // The file is opened exclusively for reading and held; the reason string is not
            // checked.
            QCOMPARE(holder->openForReading(file, &reason), ExclusiveFile::Result::Ok);
        } else if (kind == QLatin1String("empty")) {
            // 14 bytes: a twelve-character header and two zero bytes, which the test expects to be
            // read as a file holding no records.
            QVERIFY(WriteBytes(file, std::string("VORNEKRIDDLE\0\0", 14)));
        } else if (kind == QLatin1String("nosettings")) {
            RiddleList list = docRiddles();
            list.push_back(MakeTrailer(""));
            // The trailer loses its sub-items before the core writes the file, so it reaches the
            // file carrying none.
            list.back().subItems.clear();
            SaveRiddleList(list, file, "pw");
        } else if (kind.startsWith(QLatin1String("settings:"))) {
            // kind.mid(9) drops the 9 characters of "settings:", leaving the raw settings text for
            // the trailer.
            writeDocument(file, docRiddles(), kind.mid(9).toStdString(), "pw");
        }
        // One listed riddle, the name "Keep" and the first rule ticked, all to be found unchanged
        // after the refusal.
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
        // Unlike a wrong password, these failures leave the typed password in the document rather
        // than the fallback.
        QCOMPARE(w.document().password, std::string("pw"));
        verifyWindowUnchanged(before, QStringLiteral("Keep"), {true, false, false, false, false}, false);
        QVERIFY(d().errorReports.isEmpty());

        // The file is not left held: once the other holder lets go, it opens.
        if (holder) {
            // Once the holder is released, the same open succeeds with no new box, adding the two
            // riddles to the one listed: 3 rows.
            holder.reset();
            open("openButton", file, QStringLiteral("pw"));
            QCOMPARE(d().boxes.size(), 1);
            QCOMPARE(w.riddleModel()->rowCount(), 3);
        }
    }

    // --- Author settings -----------------------------------------------------------------------

    void settingsSaveGuardedByTheLastUsedPassword_data() {
        QTest::addColumn<QString>("openedUnder");  // empty: no document opened
        QTest::addColumn<QString>("typedAtOpen");
        // What is typed into the last-used field; "(fallback)" stands for the fallback password,
        // which is only known once the test runs.
        QTest::addColumn<QString>("lastUsed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("fresh window, empty") << ""
                                             << ""
                                             << "" << true;
        QTest::newRow("fresh window, something typed") << ""
                                                       << ""
                                                       << "x" << false;
        QTest::newRow("opened, same password") << "Secret"
                                               << "Secret"
                                               << "Secret" << true;
        // Case and a trailing blank both make a difference: the guard compares exactly.
        QTest::newRow("opened, one letter in the other case") << "Secret"
                                                              << "Secret"
                                                              << "secreT" << false;
        QTest::newRow("opened, password with a blank more") << "Secret"
                                                            << "Secret"
                                                            << "Secret " << false;
        // A refused open leaves the fallback as the document's password, so the fallback is then
        // the last used one.
        QTest::newRow("wrong password at open, fallback") << "Secret"
                                                          << "nope"
                                                          << "(fallback)" << true;
        QTest::newRow("wrong password at open, typed one") << "Secret"
                                                           << "nope"
                                                           << "nope" << false;
    }
    void settingsSaveGuardedByTheLastUsedPassword() {
        QFETCH(QString, openedUnder);
        QFETCH(QString, typedAtOpen);
        QFETCH(QString, lastUsed);
        QFETCH(bool, accepted);
        MainWindow& w = f->w();
        if (!openedUnder.isEmpty()) {
            writeDocument(path("doc.rdz"), docRiddles(), kDocSettings, openedUnder.toStdString());
            open("loadRiddleChoice", path("doc.rdz"), typedAtOpen);
            if (typedAtOpen != openedUnder) {  // the author goes on after the refused open
                QVERIFY(ui(w).startPanel->isVisible());
                f->startNewDocument();
            }
            // The Load Error box from a refused open is dropped, so the box checks below see only
            // the settings save.
            d().boxes.clear();
        } else {
            f->startNewDocument();
        }
        // A save needs at least one riddle. The fresh and refused rows start empty; the opened
        // rows already hold two.
        if (w.riddleModel()->rowCount() == 0) addRiddles(1);
        const std::string passBefore = w.document().password;
        const std::string authorBefore = w.document().settingsText;
        // Replaced only now, after ReadFallbackPassword has run, so the field gets the fallback in
        // force for this run.
        if (lastUsed == QLatin1String("(fallback)")) lastUsed = QString::fromStdString(FallbackPassword());
        type(ui(w).authorNameEdit, "Name");
        type(ui(w).newPasswordEdit, "NewPass");
        type(ui(w).lastPasswordEdit, lastUsed);
        d().saveAnswers.push_back(path("saved"));
        click(ui(w).saveSettingsButton);

        // Either way there is exactly one box, owned by the window, and both last-used fields are
        // emptied.
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].owner, &w);
        QCOMPARE(d().boxes[0].icon, accepted ? BoxIcon::Information : BoxIcon::Error);
        QVERIFY(ui(w).lastPasswordEdit->text().isEmpty());
        QVERIFY(ui(w).lastPasswordPlainEdit->text().isEmpty());
        if (accepted) {
            QCOMPARE(d().boxes[0].title, QStringLiteral("Save Completed"));
            QCOMPARE(w.document().password, std::string("NewPass"));
            std::string settings = "Name";
            // "Name" is followed by one line per rule, -1 for ticked and 0 for unticked, then the
            // riddle count. With no rule ticked and one riddle this gives
            // "Name\r0\r0\r0\r0\r0\r1".
            for (const bool rule : rulesOf(w)) settings += rule ? "\r-1" : "\r0";
            QCOMPARE(w.document().settingsText,
                     settings + "\r" + std::to_string(w.riddleModel()->rowCount()));
            QVERIFY(ui(w).newPasswordEdit->text().isEmpty());
            // With a document opened, the save writes to its own path; otherwise it writes to the
            // dialog's answer.
            const QString written =
                w.document().filePath.isEmpty() ? path("saved.rdz") : w.document().filePath;
            QCOMPARE(ReadBytes(written),
                     expectedBytes(w.riddleModel()->entries(), w.document().settingsText, "NewPass"));
        } else {
            QCOMPARE(d().boxes[0].title, QStringLiteral("Save Error"));
            QCOMPARE(d().boxes[0].text,
                     QStringLiteral("Make sure you have enter correct last used password"));
            QCOMPARE(ui(w).newPasswordEdit->text(), QStringLiteral("NewPass"));
            // A refused save keeps the password and settings text as they were and leaves the new
            // password typed in its field.
            QCOMPARE(w.document().password, passBefore);
            QCOMPARE(w.document().settingsText, authorBefore);
            QVERIFY(d().fileDialogs.size() <= 1);  // only the open's dialog, if any
            QVERIFY(!QFile::exists(path("saved.rdz")));
        }
    }

    // The new settings stay in memory when nothing was written, but no box claims they were saved.
    void settingsSaveWithoutAWrite_data() {
        QTest::addColumn<bool>("withRiddles");
        QTest::newRow("no riddles") << false;
        QTest::newRow("dialog cancelled") << true;
    }
    void settingsSaveWithoutAWrite() {
        QFETCH(bool, withRiddles);
        MainWindow& w = f->w();
        f->startNewDocument();
        if (withRiddles) addRiddles(2);
        type(ui(w).authorNameEdit, "Later");
        type(ui(w).newPasswordEdit, "pw2");
        d().saveAnswers.push_back(std::nullopt);
        // With no riddles, the save stops at the empty-list error before any dialog; with riddles,
        // the dialog is cancelled.
        click(ui(w).saveSettingsButton);

        QCOMPARE(d().fileDialogs.size(), withRiddles ? 1 : 0);
        QCOMPARE(d().boxes.size(), withRiddles ? 0 : 1);
        if (!withRiddles) {
            QCOMPARE(d().boxes[0].title, QStringLiteral("Save Error"));
            QCOMPARE(d().boxes[0].owner, nullptr);
        }
        // "Later", five unticked rules, and the riddle count at the moment of the settings save: 0
        // in the no-riddles row, 2 in the other.
        const std::string settings = "Later\r0\r0\r0\r0\r0\r" + std::to_string(w.riddleModel()->rowCount());
        QCOMPARE(w.document().settingsText, settings);
        QCOMPARE(w.document().password, std::string("pw2"));
        QVERIFY(!w.document().unchangedSinceSave);

        // The next save writes them.
        if (!withRiddles) addRiddles(1);
        // In the no-riddles row no dialog was asked, so the queued cancel is still waiting; it is
        // cleared, or it would cancel the Save below.
        d().saveAnswers.clear();
        d().saveAnswers.push_back(path("later"));
        click(ui(w).saveButton);
        // The stored settings text is written as it was, even in the row where the riddle count
        // has since gone from 0 to 1.
        QCOMPARE(ReadBytes(path("later.rdz")), expectedBytes(w.riddleModel()->entries(), settings, "pw2"));
    }

    // A save the author box started and that cannot write ends at the error report.
    void settingsSaveIntoAFolderWithoutWritePermission() {
#ifdef _WIN32
        QSKIP("folder permissions are POSIX here");
#else
        MainWindow& w = f->w();
        f->startNewDocument();
        addRiddles(1);
        QVERIFY(QDir(dir->path()).mkdir("locked"));
        // The same folder modes as in saveIntoAFolderWithoutWritePermission: reachable by
        // everyone, locked written by no one else.
        QCOMPARE(::chmod(QFile::encodeName(dir->path()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(path("locked")).constData(), 0555), 0);
        type(ui(w).newPasswordEdit, "pw");
        d().saveAnswers.push_back(path("locked/doc"));
        {
            AsOrdinaryUser user;
            click(ui(w).saveSettingsButton);
        }
        // The failure goes to the error report and no box claims success. The new password stays
        // in memory, and the document still counts as changed.
        QCOMPARE(d().errorReports.size(), 1);
        QVERIFY(d().boxes.isEmpty());
        QCOMPARE(w.document().password, std::string("pw"));
        QVERIFY(!w.document().unchangedSinceSave);
#endif
    }

    // Text a document cannot store is refused before anything changes.
    void charactersADocumentCannotStore_data() {
        // field names the line edit to fill, or "prompt" for the open's password prompt; each
        // row's text holds characters that the expected message calls unstorable.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("new password")
            << "newPasswordEdit"
            << "\xd0\x9f\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c"
            << "The new password holds a character that a document cannot store (its "
               "character number 1). Please type another one.";
        QTest::newRow("author name")
            << "authorNameEdit"
            << "Ann \xe5\x90\x8d"
            << "The author name holds the character \"\xe5\x90\x8d\" (U+540D), which a riddle "
               "document cannot store. Please remove it or type another one.";
        QTest::newRow("password prompt") << "prompt"
                                         << "\xe2\x82\xac\xe2\x82\xbd"
                                         << "The password holds a character that a document cannot use";
    }
    void charactersADocumentCannotStore() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        MainWindow& w = f->w();
        // The document opened in the prompt row has no password.
        writeDocument(path("doc.rdz"), docRiddles(), kDocSettings, "");
        f->startNewDocument();
        addRiddles(1);
        // The document's password and the last-used field are both "before", so the last-used
        // guard passes and only the character check can refuse.
        w.document().password = "before";
        if (field == QLatin1String("prompt")) {
            open("openButton", path("doc.rdz"), text);
        } else {
            type(ui(w).lastPasswordEdit, "before");
            type(ui(w).newPasswordEdit, "fine");
            // setText puts in the whole text at once, with no key events.
            w.findChild<QLineEdit*>(field)->setText(text);
            d().saveAnswers.push_back(path("saved"));
            click(ui(w).saveSettingsButton);
        }
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].owner, &w);
        QCOMPARE(d().boxes[0].title, field == QLatin1String("prompt") ? QStringLiteral("Load Error")
                                                                      : QStringLiteral("Save Error"));
        QCOMPARE(d().boxes[0].text, message);
        // The refusal comes before anything changes: the password, settings text, list, changed
        // flag and files are all as before.
        QCOMPARE(w.document().password, std::string("before"));
        QCOMPARE(w.document().settingsText, std::string());
        QCOMPARE(w.riddleModel()->rowCount(), 1);
        QVERIFY(!w.document().unchangedSinceSave);
        QVERIFY(!QFile::exists(path("saved.rdz")));
    }

    // The Save command takes the author name as it stands when no settings were saved yet; a character
    // a document cannot store is named there too, and nothing is written.
    void saveCommandNamesAnAuthorCharacterADocumentCannotStore() {
        MainWindow& w = f->w();
        f->startNewDocument();
        addRiddles(1);
        w.document().password = "pw";
        // Set directly. No settings have been saved yet, so Save reads the name from this field.
        ui(w).authorNameEdit->setText(QStringLiteral("Ann \u2603"));
        d().saveAnswers.push_back(path("saved"));
        click(ui(w).saveButton);
        // For the Save command the refusal goes to the error report rather than a box.
        QCOMPARE(d().errorReports.size(), 1);
        QCOMPARE(d().errorReports[0],
                 QStringLiteral("The author name holds the character \"\u2603\" (U+2603), which a riddle "
                                "document cannot store. Please remove it or type another one."));
        QVERIFY(!w.document().unchangedSinceSave);
        QVERIFY(!QFile::exists(path("saved.rdz")));
    }

    // Nothing typed or pasted is cut without a word: the fields take it all, and what a document cannot
    // store is refused with a message when it is used.
    void fieldsCutNothing() {
        MainWindow& w = f->w();
        f->startNewDocument();
        for (QLineEdit* e :
             {ui(w).newPasswordEdit, ui(w).lastPasswordEdit, ui(w).authorNameEdit, ui(w).riddleEdit}) {
            // 70000 characters is more than a QLineEdit keeps by default (32767), and all of them
            // must be kept.
            e->setText(QString(70000, u'k'));
            QCOMPARE(e->text().size(), 70000);
        }
        // The plain twins of the new password and riddle fields must carry the full text of their
        // masked fields.
        QCOMPARE(ui(w).newPasswordPlainEdit->text().size(), 70000);
        QCOMPARE(ui(w).riddlePlainEdit->text().size(), 70000);
    }

    // The new password of the author box: at most 255 characters, and not of a length that leaves the
    // document unenciphered.
    void newPasswordLengths_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("refusal");  // empty: accepted
        QTest::newRow("254") << 254 << "";
        // 254 is accepted. 255 is refused because, as the message says, the shift would bring each
        // character back to itself. 300 is refused as longer than the open's prompt takes.
        QTest::newRow("255")
            << 255
            << "A password of 255 characters would leave the document unenciphered: the cipher moves "
               "each character as many places as the password has characters, and 255 places bring "
               "every character back to itself. Please choose a password of another length.";
        QTest::newRow("300, pasted")
            << 300
            << "The password is longer than 255 characters (it has 300): the password prompt "
               "of the open takes no more.";
    }
    void newPasswordLengths() {
        QFETCH(int, length);
        QFETCH(QString, refusal);
        MainWindow& w = f->w();
        f->startNewDocument();
        addRiddles(1);
        // setText stands in for a paste: the whole text at once.
        ui(w).newPasswordEdit->setText(QString(length, u'k'));
        d().saveAnswers.push_back(path("saved"));
        click(ui(w).saveSettingsButton);
        // An accepted length becomes the document's password and is written; a refusal leaves the
        // password empty and writes nothing.
        if (refusal.isEmpty()) {
            QCOMPARE(w.document().password, std::string(std::size_t(length), 'k'));
            QVERIFY(QFile::exists(path("saved.rdz")));
            return;
        }
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Save Error"));
        QCOMPARE(d().boxes[0].text, refusal);
        QVERIFY(w.document().password.empty());
        QVERIFY(!QFile::exists(path("saved.rdz")));
    }

    void promptRefusesAPasswordTooLongForAnyDocument() {
        MainWindow& w = f->w();
        writeDocument(path("doc.rdz"), docRiddles(), kDocSettings, "pw");
        // 256 characters, one more than a document's password may have, typed into the prompt.
        open("openButton", path("doc.rdz"), QString(256, u'p'));
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Load Error"));
        QCOMPARE(
            d().boxes[0].text,
            QStringLiteral("The password has 256 characters, but a document's password has at most 255."));
        // The refusal leaves the list empty.
        QCOMPARE(w.riddleModel()->rowCount(), 0);
    }

    void riddleAndAuthorNameTooLongAreRefused() {
        MainWindow& w = f->w();
        f->startNewDocument();
        // 65536 one-byte characters take 65536 bytes, one more than a text can hold.
        ui(w).riddleEdit->setText(QString(65536, u'a'));
        ui(w).clueEdit->setPlainText(QStringLiteral("clue"));
        click(ui(w).addButton);
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].text,
                 QStringLiteral("The riddle would take 65536 bytes in the document, but a text can hold "
                                "at most 65535. Please shorten it."));
        QCOMPARE(w.riddleModel()->rowCount(), 0);
        ui(w).riddleEdit->setText(QString(40000, u'a'));  // more than a line edit takes unless told
        click(ui(w).addButton);
        QCOMPARE(w.riddleModel()->rowCount(), 1);
        // The caption keeps all 40000 characters.
        QCOMPARE(w.riddleModel()->entry(0).caption.size(), std::size_t(40000));

        // With five unticked rules and one riddle, the settings would be the 65530 n's plus "\r0"
        // five times and "\r1": 65542 bytes, over the 65535 allowed.
        ui(w).authorNameEdit->setText(QString(65530, u'n'));
        d().saveAnswers.push_back(path("named"));
        click(ui(w).saveSettingsButton);
        // One more box: the refusal.
        QCOMPARE(d().boxes.size(), 2);
        QCOMPARE(d().boxes[1].text,
                 QStringLiteral("The author name has 65530 characters, too many for a document: its "
                                "settings can hold at most 65535 bytes in all. Please shorten it."));
        QVERIFY(!QFile::exists(path("named.rdz")));
    }

    // --- Opening from elsewhere: the command line, a drop ---------------------------------------

    // A document named on the command line opens exactly as Load Riddle would open it after its dialog.
    void givenDocumentOpensAsLoadRiddleWould_data() {
        QTest::addColumn<bool>("exists");
        QTest::newRow("a document") << true;
        QTest::newRow("a missing file") << false;
    }
    void givenDocumentOpensAsLoadRiddleWould() {
        QFETCH(bool, exists);
        MainWindow& w = f->w();
        if (exists) writeDocument(path("week1.rdz"), docRiddles(), kDocSettings, "pw");
        d().inputAnswers.push_back(QStringLiteral("pw"));
        // openGivenDocument skips the file dialog and goes straight to the password prompt.
        w.openGivenDocument(path("week1.rdz"));
        QVERIFY(d().fileDialogs.isEmpty());
        QCOMPARE(d().inputBoxes.size(), 1);
        QCOMPARE(d().inputBoxes[0].prompt, QStringLiteral("Please Enter password to open week1.rdz"));
        if (exists) {
            QVERIFY(d().boxes.isEmpty());
            QVERIFY(!ui(w).startPanel->isVisible());
            QCOMPARE(w.document().filePath, path("week1.rdz"));
            QCOMPARE(w.riddleModel()->entries(), docRiddles());
        } else {
            QCOMPARE(d().boxes.size(), 1);
            QCOMPARE(d().boxes[0].title, QStringLiteral("Load Error"));
            QCOMPARE(d().boxes[0].text,
                     QStringLiteral("File week1.rdz is probably not exist or the file is being used"));
            // A missing file leaves the start panel showing and the list empty.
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
        // The option's value must not be repeated; the last check of commandLine looks for it in
        // the error output.
        QTest::newRow("unknown option, its value not repeated")
            << QStringList{"--colour=secret"} << 64 << ""
            << "halvix: unknown option 'colour'\nTry 'halvix --help'.\n";
        QTest::newRow("two documents") << QStringList{"a.rdz", "b.rdz"} << 64 << ""
                                       << "halvix: one document at a time\nTry 'halvix --help'.\n";
    }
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
        // Runs the built program as a separate process; "-platform offscreen" lets it start
        // without a display.
        QProcess program;
        program.setProgram(QStringLiteral(HALVIX_PATH));
        program.setArguments(QStringList{"-platform", "offscreen"} + args);
        program.start();
        // Waits at most 30000 ms for the program to end.
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), status);
        const QString output = QString::fromUtf8(program.readAllStandardOutput());
        // Standard output must begin with out, and must be empty when out is empty.
        QCOMPARE(output.left(out.size()), out);
        if (out.isEmpty()) QVERIFY2(output.isEmpty(), qPrintable(output));
        const QString error = QString::fromUtf8(program.readAllStandardError());
        // Standard error must end with err, so anything printed before it is allowed.
        QCOMPARE(error.right(err.size()), err);
        QVERIFY(!error.contains("secret"));
    }

    // Files dropped on the window: one .rdz opens as Load Riddle would; anything else is refused.
    void drops_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("refusal");  // empty: opened
        QTest::newRow("a document") << QStringList{"week1.rdz"} << false << "";
        // The suffix is matched without regard to case.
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
            // Every named file is written as a real document, so a refused drop is refused for its
            // names, their number or the window's state, not for the files' contents.
            writeDocument(path(name), docRiddles(), kDocSettings, "pw");
            urls.append(QUrl::fromLocalFile(path(name)));
        }
        // With a riddle being edited, drops are refused.
        if (editing) {
            f->startNewDocument();
            addRiddles(1);
            f->select({0});
            w.editRiddle();
        }
        // The test owns the mime data and deletes it after both events have been sent.
        auto* mime = new QMimeData;
        mime->setUrls(urls);
        // Dropped on the riddle list, which takes no drops itself: the window does.
        QWidget* target = ui(w).riddleTable->viewport();
        const QPoint at = target->rect().center();
        // The enter event is accepted in every row; refusals come only at the drop.
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        // The password answer is queued for every row; the refused rows ask for no password and
        // leave it unused.
        d().inputAnswers.push_back(QStringLiteral("pw"));
        QCoreApplication::sendEvent(target, &drop);
        delete mime;
        if (refusal.isEmpty()) {
            QVERIFY(d().boxes.isEmpty());
            QCOMPARE(w.document().filePath, path(files.front()));
            // The opened document's two riddles, with nothing listed before them.
            QCOMPARE(w.riddleModel()->rowCount(), 2);
        } else {
            QCOMPARE(d().boxes.size(), 1);
            QCOMPARE(d().boxes[0].title, QStringLiteral("Drop Error"));
            QCOMPARE(d().boxes[0].text, refusal);
            QVERIFY(d().inputBoxes.isEmpty());
            QVERIFY(w.document().filePath.isEmpty());
        }
    }

    // --- Riddles in bulk: import and export -------------------------------------------------------

    QString writeText(const QString& name, const QByteArray& bytes) {
        // qFatal ends the run rather than letting a test go on without its input file.
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
        return path(name);
    }

    // Imported riddles follow those listed, each the entry Add makes of it; the document is changed.
    void importAppendsWhatAddWouldMake_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // The header line, then two rows: the first clue is quoted and spans two lines, and the
        // second clue holds non-ASCII bytes.
        QTest::newRow("CSV")
            << "week.csv"
            << QByteArray("riddle,clue\nSun,\"It shines\nby day\"\nCafe7,caf\xc3\xa9 \xe2\x82\xac\n");
        QTest::newRow("JSON")
            << "week.json"
            << QByteArray(
                   "{\"author\": \"ignored\", \"riddles\": [{\"riddle\": \"Sun\", \"clue\": \"It shines\\nby "
                   "day\"}, {\"riddle\": \"Cafe7\", \"clue\": \"caf\\u00e9 \xe2\x82\xac\"}]}");
    }
    void importAppendsWhatAddWouldMake() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        MainWindow& w = f->w();
        f->startNewDocument();
        addRiddles(1);
        // Both flags are reset so that the import can be seen to set them again.
        w.document().unchangedSinceSave = true;
        w.document().changed = false;
        d().openAnswers.push_back(writeText(name, content));
        QTest::keyClick(ui(w).riddleTable, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(d().fileDialogs.size(), 1);
        QCOMPARE(d().fileDialogs[0].title, QStringLiteral("Import Riddles"));
        QVERIFY(d().boxes.isEmpty());
        // One listed riddle plus the two imported: 3.
        QCOMPARE(w.riddleModel()->rowCount(), 3);
        QCOMPARE(w.riddleModel()->entry(1),
                 std::get<RiddleEntry>(MakeRiddleEntry("Sun", "It shines\nby day")));
        QCOMPARE(w.riddleModel()->entry(2), std::get<RiddleEntry>(MakeRiddleEntry(
                                                "Cafe7", QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac"))));
        QVERIFY(!w.document().unchangedSinceSave);
        QVERIFY(w.document().changed);
        QCOMPARE(ui(w).authorNameEdit->text(), QString());  // riddles only: the author box is the window's
    }

    // All or nothing: any refused row and nothing is added; one box names the rows and reasons.
    void importRefusesRowsAndAddsNothing() {
        MainWindow& w = f->w();
        f->startNewDocument();
        addRiddles(1);
        // Rows 1 to 30, where every tenth row ("ok,fine") is good, so 27 rows are refused.
        QByteArray csv("riddle,clue\n");
        for (int i = 1; i <= 30; ++i)
            csv += i % 10 == 0 ? QByteArray("ok,fine\n") : "bad " + QByteArray::number(i) + ",x\n";
        d().openAnswers.push_back(writeText("bad.csv", csv));
        click(ui(w).newButton);  // (no effect on import: only to show the list stays as it is)
        // New's question box and any unused answer are dropped, so the import starts with empty
        // queues.
        d().boxes.clear();
        d().boxAnswers.clear();
        w.importRiddles();
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Import Error"));
        const QStringList lines = d().boxes[0].text.split(u'\n');
        QCOMPARE(lines.first(),
                 QStringLiteral("27 of the 30 rows of bad.csv cannot be imported, so nothing was imported:"));
        QCOMPARE(lines.at(2),
                 QStringLiteral("Row 1 (line 2): the riddle holds \" \" (U+0020); a riddle is made of the "
                                "letters A to Z, a to z and the digits 0 to 9 only"));
        // The summary and the line after it, 20 listed refusals, then "and 7 more" for the other
        // 27 - 20.
        QCOMPARE(lines.size(), 2 + 20 + 1);
        QCOMPARE(lines.last(), QStringLiteral("and 7 more"));
        QCOMPARE(w.riddleModel()->rowCount(), 1);
    }

    void importRefusalsAsAWhole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a CSV") << "x.csv" << QByteArray("name;clue\n") << 0
                                   << "x.csv:1:1: the first line must be the header riddle,clue";
        QTest::newRow("JSON syntax") << "x.json" << QByteArray("{\"riddles\": [}") << 0
                                     << "x.json:1:15: object is missing after a comma";
        QTest::newRow("no riddles") << "x.csv" << QByteArray("riddle,clue\n") << 0
                                    << "x.csv holds no riddles.";
        QTest::newRow("more than the list has room for")
            << "x.csv" << QByteArray("riddle,clue\na,b\nc,d\n") << 65533
            << "x.csv:3:1: row 2: the document can take only 1 more riddles "
               "(at most 65534 in all)";
        QTest::newRow("the list full")
            << "x.csv" << QByteArray("riddle,clue\na,b\n") << 65534
            << "The list already holds 65534 riddles, as many as a document can hold.";
    }
    void importRefusalsAsAWhole() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(int, listed);
        QFETCH(QString, message);
        MainWindow& w = f->w();
        // Fills the model directly rather than through Add, to reach the limit quickly.
        if (listed > 0)
            w.riddleModel()->appendEntries(RiddleList(std::size_t(listed), AddedRiddle("a", "b")));
        w.importRiddlesFrom(writeText(name, content));
        QCOMPARE(d().boxes.size(), 1);
        // Only the end of the text is compared, so whatever comes before the message is allowed.
        QVERIFY2(d().boxes[0].text.endsWith(message), qPrintable(d().boxes[0].text));
        QCOMPARE(w.riddleModel()->rowCount(), listed);
    }

    // An import followed by Save writes what halvix-doc create writes from the same file, author, rules and
    // password.
    void importThenSaveIsWhatCreateWrites() {
        MainWindow& w = f->w();
        // A CSV whose first clue holds a CR LF inside quotes and whose second clue holds non-ASCII
        // text.
        const QString from = writeText(
            "many.csv", "riddle,clue\nSun,\"two\r\nlines\"\nMoon7,\"\xe2\x82\xac \xc3\xa9t\xc3\xa9\"\n");
        f->startNewDocument();
        w.importRiddlesFrom(from);
        ui(w).authorNameEdit->setText(QString::fromUtf8("J\xc3\xb6rg"));
        // These rules are spelled "10101" for the tool below, with 1 for ticked.
        setRules(w, {true, false, true, false, true});
        type(ui(w).newPasswordEdit, QStringLiteral("Pa55word!"));
        d().saveAnswers.push_back(path("window"));
        click(ui(w).saveSettingsButton);
        QVERIFY(QFile::exists(path("window.rdz")));

        QFile pw(path("pw.txt"));
        QVERIFY(pw.open(QIODevice::WriteOnly));
        // The tool reads the password from a file, here ended by a newline.
        pw.write("Pa55word!\n");
        pw.close();
        QProcess tool;
        tool.start(QStringLiteral(HALVIXDOC_PATH),
                   {"create", path("tool.rdz"), "--from", from, "--password-file", path("pw.txt"), "--author",
                    QString::fromUtf8("J\xc3\xb6rg"), "--rules", "10101"});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        // The window and the tool must write identical bytes.
        QCOMPARE(ReadBytes(path("window.rdz")), ReadBytes(path("tool.rdz")));
    }

    // An export of an opened document is what halvix-doc show prints of it, in either format.
    void exportIsWhatShowPrints_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("CSV") << "csv";
        QTest::newRow("JSON") << "json";
    }
    void exportIsWhatShowPrints() {
        QFETCH(QString, format);
        MainWindow& w = f->w();
        RiddleList riddles{AddedRiddle("alpha1", "first clue"),
                           AddedRiddle("Beta2", "line one\r\nline \"two\", too")};
        // An extra sub-item and an image index of -3, which only the JSON round trip is expected
        // to carry back.
        riddles[0].subItems.push_back("an extra\rsub-item");
        riddles[1].imageIndex = -3;
        writeDocument(path("doc.rdz"), riddles, kDocSettings, "pw");
        open("loadRiddleChoice", path("doc.rdz"), QStringLiteral("pw"));
        d().boxAnswers.push_back(BoxAnswer::Yes);
        // The export dialog's answer, out.csv or out.json depending on the row.
        d().saveAnswers.push_back(path("out.") + format);
        // Ctrl+E is sent to the author name field, and the export's warning takes the queued Yes.
        QTest::keyClick(ui(w).authorNameEdit, Qt::Key_E, Qt::ControlModifier);  // from a line edit too
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Export Warning"));

        QFile pw(path("pw.txt"));
        QVERIFY(pw.open(QIODevice::WriteOnly));
        pw.write("pw\n");
        pw.close();
        QProcess tool;
        tool.start(QStringLiteral(HALVIXDOC_PATH),
                   {"show", path("doc.rdz"), "--password-file", path("pw.txt"), "--format", format});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        const QByteArray shown = tool.readAllStandardOutput();
        QVERIFY(!shown.isEmpty());
        // The window's export must equal the tool's standard output byte for byte.
        QCOMPARE(QByteArray::fromStdString(ReadBytes(path("out.") + format)), shown);
        // And read back, the same riddles.
        w.importRiddlesFrom(path("out.") + format);
        // Importing the export adds its two riddles after the two opened ones: 4.
        QCOMPARE(w.riddleModel()->rowCount(), 4);
        // Both formats must keep the caption and the first sub-item; the whole entry is compared
        // for JSON alone, just below.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(w.riddleModel()->entry(2 + i).caption, riddles[std::size_t(i)].caption);
            QCOMPARE(w.riddleModel()->entry(2 + i).subItems.front(),
                     riddles[std::size_t(i)].subItems.front());
        }
        if (format == "json") QCOMPARE(w.riddleModel()->entry(2), riddles[0]);  // extras and image index too
    }

    void exportAsksOnceAndWantsRiddles() {
        MainWindow& w = f->w();
        f->startNewDocument();
        // With nothing listed, export refuses at once and its action is disabled.
        w.exportRiddles();
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].text, QStringLiteral("There are no riddles to export."));
        QVERIFY(!ui(w).exportAction->isEnabled());
        addRiddles(2);
        QVERIFY(ui(w).exportAction->isEnabled());
        // A No to the warning ends the export before any dialog.
        d().boxAnswers.push_back(BoxAnswer::No);
        w.exportRiddles();
        QCOMPARE(d().boxes.size(), 2);
        QCOMPARE(d().boxes[1].title, QStringLiteral("Export Warning"));
        QVERIFY(d().fileDialogs.isEmpty());
        d().boxAnswers.push_back(BoxAnswer::Yes);
        d().saveAnswers.push_back(path("first"));  // no suffix: CSV
        w.exportRiddles();
        QVERIFY(QFile::exists(path("first.csv")));
        // The warning was answered once, so this second export asks nothing, and its .json suffix
        // is kept.
        d().saveAnswers.push_back(path("second.json"));
        w.exportRiddles();
        QVERIFY(QFile::exists(path("second.json")));
        QCOMPARE(d().boxes.size(), 3);  // asked once only
        // Neither while a riddle is being edited.
        f->select({0});
        w.editRiddle();
        QVERIFY(!ui(w).importAction->isEnabled());
        QVERIFY(!ui(w).exportAction->isEnabled());
        QTest::keyClick(ui(w).riddleEdit, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(d().fileDialogs.size(), 2);
    }

    // The kind of an export: the name's suffix, else the kind chosen in the dialog; an existing file is
    // replaced only when the author says so.
    void exportNameAndReplace_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");  // left chosen in the dialog, empty: the first
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("answer");  // to "replace it?", -1: not asked
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("json");
        QTest::newRow("no suffix, CSV chosen") << "a"
                                               << "" << false << -1 << "a.csv" << false;
        QTest::newRow("no suffix, JSON chosen") << "a"
                                                << "JSON (*.json)" << false << -1 << "a.json" << true;
        QTest::newRow("suffix wins over the kind") << "a.csv"
                                                   << "JSON (*.json)" << false << -1 << "a.csv" << false;
        // A suffix other than .csv or .json is kept, and the chosen kind's suffix is appended:
        // "a.txt" gives "a.txt.json".
        QTest::newRow("another suffix, JSON chosen")
            << "a.txt"
            << "JSON (*.json)" << false << -1 << "a.txt.json" << true;
        QTest::newRow("exists, replaced") << "a.json"
                                          << "" << true << int(BoxAnswer::Yes) << "a.json" << true;
        QTest::newRow("exists, kept") << "a.csv"
                                      << "" << true << int(BoxAnswer::No) << "a.csv" << false;
        // The suffix is added before the check for an existing file, so "a" becomes a.csv, which
        // exists, and the question is asked.
        QTest::newRow("suffix added names an existing file")
            << "a"
            << "" << true << int(BoxAnswer::No) << "a.csv" << false;
    }
    void exportNameAndReplace() {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(bool, exists);
        QFETCH(int, answer);
        QFETCH(QString, written);
        QFETCH(bool, json);
        MainWindow& w = f->w();
        f->startNewDocument();
        addRiddles(2);
        // Set so the warning is not asked, leaving the replace question as the only possible box.
        w.document().exportConfirmed = true;
        const std::string before = "what was there before";
        // The existing file is the one the export would write, so the question concerns it.
        if (exists) writeText(written, QByteArray::fromStdString(before));
        d().saveAnswers.push_back(path(typed));
        // Queued only for rows that choose JSON; otherwise the dialog keeps its first filter, CSV.
        if (!filter.isEmpty()) d().saveFilterAnswers.push_back(filter);
        if (answer >= 0) d().boxAnswers.push_back(BoxAnswer(answer));
        w.exportRiddles();
        QCOMPARE(d().fileDialogs.size(), 1);
        QCOMPARE(d().fileDialogs[0].filter, QStringLiteral("CSV (*.csv);;JSON (*.json)"));
        QCOMPARE(d().boxes.size(), answer >= 0 ? 1 : 0);
        if (answer >= 0)
            QCOMPARE(d().boxes[0].text,
                     written + QStringLiteral(" already exists. Do you want to replace it?"));
        const std::string bytes = ReadBytes(path(written));
        if (answer == int(BoxAnswer::No)) {
            QCOMPARE(bytes, before);
        } else {
            // A new or replaced file starts with '{' for JSON and not for CSV, and it imports back
            // as two more riddles.
            QVERIFY(bytes != before);
            QCOMPARE(bytes.front() == '{', json);
            w.importRiddlesFrom(path(written));
            QCOMPARE(w.riddleModel()->rowCount(), 4);
        }
    }

    void droppedRiddlesAreImported() {
        MainWindow& w = f->w();
        const QString from =
            writeText("drop.json", "{\"riddles\": [{\"riddle\": \"Sun\", \"clue\": \"bright\"}]}");
        // A dropped .json file is imported rather than opened: one riddle, no box, and the start
        // panel goes away.
        w.dropFiles({QUrl::fromLocalFile(from)});
        QVERIFY(d().boxes.isEmpty());
        QCOMPARE(w.riddleModel()->rowCount(), 1);
        QVERIFY(!ui(w).startPanel->isVisible());
    }

    // --- Help and about --------------------------------------------------------------------------

    void helpOpensTheGuideInAWindowOfItsOwn() {
        MainWindow& w = f->w();
        click(ui(w).guideButton);
        // helpWindow gives the window's guide window once the button has been clicked.
        HelpWindow* help = w.helpWindow();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QVERIFY(help->isWindow());
        QCOMPARE(help->windowTitle(), QStringLiteral("Halvix Help"));
        const QString guide = help->browser()->toPlainText();
        for (const char* part : {"Your first document", "Passwords", "not strong encryption", "halvix-doc"})
            QVERIFY2(guide.contains(QString::fromLatin1(part)), part);
        // Within the guide a link moves within it; a link out of it goes to the system's browser.
        help->follow(QUrl(QStringLiteral("#saving")));
        // A fragment link moves within the guide and opens nothing outside it.
        QVERIFY(d().openedUrls.isEmpty());
        help->follow(QUrl(QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html")));
        QCOMPARE(d().openedUrls, QStringList{"https://www.gnu.org/licenses/gpl-3.0.html"});
        // One guide window, however often asked.
        click(ui(w).guideButton);
        // A second click shows the same window rather than a new one.
        QCOMPARE(w.helpWindow(), help);
        QCOMPARE(ui(w).guideButton->property("hint").toString(),
                 QStringLiteral("Little directions of how to use this tool"));
    }

    void aboutBox() {
        MainWindow& w = f->w();
        click(ui(w).aboutButton);
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("About Halvix"));
        QCOMPARE(d().boxes[0].icon, BoxIcon::Information);
        QCOMPARE(d().boxes[0].owner, &w);
        const QString text = d().boxes[0].text;
        // The text must name the program's version, its licence and the running Qt version from
        // qVersion().
        for (const QString& part :
             {QStringLiteral("Halvix 1.0.0"), QStringLiteral("riddle documents for the loader"),
              QStringLiteral("GNU General Public License, version 3 or later"),
              QStringLiteral("Qt ") + QString::fromLatin1(qVersion())})
            QVERIFY2(text.contains(part), qPrintable(part));
        QCOMPARE(ui(w).aboutButton->property("hint").toString(), QStringLiteral("About this tool creator"));
    }

    // --- Keeping the author's work ------------------------------------------------------------

    // Before the first save of a run without a password, the author is asked once whether to store the
    // riddles readable by anyone.
    void savingWithoutAPasswordIsAskedOnce() {
        // A new fixture rather than f, so plainSaveConfirmed is still unset and the question is
        // asked.
        WindowFixture fresh;  // nothing confirmed yet
        MainWindow& w = fresh.w();
        fresh.startNewDocument();
        fresh.addRiddle(QStringLiteral("Sun"), QStringLiteral("bright"));
        ScriptedDesktop& desk = fresh.desktop;

        // No ends the save before the file dialog and leaves the document changed.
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
        QVERIFY(!w.document().unchangedSinceSave);

        // Yes answers the question, and the dialog's answer then writes plain.rdz.
        desk.boxAnswers.push_back(BoxAnswer::Yes);
        desk.saveAnswers.push_back(path("plain"));
        QTest::mouseClick(ui(w).saveButton, Qt::LeftButton);
        QVERIFY(QFile::exists(path("plain.rdz")));
        // Once said, not asked again this run.
        desk.saveAnswers.push_back(path("again"));
        QTest::mouseClick(ui(w).saveAsButton, Qt::LeftButton);
        QVERIFY(QFile::exists(path("again.rdz")));
        // Two boxes in all: the question was asked twice, answered No and then Yes, and the Save
        // As asked nothing.
        QCOMPARE(desk.boxes.size(), 2);
        QCOMPARE(desk.unanswered, 0);
    }

    void savingWithAPasswordAsksNothing() {
        WindowFixture fresh;
        MainWindow& w = fresh.w();
        fresh.startNewDocument();
        fresh.addRiddle(QStringLiteral("Sun"), QStringLiteral("bright"));
        // Any password, set directly, is enough to skip the question.
        w.document().password = "secret";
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
        // The delete's own question takes Yes before the close; the close question is then
        // cancelled, so the window stays open.
        QTest::newRow("riddle deleted") << "delete" << int(BoxAnswer::Cancel) << false << false << false;
        QTest::newRow("author name typed") << "name" << int(BoxAnswer::No) << false << true << false;
        QTest::newRow("rule ticked") << "rule" << int(BoxAnswer::No) << false << true << false;
        QTest::newRow("added, then saved") << "add+save" << -1 << false << true << false;
        // A document just opened counts as unchanged, so closing asks nothing, and the same holds
        // after opening it twice.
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
        // "open" and "open+open" start from the start panel. "add+open" starts a new document,
        // adds a riddle, then opens through the Open button.
        if (done.startsWith("open")) {
            open("loadRiddleChoice", path("a.rdz"), QStringLiteral("pw"));
        } else if (done != "nothing") {
            f->startNewDocument();
        }
        if (done.startsWith("add")) addRiddles(1);
        if (done.endsWith("+open")) open("openButton", path("a.rdz"), QStringLiteral("pw"));
        if (done == "delete") {
            // Two riddles are added directly, then the first is selected and deleted after a Yes
            // to the delete question.
            w.riddleModel()->appendEntries(docRiddles());
            f->select({0});
            d().boxAnswers.push_back(BoxAnswer::Yes);
            w.deleteRiddles();
        }
        if (done == "name") QTest::keyClicks(ui(w).authorNameEdit, QStringLiteral("Ann"));
        // Ticking the third rule alone counts as a change.
        if (done == "rule") ui(w).rulesList->item(2)->setCheckState(Qt::Checked);
        if (done == "add+save") {
            d().saveAnswers.push_back(path("first"));
            click(ui(w).saveButton);
        }
        // Boxes from before the close, such as the delete question, are left out of the counts
        // below.
        const qsizetype boxesBefore = d().boxes.size();
        if (answer >= 0) {
            d().boxAnswers.push_back(BoxAnswer(answer));
            // The dialog answer is queued whenever a question is expected; rows whose answer does
            // not lead to the dialog leave it unused.
            d().saveAnswers.push_back(saveDialogOk ? std::optional<QString>(path("closing")) : std::nullopt);
        }
        // close returns whether the window closed; a Cancel, or a cancelled save dialog, keeps it
        // open.
        QCOMPARE(w.close(), closes);
        QCOMPARE(d().boxes.size() - boxesBefore, answer >= 0 ? 1 : 0);
        if (answer >= 0) {
            QCOMPARE(d().boxes[boxesBefore].title, QStringLiteral("Save Changes"));
            QCOMPARE(d().boxes[boxesBefore].text, QStringLiteral("Save changes to the riddle document?"));
            QCOMPARE(d().boxes[boxesBefore].buttons, BoxButtons::YesNoCancel);
        }
        // Only a Yes followed by an answered dialog writes closing.rdz.
        QCOMPARE(QFile::exists(path("closing.rdz")), saved);
        QCOMPARE(w.isVisible(), !closes);
    }

    // --- The fallback password -----------------------------------------------------------------

    void fallbackPasswordIsASetting_data() {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<QString>("fallback");
        // Rows that expect BRAXLUNE: unset, empty, 256 characters, 255 characters and the last
        // row; 254 characters and the other set texts are kept.
        QTest::newRow("not set") << QVariant() << "BRAXLUNE";
        QTest::newRow("set") << QVariant("Other Fallback") << "Other Fallback";
        QTest::newRow("Western European") << QVariant("Fallback Grüße") << "Fallback Grüße";
        QTest::newRow("empty") << QVariant("") << "BRAXLUNE";
        QTest::newRow("longer than a key") << QVariant(QString(256, u'x')) << "BRAXLUNE";
        QTest::newRow("254 characters") << QVariant(QString(254, u'x')) << QString(254, u'x');
        QTest::newRow("255 characters: no shift") << QVariant(QString(255, u'x')) << "BRAXLUNE";
        QTest::newRow("not Windows-1252") << QVariant("\xc5\x81\xc3\xb3\x64\xc5\xba") << "BRAXLUNE";
    }
    void fallbackPasswordIsASetting() {
        QFETCH(QVariant, setting);
        QFETCH(QString, fallback);
        {
            // The braces end the QSettings object before ReadFallbackPassword runs, so its changes
            // are written out first.
            QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Halvix", "Halvix");
            settings.clear();
            if (setting.isValid()) settings.setValue("Documents/FallbackPassword", setting);
        }
        // Rereads the setting, as initTestCase did at the start of the run.
        ReadFallbackPassword();
        const std::string expected = *ToAnsi(fallback);
        QCOMPARE(FallbackPassword(), expected);

        // A wrong password leaves it in password, and the document still on screen saves under it.
        MainWindow& w = f->w();
        writeDocument(path("doc.rdz"), docRiddles(), kDocSettings, "right");
        f->startNewDocument();
        addRiddles(1);
        // The wrong password sets the fallback as the document's password.
        open("openButton", path("doc.rdz"), QStringLiteral("not it"));
        QCOMPARE(w.document().password, expected);
        d().saveAnswers.push_back(path("after"));
        click(ui(w).saveAsButton);
        // The list is written under the fallback, with the new document's empty author, five
        // unticked rules and one riddle.
        QCOMPARE(ReadBytes(path("after.rdz")),
                 expectedBytes(w.riddleModel()->entries(), "\r0\r0\r0\r0\r0\r1", expected));

        // Clears the setting and rereads it, so later tests run with the unset default.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Halvix", "Halvix").clear();
        ReadFallbackPassword();
    }
};

// QTEST_MAIN creates the application object and runs every private slot of TestDocuments.
QTEST_MAIN(TestDocuments)
#include "test_documents.moc"
