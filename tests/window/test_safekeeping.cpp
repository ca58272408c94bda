// SPDX-License-Identifier: GPL-3.0-or-later
// What keeps the author's work: the file holds what the window shows, a failed open changes nothing,
// typing never lands in a password field by itself, nothing is replaced without a word (an existing
// file, a document another program changed), and unsaved changes outlive a window told to end.
#include <QStandardPaths>
#include <QUndoStack>
#include <csignal>

#include "documentstest.h"
#include "halvixerror.h"
#include "recovery.h"
#include "termination.h"

namespace {

QStringList RecoveryFiles() {
    return QDir(RecoveryCopy::Folder())
        .entryList({QStringLiteral("*.rdz"), QStringLiteral("*.json")}, QDir::Files);
}

}  // namespace

class TestSafekeeping : public DocumentsTest {
    Q_OBJECT

    QTemporaryDir data;

private slots:
    void initTestCase() {
        DocumentsTest::initTestCase();
        // The recovery copies go to a data folder of the test's own.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    }

    void cleanup() {
        DocumentsTest::cleanup();
        QDir(RecoveryCopy::Folder()).removeRecursively();
    }

    // --- What a save writes ---

    // A name or rule changed after an open goes into the next save, with the number of riddles it writes,
    // and counts as a change when closing.
    void authorBoxChangedAfterAnOpenIsSaved() {
        MainWindow& w = f->w();
        writeDocument(path("a.rdz"), docRiddles(), "Old Name\r0\r0\r0\r0\r0\r11", "pw");
        open("loadRiddleChoice", path("a.rdz"), QStringLiteral("pw"));
        type(ui(w).authorNameEdit, "New Name");
        ui(w).rulesList->item(4)->setCheckState(Qt::Checked);
        QVERIFY(w.document().isModified());
        d().boxAnswers.push_back(BoxAnswer::Yes);  // "Save changes to the riddle document?"
        QVERIFY(w.close());
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].text, QStringLiteral("Save changes to the riddle document?"));
        QCOMPARE(ReadBytes(path("a.rdz")), expectedBytes(docRiddles(), "New Name\r0\r0\r0\r0\r-1\r2", "pw"));
    }

    // --- A failed open ---

    // After a refused password the document on screen keeps its file and its password: the next save
    // writes it as before, and it opens with its own password.
    void failedOpenChangesNothing() {
        MainWindow& w = f->w();
        writeDocument(path("a.rdz"), docRiddles(), kDocSettings, "mine");
        writeDocument(path("b.rdz"), docRiddles(), kDocSettings, "theirs");
        open("loadRiddleChoice", path("a.rdz"), QStringLiteral("mine"));
        open("openButton", path("b.rdz"), QStringLiteral("not theirs"));
        QCOMPARE(d().boxes.back().text, QStringLiteral("Password is incorrect"));
        QCOMPARE(w.document().filePath(), path("a.rdz"));
        QCOMPARE(w.document().password(), std::string("mine"));
        QCOMPARE(w.windowTitle(), QStringLiteral("a.rdz[*] - Halvix"));
        f->addRiddle(QStringLiteral("More"), QStringLiteral("one more"));
        click(ui(w).saveButton);
        QCOMPARE(readBack(path("a.rdz"), "mine").size(), std::size_t(4));
    }

    // --- Where typing goes ---

    void typingAfterACommandGoesIntoTheRiddleField_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Cancel an edit") << "cancel";
        QTest::newRow("Add") << "add";
        QTest::newRow("Clear") << "clear";
        QTest::newRow("New Riddle") << "new";
        QTest::newRow("an open") << "open";
    }
    void typingAfterACommandGoesIntoTheRiddleField() {
        QFETCH(QString, command);
        MainWindow& w = f->w();
        if (command == "open") {
            writeDocument(path("a.rdz"), docRiddles(), kDocSettings, "pw");
            open("loadRiddleChoice", path("a.rdz"), QStringLiteral("pw"));
        } else {
            f->startNewDocument();
        }
        if (command == "cancel") {
            f->addRiddle(QStringLiteral("Aa"), QStringLiteral("a"));
            f->select({0});
            w.editRiddle();
            click(ui(w).cancelEditButton);
        } else if (command == "add") {
            f->addRiddle(QStringLiteral("Aa"), QStringLiteral("a"));
        } else if (command == "clear") {
            ui(w).newPasswordEdit->setFocus();
            click(ui(w).clearButton);
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Next"));
        QCOMPARE(QApplication::focusWidget(), ui(w).riddleEdit);
        QCOMPARE(ui(w).riddleEdit->text(), QStringLiteral("Next"));
        QVERIFY(ui(w).newPasswordEdit->text().isEmpty());
        QVERIFY(ui(w).lastPasswordEdit->text().isEmpty());
    }

    // --- Nothing replaced without a word ---

    void saveAsAsksBeforeReplacing() {
        MainWindow& w = f->w();
        QVERIFY(WriteBytes(path("notes.rdz"), "old document"));
        f->startNewDocument();
        f->addRiddle(QStringLiteral("Aa"), QStringLiteral("a"));
        d().boxAnswers.push_back(BoxAnswer::No);
        d().saveAnswers.push_back(path("notes"));  // ".rdz" is added after the dialog
        click(ui(w).saveAsButton);
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Save Halvix Document"));
        QCOMPARE(d().boxes[0].text, QStringLiteral("notes.rdz already exists. Do you want to replace it?"));
        QCOMPARE(ReadBytes(path("notes.rdz")), std::string("old document"));
        QVERIFY(w.document().isModified());
        QVERIFY(w.document().filePath().isEmpty());
    }

    // A document another program replaced since this window opened or saved it is replaced only when
    // the author says so; or the riddles go under another name, which the document then takes.
    void anotherWritersChangesAreAskedAbout_data() {
        QTest::addColumn<BoxAnswer>("answer");
        QTest::newRow("Replace") << BoxAnswer::Replace;
        QTest::newRow("Save As") << BoxAnswer::SaveAs;
        QTest::newRow("Cancel") << BoxAnswer::Cancel;
    }
    void anotherWritersChangesAreAskedAbout() {
        QFETCH(BoxAnswer, answer);
        MainWindow& w = f->w();
        writeDocument(path("a.rdz"), docRiddles(), kDocSettings, "pw");
        open("loadRiddleChoice", path("a.rdz"), QStringLiteral("pw"));
        // Saved once here: this window's own writes are no one else's.
        f->addRiddle(QStringLiteral("Mine"), QStringLiteral("first author"));
        click(ui(w).saveButton);
        QCOMPARE(d().boxes.size(), 0);

        // Another writer (another window, halvix-doc create --force, a sync tool) replaces the file.
        RiddleList theirs = docRiddles();
        theirs.push_back(
            std::get<RiddleEntry>(MakeRiddleEntry(QStringLiteral("Theirs"), QStringLiteral("second"))));
        SaveRiddleDocument(path("a.rdz"), theirs, "Other\r0\r0\r0\r0\r0\r3", "pw");
        const std::string theirBytes = ReadBytes(path("a.rdz"));

        f->addRiddle(QStringLiteral("More"), QStringLiteral("first author again"));
        d().boxAnswers.push_back(answer);
        d().saveAnswers.push_back(path("mine"));
        click(ui(w).saveButton);
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].buttons, BoxButtons::ReplaceSaveAsCancel);
        QCOMPARE(d().boxes[0].icon, BoxIcon::Warning);
        QCOMPARE(d().boxes[0].text,
                 QStringLiteral("a.rdz was changed by another program since it was opened or last "
                                "saved here. Replace it with the riddles shown here, or save "
                                "them under another name?"));
        if (answer == BoxAnswer::Replace) {
            QCOMPARE(readBack(path("a.rdz"), "pw").size(), std::size_t(5));
            QVERIFY(!w.document().isModified());
        } else if (answer == BoxAnswer::SaveAs) {
            QCOMPARE(ReadBytes(path("a.rdz")), theirBytes);
            QCOMPARE(readBack(path("mine.rdz"), "pw").size(), std::size_t(5));
            QCOMPARE(w.document().filePath(), path("mine.rdz"));
        } else {
            QCOMPARE(ReadBytes(path("a.rdz")), theirBytes);
            QVERIFY(w.document().isModified());
        }
    }

    // --- The 65,535th riddle ---

    void addRefusesARiddleBeyondWhatADocumentHolds() {
        MainWindow& w = f->w();
        f->startNewDocument();
        RiddleList full(kMaxRiddles,
                        std::get<RiddleEntry>(MakeRiddleEntry(QStringLiteral("Same"), QStringLiteral("c"))));
        w.document().importRiddles(std::move(full));
        f->addRiddle(QStringLiteral("OneMore"), QStringLiteral("too many"));
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Add Error"));
        QCOMPARE(d().boxes[0].text,
                 QStringLiteral("The list already holds 65534 riddles, as many as a document can hold."));
        QCOMPARE(f->rowCount(), int(kMaxRiddles));
        QCOMPARE(ui(w).riddleEdit->text(), QStringLiteral("OneMore"));  // kept, nothing lost
    }

    // --- The recovery copy ---

    // A moment after a change, the copy is there: enciphered under the document's password, the author's
    // alone; a save takes it away, and so do changes taken back.
    void recoveryCopyFollowsTheChanges() {
        MainWindow& w = f->w();
        f->startNewDocument();
        f->addRiddle(QStringLiteral("First"), QStringLiteral("saved"));
        w.document().setPassword("secret pw");
        d().saveAnswers.push_back(path("doc"));
        click(ui(w).saveButton);
        QVERIFY(!w.document().isModified());
        f->addRiddle(QStringLiteral("Kept"), QStringLiteral("through a crash"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.recoveryCopy().copyPath().isEmpty(), 5000);
        const QString copy = w.recoveryCopy().copyPath();
        QCOMPARE(RecoveryFiles().size(), 2);
        // Never plain: a wrong password does not open it, the document's does.
        QVERIFY_THROWS_EXCEPTION(HalvixError, OpenRiddleDocument(copy, ""));
        QCOMPARE(OpenRiddleDocument(copy, "secret pw").riddles, w.riddleModel()->entries());
#ifndef _WIN32
        QCOMPARE(QFileInfo(copy).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
        QCOMPARE(QFileInfo(RecoveryCopy::Folder()).permissions() & (QFile::ExeOther | QFile::ExeGroup),
                 QFile::Permissions());
#endif
        // Taken back: nothing to recover.
        w.undo();
        QTRY_VERIFY(RecoveryFiles().isEmpty());
        w.redo();
        QTRY_VERIFY_WITH_TIMEOUT(RecoveryFiles().size() == 2, 5000);
        click(ui(w).saveButton);
        QVERIFY(RecoveryFiles().isEmpty());
    }

    // A copy left by a window that ended is offered by the next; Yes restores it as unsaved changes to
    // the document's file, No throws it away, Cancel keeps it.
    void nextStartOffersTheCopy_data() {
        QTest::addColumn<BoxAnswer>("answer");
        QTest::newRow("Yes") << BoxAnswer::Yes;
        QTest::newRow("No") << BoxAnswer::No;
        QTest::newRow("Cancel") << BoxAnswer::Cancel;
    }
    void nextStartOffersTheCopy() {
        QFETCH(BoxAnswer, answer);
        writeDocument(path("week1.rdz"), docRiddles(), kDocSettings, "pw");
        RiddleList expected = docRiddles();
        {
            WindowFixture ended;
            ended.desktop.openAnswers.push_back(path("week1.rdz"));
            ended.desktop.passwordAnswers.push_back(QStringLiteral("pw"));
            ended.w().openDocument();
            ended.addRiddle(QStringLiteral("Unsaved"), QStringLiteral("typed before the logout"));
            expected = ended.w().riddleModel()->entries();
            // Told to end: the copy is written at once, and the window goes without asking.
            ended.w().keepChangesForRecovery();
        }
        QCOMPARE(RecoveryFiles().size(), 2);
        setDesktop(&d());  // the ended window's desktop went with it

        MainWindow& w = f->w();
        d().boxAnswers.push_back(answer);
        d().passwordAnswers.push_back(QStringLiteral("pw"));
        w.offerRecovery();
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Restore Changes"));
        QVERIFY2(
            d().boxes[0].text.startsWith(QStringLiteral("Halvix ended before the changes to week1.rdz were "
                                                        "saved (3 riddles, ")),
            qPrintable(d().boxes[0].text));
        if (answer == BoxAnswer::Yes) {
            QCOMPARE(d().passwordBoxes.size(), 1);
            QVERIFY(w.riddleModel()->entries() == expected);
            QCOMPARE(w.document().filePath(), path("week1.rdz"));
            QVERIFY(w.document().isModified());
            QVERIFY(!ui(w).startPanel->isVisible());
            // This window's own copy took the old one's place.
            QCOMPARE(RecoveryFiles().size(), 2);
            QCOMPARE(RecoveryCopy::Find().size(), 0);  // held by this window, offered to no other
            // Saving puts the changes into the file.
            click(ui(w).saveButton);
            QCOMPARE(readBack(path("week1.rdz"), "pw").size(), std::size_t(4));
            QVERIFY(RecoveryFiles().isEmpty());
        } else {
            QCOMPARE(f->rowCount(), 0);
            QCOMPARE(RecoveryFiles().size(), answer == BoxAnswer::No ? 0 : 2);
        }
    }

    // Closing with No gives the changes up, and their copy with them.
    void closingWithoutSavingRemovesTheCopy() {
        MainWindow& w = f->w();
        f->startNewDocument();
        f->addRiddle(QStringLiteral("Gone"), QStringLiteral("given up"));
        w.keepChangesForRecovery();
        QCOMPARE(RecoveryFiles().size(), 2);
        d().boxAnswers.push_back(BoxAnswer::No);
        QVERIFY(w.close());
        QVERIFY(RecoveryFiles().isEmpty());
    }

#ifndef _WIN32
    // SIGTERM, SIGHUP and SIGINT reach the event loop instead of ending the program on the spot.
    void terminationSignalsReachTheEventLoop_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void terminationSignalsReachTheEventLoop() {
        QFETCH(int, signal);
        TerminationWatcher watcher;
        QList<int> received;
        connect(&watcher, &TerminationWatcher::received, this, [&](int s) {
            received.append(s);
            f->w().keepChangesForRecovery();
        });
        f->startNewDocument();
        f->addRiddle(QStringLiteral("Kept"), QStringLiteral("at logout"));
        ::raise(signal);
        QTRY_COMPARE(received, QList<int>{signal});
        QCOMPARE(RecoveryFiles().size(), 2);
    }
#endif
};

QTEST_MAIN(TestSafekeeping)
#include "test_safekeeping.moc"
