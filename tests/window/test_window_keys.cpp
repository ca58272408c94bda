// SPDX-License-Identifier: GPL-3.0-or-later
// The window's keyboard roles: F2 and Del for the whole window, Enter for Add or the focused
// button, Esc for Clear, and the clue box that keeps both for itself.
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "riddlelist.h"
#include "windowfixture.h"

// Each test slot gets a new WindowFixture from init and loses it in cleanup, so window state,
// scripted boxes and queued answers from one data row never reach the next.
class TestWindowKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;
    // Shorthand for the fixture's window; it is only valid between init and cleanup, while f holds
    // a fixture.
    MainWindow& w() { return f->w(); }

    // Presses `key` with the focus in `control`, the way the keyboard does.
    void press(QWidget* control, int key, Qt::KeyboardModifiers modifiers = {}) {
        // If focus does not move, for example because the window never became active, the QCOMPARE
        // below records a failure and returns before any key is sent.
        control->setFocus();
        QCOMPARE(QApplication::focusWidget(), control);
        // key arrives as int so data-driven rows can pass values fetched from int columns; it is
        // cast back to Qt::Key here.
        QTest::keyClick(control, static_cast<Qt::Key>(key), modifiers);
    }

    void addThree() {
        // Rows 0, 1 and 2 then hold Aa, Bb and Cc in that order, which later checks rely on, e.g.
        // row 1 is Bb and, after it is deleted, index 1 is Cc.
        for (const char* r : {"Aa", "Bb", "Cc"}) f->addRiddle(QString::fromLatin1(r), QStringLiteral("clue"));
    }

private slots:
    void init() {
        // Clicking the New Riddle choice puts the window in a fresh document before each test.
        f = std::make_unique<WindowFixture>();
        f->startNewDocument();
    }
    void cleanup() { f.reset(); }

    // --- Enter ---

    void enterRunsAddFromControlsThatDoNotTakeIt_data() {
        // Each row is an object name, looked up with findChild when the test runs.
        QTest::addColumn<QString>("control");
        for (const char* c : {"riddleEdit", "authorNameEdit", "newPasswordEdit", "lastPasswordEdit",
                              "rulesList", "riddleTable"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }

    void enterRunsAddFromControlsThatDoNotTakeIt() {
        QFETCH(QString, control);
        // Only the table row adds riddles first, so Enter lands on a table that has rows.
        if (control == "riddleTable") addThree();
        // The Save Settings spy tells Add running apart from Enter pressing some other button.
        QSignalSpy added(ui(w()).addButton, &QPushButton::clicked);
        QSignalSpy saved(ui(w()).saveSettingsButton, &QPushButton::clicked);
        press(w().findChild<QWidget*>(control), Qt::Key_Return);
        QCOMPARE(added.count(), 1);
        QCOMPARE(saved.count(), 0);
        // Add ran: with the inputs empty it reports them.
        QCOMPARE(f->desktop.boxes.size(), 1);
        // The box is recorded by the scripted desktop rather than shown, so the test can read its
        // text.
        QCOMPARE(f->desktop.boxes.front().text, QStringLiteral("Riddle or Clue cannot be empty"));
    }

    void enterInTheAuthorNameAddsTheTypedRiddle() {
        ui(w()).riddleEdit->setText(QStringLiteral("Rain"));
        ui(w()).clueEdit->setPlainText(QStringLiteral("wet"));
        ui(w()).authorNameEdit->setText(QStringLiteral("Ann"));
        press(ui(w()).authorNameEdit, Qt::Key_Enter);  // the keypad's Enter
        QCOMPARE(f->rowCount(), 1);
        // Captions are held scrambled, so the stored value is unscrambled before comparing it with
        // the typed text.
        QCOMPARE(UnscrambleRiddle(w().riddleModel()->entry(0).caption), std::string("Rain"));
        // Add leaves the author name as it was.
        QCOMPARE(ui(w()).authorNameEdit->text(), QStringLiteral("Ann"));
    }

    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("button");
        for (const char* b : {"clearButton", "saveSettingsButton", "riddlePeekButton", "addButton"})
            QTest::newRow(b) << QString::fromLatin1(b);
    }

    void enterPressesTheFocusedButton() {
        QFETCH(QString, button);
        // A spy on every push button, so the check below fails if Enter clicks any button besides
        // the focused one, Add included.
        QList<QPushButton*> all = w().findChildren<QPushButton*>();
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (QPushButton* b : all) spies.append(std::make_shared<QSignalSpy>(b, &QPushButton::clicked));
        press(w().findChild<QPushButton*>(button), Qt::Key_Return);
        for (int i = 0; i < all.size(); ++i) {
            // spies[i] was built from all[i], so the indexes line up; exactly the named button
            // must count 1.
            QCOMPARE(spies[i]->count(), all[i]->objectName() == button ? 1 : 0);
        }
    }

    void enterInTheClueBoxStartsANewLine() {
        QSignalSpy added(ui(w()).addButton, &QPushButton::clicked);
        ui(w()).clueEdit->setFocus();
        QTest::keyClicks(ui(w()).clueEdit, QStringLiteral("one"));
        // press refocuses the clue box, which already has focus, so the cursor stays after "one".
        press(ui(w()).clueEdit, Qt::Key_Return);
        QTest::keyClicks(ui(w()).clueEdit, QStringLiteral("two"));
        QCOMPARE(ui(w()).clueEdit->toPlainText(), QStringLiteral("one\ntwo"));
        // The clue box keeps Return for itself, so Add must not run.
        QCOMPARE(added.count(), 0);
    }

    // --- Esc ---

    void escapePressesClear_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("clears");
        for (const char* c : {"riddleEdit", "authorNameEdit", "newPasswordEdit", "lastPasswordEdit",
                              "rulesList", "riddleTable", "riddlePeekButton", "saveSettingsButton"}) {
            QTest::newRow(c) << QString::fromLatin1(c) << true;
        }
        // For the clue box both inputs must keep their text and Clear must not be clicked.
        QTest::newRow("clueEdit keeps it") << "clueEdit" << false;
    }

    void escapePressesClear() {
        QFETCH(QString, control);
        QFETCH(bool, clears);
        // Riddles and typed text are set up first so that a Clear has something visible to empty.
        addThree();
        QSignalSpy cleared(ui(w()).clearButton, &QPushButton::clicked);
        ui(w()).riddleEdit->setText(QStringLiteral("Typed"));
        ui(w()).clueEdit->setPlainText(QStringLiteral("clue"));
        press(w().findChild<QWidget*>(control), Qt::Key_Escape);
        QCOMPARE(cleared.count(), clears ? 1 : 0);
        QCOMPARE(ui(w()).riddleEdit->text().isEmpty(), clears);
        QCOMPARE(ui(w()).clueEdit->toPlainText().isEmpty(), clears);
    }

    void escapeInEditingModeClearsAndStaysEditing() {
        addThree();
        f->select({1});
        // Row 1 is loaded for editing, so the window shows the Cancel Edit button.
        w().editRiddle();
        QSignalSpy cancelled(ui(w()).cancelEditButton, &QPushButton::clicked);
        press(ui(w()).riddleEdit, Qt::Key_Escape);
        // Esc clears the inputs but does not cancel editing.
        QCOMPARE(cancelled.count(), 0);
        QVERIFY(w().isEditing());
        QVERIFY(ui(w()).cancelEditButton->isVisible());
        QVERIFY(ui(w()).riddleEdit->text().isEmpty());
        QVERIFY(ui(w()).clueEdit->toPlainText().isEmpty());
        // Add then reports the empty inputs, and the entry keeps its content.
        const RiddleEntry before = w().riddleModel()->entry(1);
        press(ui(w()).riddleEdit, Qt::Key_Return);
        QCOMPARE(f->desktop.boxes.size(), 1);
        QCOMPARE(f->desktop.boxes.front().title, QStringLiteral("Add Error"));
        QCOMPARE(w().riddleModel()->entry(1), before);
        QVERIFY(w().isEditing());
    }

    // --- Del ---

    void deleteKeyDeletesNoCharacter_data() {
        QTest::addColumn<QString>("control");
        for (const char* c :
             {"riddleEdit", "clueEdit", "authorNameEdit", "newPasswordEdit", "lastPasswordEdit"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }

    void deleteKeyDeletesNoCharacter() {
        QFETCH(QString, control);
        addThree();
        // Two rows selected, so the confirmation text must name the count 2.
        f->select({0, 2});
        QWidget* target = w().findChild<QWidget*>(control);
        // Every row except clueEdit takes this branch and is read back as QLineEdit below; the
        // cursor starts at 0, so a character delete would remove the a.
        if (auto* edit = qobject_cast<QLineEdit*>(target)) {
            edit->setText(QStringLiteral("abc"));
            edit->setCursorPosition(0);
        } else {
            ui(w()).clueEdit->setPlainText(QStringLiteral("abc"));
            ui(w()).clueEdit->moveCursor(QTextCursor::Start);
        }
        // The queued No answers the delete confirmation, so all three rows stay.
        f->desktop.boxAnswers.push_back(BoxAnswer::No);
        press(target, Qt::Key_Delete);
        const QString text =
            control == "clueEdit" ? ui(w()).clueEdit->toPlainText() : static_cast<QLineEdit*>(target)->text();
        QCOMPARE(text, QStringLiteral("abc"));
        QCOMPARE(f->desktop.boxes.size(), 1);
        QCOMPARE(f->desktop.boxes.front().text,
                 QStringLiteral("Do you really want to delete 2 selected riddle(s) ?"));
        QCOMPARE(f->rowCount(), 3);
    }

    void deleteKeyWithNothingSelectedStillDeletesNoCharacter() {
        ui(w()).authorNameEdit->setText(QStringLiteral("abc"));
        // Cursor at 1, so a character delete would remove the b; no row is selected, so no box may
        // appear either.
        ui(w()).authorNameEdit->setCursorPosition(1);
        press(ui(w()).authorNameEdit, Qt::Key_Delete);
        QCOMPARE(ui(w()).authorNameEdit->text(), QStringLiteral("abc"));
        QCOMPARE(f->desktop.boxes.size(), 0);
    }

    void deleteKeyInTheListRemovesOnYes() {
        addThree();
        f->select({1});
        // Yes answers the confirmation, so row 1 (Bb) is removed and Cc moves up to index 1.
        f->desktop.boxAnswers.push_back(BoxAnswer::Yes);
        press(ui(w()).riddleTable, Qt::Key_Delete);
        QCOMPARE(f->rowCount(), 2);
        QCOMPARE(UnscrambleRiddle(w().riddleModel()->entry(1).caption), std::string("Cc"));
        // A deletion marks the document as changed.
        QCOMPARE(w().document().isSaved(), false);
    }

    // --- F2 ---

    void f2EditsExactlyOneSelected_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("edits");
        // Three controls times none, one or two selected rows; only exactly one selection starts
        // editing.
        for (const char* c : {"clueEdit", "authorNameEdit", "riddleTable"}) {
            const QString name = QString::fromLatin1(c);
            QTest::newRow(qPrintable(name + ", none")) << name << QList<int>{} << false;
            QTest::newRow(qPrintable(name + ", one")) << name << QList<int>{1} << true;
            QTest::newRow(qPrintable(name + ", two")) << name << QList<int>{0, 1} << false;
        }
    }

    void f2EditsExactlyOneSelected() {
        QFETCH(QString, control);
        QFETCH(QList<int>, selected);
        QFETCH(bool, edits);
        addThree();
        // The selection is cleared through the fixture, then rows are selected directly, since
        // select takes an initializer_list and cannot take the fetched QList.
        f->select({});
        for (int row : selected) {
            ui(w()).riddleTable->selectionModel()->select(
                ui(w()).riddleTable->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        press(w().findChild<QWidget*>(control), Qt::Key_F2);
        QCOMPARE(w().isEditing(), edits);
        // Row 1 is Bb, so editing loads that caption; otherwise the riddle input stays empty.
        QCOMPARE(ui(w()).riddleEdit->text(), edits ? QStringLiteral("Bb") : QString());
    }

    void f2InEditingModeReloadsTheEntry() {
        addThree();
        f->select({2});
        press(ui(w()).riddleTable, Qt::Key_F2);
        ui(w()).riddleEdit->setText(QStringLiteral("Typed over"));
        // The clue box keeps Enter and Esc but not F2, so F2 there reloads row 2 over the typed
        // text.
        press(ui(w()).clueEdit, Qt::Key_F2);
        QCOMPARE(ui(w()).riddleEdit->text(), QStringLiteral("Cc"));
        QVERIFY(w().isEditing());
    }

    void chordsAreNotTheCommands_data() {
        QTest::addColumn<int>("key");
        // Modifiers are stored as int and turned back into Qt::KeyboardModifiers when pressed.
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Shift+F2") << int(Qt::Key_F2) << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+F2") << int(Qt::Key_F2) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Del") << int(Qt::Key_Delete) << int(Qt::ControlModifier);
        QTest::newRow("Alt+Return") << int(Qt::Key_Return) << int(Qt::AltModifier);
    }

    void chordsAreNotTheCommands() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        addThree();
        // With one row selected, plain F2 would start editing, so these chords are tested where
        // the plain key would act.
        f->select({1});
        QSignalSpy added(ui(w()).addButton, &QPushButton::clicked);
        press(ui(w()).authorNameEdit, key, Qt::KeyboardModifiers(modifiers));
        QVERIFY(!w().isEditing());
        QCOMPARE(f->desktop.boxes.size(), 0);
        QCOMPARE(added.count(), 0);
    }
};

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestWindowKeys)
#include "test_window_keys.moc"
