// SPDX-License-Identifier: GPL-3.0-or-later
// Riddle entry through the real window: the riddle field, peek, Add, Clear, Edit, Cancel, the popup
// menu and Delete.
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "ansitext.h"
#include "maskedfield.h"
#include "riddledocument.h"
#include "riddlelist.h"
#include "windowfixture.h"

namespace {

// Returns the text the riddle model gives the table for one cell through the display role, so
// tests check what a user sees rather than the stored entry. Row and column must name an existing
// cell.
QString Shown(const MainWindow& w, int row, int column) {
    return w.riddleModel()->data(w.riddleModel()->index(row, column), Qt::DisplayRole).toString();
}

}  // namespace

// The Qt Test harness calls init before and cleanup after each private slot. Every test therefore
// starts from its own WindowFixture on a new document. The fixture records the boxes the window
// shows and hands them answers queued in advance.
class TestWindowEntry : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;

    // Shorthand for the fixture's window. It is valid only between init and cleanup, because f is
    // null outside them.
    MainWindow& w() { return f->w(); }
    // Double-clicks the centre of a row's first cell on the table's viewport, as a real mouse
    // would, so the table's own double-click handling runs.
    void doubleClickRow(int row) {
        // visualRect is in viewport coordinates, which is what a mouse event sent to the viewport
        // expects.
        const QRect r = ui(w()).riddleTable->visualRect(ui(w()).riddleTable->model()->index(row, 0));
        QTest::mouseDClick(ui(w()).riddleTable->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Checks the state outside editing. checkEditingMode checks the opposite of each of these same
    // four conditions: the isEditing flag, the list, the Cancel button and menuBox.
    void checkAddingMode() {
        QCOMPARE(w().isEditing(), false);
        QVERIFY(ui(w()).riddleTable->isEnabled());
        QVERIFY(!ui(w()).cancelEditButton->isVisible());
        QVERIFY(ui(w()).menuBox->isEnabled());
    }
    // While editing, the list and menuBox are locked so no other row can be picked or changed, and
    // Cancel is shown as the way back.
    void checkEditingMode() {
        QCOMPARE(w().isEditing(), true);
        QVERIFY(!ui(w()).riddleTable->isEnabled());
        QVERIFY(ui(w()).cancelEditButton->isVisible());
        QVERIFY(!ui(w()).menuBox->isEnabled());
    }

private slots:
    // A fresh fixture and document per test means the list starts with zero rows. Tests rely on
    // this, for example when they expect exactly one row after one add.
    void init() {
        f = std::make_unique<WindowFixture>();
        f->startNewDocument();
    }
    // Destroys the window with the fixture, so widgets, recorded boxes and queued answers do not
    // reach the next test.
    void cleanup() { f.reset(); }

    // --- The riddle field ---

    void keyFilter_data() {
        // The modifier flags are stored as a plain int and turned back into KeyboardModifiers in
        // keyFilter.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");  // the field's text after "Ab1" and this key
        // Adds one data row. The expected strings are ASCII, so Latin-1 conversion keeps them as
        // written.
        const auto row = [](const char* name, int key, int mods, const QString& text, const char* expected) {
            QTest::newRow(name) << key << mods << text << QString::fromLatin1(expected);
        };
        // ASCII letters of either case and digits are accepted and appended after "Ab1".
        row("lower-case letter", Qt::Key_Z, 0, "z", "Ab1z");
        row("upper-case letter", Qt::Key_Q, Qt::ShiftModifier, "Q", "Ab1Q");
        row("digit", Qt::Key_9, 0, "9", "Ab19");
        // Space, punctuation and "!" are dropped even though each event carries printable text, so
        // the field keeps "Ab1".
        row("space", Qt::Key_Space, 0, " ", "Ab1");
        row("punctuation", Qt::Key_Minus, 0, "-", "Ab1");
        row("exclamation mark", Qt::Key_Exclam, Qt::ShiftModifier, "!", "Ab1");
        // Non-ASCII letters are dropped too. The Cyrillic row uses Key_unknown, so only the event
        // text can decide.
        row("accented letter", Qt::Key_Eacute, 0, QStringLiteral("\u00e9"), "Ab1");
        row("Cyrillic letter", Qt::Key_unknown, 0, QStringLiteral("\u0416"), "Ab1");
        // Backspace still edits: "Ab1" loses its last character and becomes "Ab".
        row("backspace", Qt::Key_Backspace, 0, "\b", "Ab");
        // Ctrl+V must neither paste the clipboard's "PASTED" nor type "v". The next row sends the
        // same chord with control character U+0016 as its text, which is refused as well.
        row("Ctrl+V does not paste", Qt::Key_V, Qt::ControlModifier, "v", "Ab1");
        row("Ctrl+V as a control character", Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"), "Ab1");
        // With Alt held, the letter is not typed.
        row("Alt+letter types nothing", Qt::Key_K, Qt::AltModifier, "k", "Ab1");
        // A cursor key carries empty text. It may move the cursor but must leave the text as
        // "Ab1".
        row("cursor keys still move", Qt::Key_Left, 0, "", "Ab1");
    }

    // Types "Ab1" through QTest, then sends the row's own key event with sendEvent. This way the
    // exact key, modifiers and text of the row reach the field's filter, with nothing filled in by
    // QTest.
    void keyFilter() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Known clipboard text means any paste would show up as "PASTED" in the field and fail the
        // comparison.
        QGuiApplication::clipboard()->setText(QStringLiteral("PASTED"));
        // Focus goes to the field first, so the key clicks reach it as a user's typing would.
        ui(w()).riddleEdit->setFocus();
        QTest::keyClicks(ui(w()).riddleEdit, QStringLiteral("Ab1"));
        // The event's text, not just its key code, is what the filter is tested against here.
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QCoreApplication::sendEvent(ui(w()).riddleEdit, &press);
        QCOMPARE(ui(w()).riddleEdit->text(), expected);
    }

    // A space and "!", both refused when typed in keyFilter, must come through setText unchanged.
    // setText produces no key events for the filter to act on.
    void pastedAndCommandTextGoesInUnfiltered() {
        // The filter sees typed characters only.
        ui(w()).riddleEdit->setText(QStringLiteral("two words!"));
        QCOMPARE(ui(w()).riddleEdit->text(), QStringLiteral("two words!"));
    }

    // Each row names a masked field and its peek button by object name, plus the mouse button that
    // holds it down. NoButton means holding the focused button down with Space instead.
    void peekShowsPlainTextOnlyWhileHeld_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Qt::MouseButton>("mouseButton");
        QTest::newRow("riddle, left") << "riddleEdit"
                                      << "riddlePeekButton" << Qt::LeftButton;
        QTest::newRow("riddle, right") << "riddleEdit"
                                       << "riddlePeekButton" << Qt::RightButton;
        QTest::newRow("change to, left") << "newPasswordEdit"
                                         << "newPasswordPeekButton" << Qt::LeftButton;
        QTest::newRow("change to, middle") << "newPasswordEdit"
                                           << "newPasswordPeekButton" << Qt::MiddleButton;
        QTest::newRow("last used, left") << "lastPasswordEdit"
                                         << "lastPasswordPeekButton" << Qt::LeftButton;
        QTest::newRow("last used, right") << "lastPasswordEdit"
                                          << "lastPasswordPeekButton" << Qt::RightButton;
        QTest::newRow("last used, Space held") << "lastPasswordEdit"
                                               << "lastPasswordPeekButton" << Qt::NoButton;
    }

    // Types seven characters and checks the field shows only mask characters. It then holds the
    // peek button, checks the plain text appears in the field itself, releases it, and checks the
    // mask is back while the stored text is unchanged.
    void peekShowsPlainTextOnlyWhileHeld() {
        QFETCH(QString, field);
        QFETCH(QString, button);
        QFETCH(Qt::MouseButton, mouseButton);
        // The names from the data rows must match the window's object names and types, since
        // findChild returns null otherwise.
        auto* edit = w().findChild<PasswordEdit*>(field);
        auto* peek = w().findChild<QPushButton*>(button);
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("Secret7"));
        // "Secret7" has seven characters, so the masked display is seven copies of kMaskCharacter.
        QCOMPARE(edit->displayText(), QString(7, QChar(kMaskCharacter)));

        // Held down by a mouse button, or by Space on the focused button.
        if (mouseButton == Qt::NoButton) {
            // A push button responds to Space only while it has focus, so focus moves from the
            // field to the button first.
            peek->setFocus();
            QTest::keyPress(peek, Qt::Key_Space);
        } else {
            // A press with no release yet: peeking must last only while the button is down. Right
            // and middle buttons count as well as left.
            QTest::mousePress(peek, mouseButton);
        }
        QVERIFY(edit->isPeeking());
        QCOMPARE(edit->displayText(), QStringLiteral("Secret7"));
        // The widget found at a point inside the field must be the field, so the plain text is
        // shown in place and nothing is laid over it.
        QCOMPARE(QApplication::widgetAt(edit->mapToGlobal(QPoint(10, 10))), edit);

        // Releases the button the same way it was pressed.
        if (mouseButton == Qt::NoButton)
            QTest::keyRelease(peek, Qt::Key_Space);
        else
            QTest::mouseRelease(peek, mouseButton);
        QVERIFY(!edit->isPeeking());
        // text() still holds what was typed: peeking changes only what is displayed.
        QCOMPARE(edit->text(), QStringLiteral("Secret7"));
        // After release, no part of the secret may remain in the displayed text.
        QVERIFY(!edit->displayText().contains(QStringLiteral("Secret")));
    }

    // --- Add ---

    void addAppendsAScrambledEntry() {
        // Saving first makes the document start as saved, so the later isSaved check shows that
        // the add itself marks it changed.
        f->saveToScratch();
        // The fixture enters the riddle and clue and presses Add.
        f->addRiddle(QStringLiteral("Sun"), QStringLiteral("hot and bright"));
        QCOMPARE(f->rowCount(), 1);
        const RiddleEntry& e = w().riddleModel()->entry(0);
        // The stored caption is the scrambled riddle. It differs from "Sun", and unscrambling
        // gives "Sun" back, so the pair round-trips.
        QCOMPARE(e.caption, ScrambleRiddle("Sun"));
        QVERIFY(e.caption != "Sun");
        QCOMPARE(UnscrambleRiddle(e.caption), std::string("Sun"));
        // A new entry has exactly one sub-item, the clue, and image index 0.
        QCOMPARE(e.subItems.toVector(), std::vector<std::string>{"hot and bright"});
        QCOMPARE(e.imageIndex, 0);
        QCOMPARE(w().document().isSaved(), false);
        // The list shows the scrambled riddle, never the plain one.
        QCOMPARE(Shown(w(), 0, 0), FromAnsi(ScrambleRiddle("Sun")));
        // Column 1 shows the clue as typed.
        QCOMPARE(Shown(w(), 0, 1), QStringLiteral("hot and bright"));
        // The inputs are empty again; the new entry is not selected.
        QVERIFY(ui(w()).riddleEdit->text().isEmpty());
        QVERIFY(ui(w()).clueEdit->toPlainText().isEmpty());
        // Add leaves no row selected, so the new entry is not highlighted.
        QVERIFY(w().selectedRows().empty());
        checkAddingMode();
        // A successful add asks nothing: no box is recorded.
        QCOMPARE(f->desktop.boxes.size(), 0);
    }

    // A riddle already in the list, letter case ignored, is added again only when the author says so.
    void sameRiddleTwiceAsksFirst_data() {
        // Each row gives the text of a third add made after "Moon" and "Star", and the answer
        // queued for the question box.
        QTest::addColumn<QString>("again");
        QTest::addColumn<BoxAnswer>("answer");
        QTest::newRow("same, Yes") << "Moon" << BoxAnswer::Yes;
        QTest::newRow("same, No") << "Moon" << BoxAnswer::No;
        // "mOON" differs from "Moon" only in letter case, so it still counts as a duplicate.
        QTest::newRow("other case, No") << "mOON" << BoxAnswer::No;
    }
    // One Yes/No box titled Add Riddle must appear. It names row 1, which is the 1-based position
    // of "Moon", stored at index 0.
    void sameRiddleTwiceAsksFirst() {
        QFETCH(QString, again);
        QFETCH(BoxAnswer, answer);
        f->addRiddle(QStringLiteral("Moon"), QStringLiteral("night"));
        f->addRiddle(QStringLiteral("Star"), QStringLiteral("far"));
        // Queued answers are given to boxes in order, and this one goes to the duplicate question.
        f->desktop.boxAnswers.push_back(answer);
        f->addRiddle(again, QStringLiteral("night"));
        QCOMPARE(f->desktop.boxes.size(), 1);
        QCOMPARE(f->desktop.boxes[0].title, QStringLiteral("Add Riddle"));
        QCOMPARE(f->desktop.boxes[0].text,
                 QStringLiteral("This riddle is already in the list (row 1). Add it again?"));
        QCOMPARE(f->desktop.boxes[0].buttons, BoxButtons::YesNo);
        if (answer == BoxAnswer::Yes) {
            // Yes appends a third entry equal to the first, caption and sub-items alike, and
            // empties the riddle field. Yes rows use "Moon" exactly, so entry 2 must equal entry
            // 0.
            QCOMPARE(f->rowCount(), 3);
            QCOMPARE(w().riddleModel()->entry(2), w().riddleModel()->entry(0));
            QVERIFY(ui(w()).riddleEdit->text().isEmpty());
        } else {
            // Nothing added; what was typed stays, to be changed.
            QCOMPARE(f->rowCount(), 2);
            // No keeps both inputs as typed, so the author can change them.
            QCOMPARE(ui(w()).riddleEdit->text(), again);
            QCOMPARE(ui(w()).clueEdit->toPlainText(), QStringLiteral("night"));
        }
        // In every row "Star" at index 1 is untouched, so neither answer disturbs other entries.
        QCOMPARE(UnscrambleRiddle(w().riddleModel()->entry(1).caption), std::string("Star"));
    }

    // A clue typed over two lines with Return. The document stores the line break as "\r, \n", a
    // carriage return, comma and space before the newline.
    void twoLineClueIsStoredWithCrCommaSpace() {
        ui(w()).riddleEdit->setFocus();
        QTest::keyClicks(ui(w()).riddleEdit, QStringLiteral("Tree"));
        ui(w()).clueEdit->setFocus();
        QTest::keyClicks(ui(w()).clueEdit, QStringLiteral("line one"));
        QTest::keyClick(ui(w()).clueEdit, Qt::Key_Return);
        QTest::keyClicks(ui(w()).clueEdit, QStringLiteral("line two"));
        QTest::mouseClick(ui(w()).addButton, Qt::LeftButton);
        QCOMPARE(f->rowCount(), 1);
        // The first sub-item holds "\r, \n" between the two lines.
        QCOMPARE(w().riddleModel()->entry(0).subItems.front(), std::string("line one\r, \nline two"));
        // The list shows the lines joined by ", ", with the carriage return and newline left out.
        QCOMPARE(Shown(w(), 0, 1), QStringLiteral("line one, line two"));

        // Loading the entry for editing turns "\r, \n" back into a single newline and unscrambles
        // the riddle to "Tree".
        f->select({0});
        w().editRiddle();
        QCOMPARE(ui(w()).clueEdit->toPlainText(), QStringLiteral("line one\nline two"));
        QCOMPARE(ui(w()).riddleEdit->text(), QStringLiteral("Tree"));
    }

    // A clue of a single Return is not empty. No error box appears, and the clue is stored as "\r,
    // \n" alone.
    void clueOfOnlyALineBreakIsAccepted() {
        ui(w()).riddleEdit->setFocus();
        QTest::keyClicks(ui(w()).riddleEdit, QStringLiteral("x"));
        ui(w()).clueEdit->setFocus();
        QTest::keyClick(ui(w()).clueEdit, Qt::Key_Return);
        QTest::mouseClick(ui(w()).addButton, Qt::LeftButton);
        QCOMPARE(f->desktop.boxes.size(), 0);
        QCOMPARE(w().riddleModel()->entry(0).subItems.front(), std::string("\r, \n"));
    }

    // Each input empty alone, and both empty. Every case must be refused with the same message.
    void addRefusesEmptyInputs_data() {
        QTest::addColumn<QString>("riddle");
        QTest::addColumn<QString>("clue");
        QTest::newRow("no riddle") << ""
                                   << "a clue";
        QTest::newRow("no clue") << "Riddle"
                                 << "";
        QTest::newRow("neither") << ""
                                 << "";
    }

    // The inputs are set directly rather than typed, so an empty string is set exactly.
    void addRefusesEmptyInputs() {
        QFETCH(QString, riddle);
        QFETCH(QString, clue);
        // Saved first, so the final isSaved check shows that a refused add leaves the document
        // unchanged.
        f->saveToScratch();
        ui(w()).riddleEdit->setText(riddle);
        ui(w()).clueEdit->setPlainText(clue);
        QTest::mouseClick(ui(w()).addButton, Qt::LeftButton);
        QCOMPARE(f->desktop.boxes.size(), 1);
        const auto& box = f->desktop.boxes.front();
        // The error box is owned by the main window.
        QCOMPARE(box.owner, &w());
        QCOMPARE(box.title, QStringLiteral("Add Error"));
        QCOMPARE(box.text, QStringLiteral("Riddle or Clue cannot be empty"));
        QCOMPARE(box.icon, BoxIcon::Error);
        QCOMPARE(box.buttons, BoxButtons::Ok);
        QCOMPARE(f->rowCount(), 0);
        // Both inputs keep what was entered, so it can be corrected.
        QCOMPARE(ui(w()).riddleEdit->text(), riddle);
        QCOMPARE(ui(w()).clueEdit->toPlainText(), clue);
        QCOMPARE(w().document().isSaved(), true);
    }

    // Each row puts text the document's code page cannot hold into one input and names that input,
    // which the message must mention.
    void addRefusesCharactersTheCodePageCannotHold_data() {
        QTest::addColumn<QString>("riddle");
        QTest::addColumn<QString>("clue");
        QTest::addColumn<QString>("named");
        QTest::newRow("Cyrillic in the clue") << "Cat" << QStringLiteral("\u041a\u043e\u0442") << "clue";
        QTest::newRow("emoji in the clue") << "Cat" << QStringLiteral("meows \U0001F431") << "clue";
        // setText stands in for a paste, since typed Greek would be stopped by the key filter.
        QTest::newRow("Greek pasted into the riddle") << QStringLiteral("\u03b1beta") << "letters"
                                                      << "riddle";
    }

    void addRefusesCharactersTheCodePageCannotHold() {
        QFETCH(QString, riddle);
        QFETCH(QString, clue);
        QFETCH(QString, named);
        f->saveToScratch();
        ui(w()).riddleEdit->setText(riddle);
        ui(w()).clueEdit->setPlainText(clue);
        QTest::mouseClick(ui(w()).addButton, Qt::LeftButton);
        QCOMPARE(f->desktop.boxes.size(), 1);
        const auto& box = f->desktop.boxes.front();
        QCOMPARE(box.title, QStringLiteral("Add Error"));
        QCOMPARE(box.icon, BoxIcon::Error);
        // QVERIFY2 prints the box text if the check fails.
        QVERIFY2(box.text.contains(named), qPrintable(box.text));
        // The offending character is named, whole (an emoji is two UTF-16 units).
        const QString bad =
            named == "clue"
                ? (clue.contains(QStringLiteral("meows")) ? QStringLiteral("\U0001F431") : clue.left(1))
                : riddle.left(1);
        // The offending character must appear in quotes, whole. For the emoji row that is both
        // UTF-16 units, picked out by the "meows" text. Otherwise it is the first character of the
        // named input, where each row's bad text begins.
        QVERIFY2(box.text.contains(QLatin1Char('"') + bad + QLatin1Char('"')), qPrintable(box.text));
        // Nothing is added, the inputs are kept and the document stays saved.
        QCOMPARE(f->rowCount(), 0);
        QCOMPARE(ui(w()).riddleEdit->text(), riddle);
        QCOMPARE(ui(w()).clueEdit->toPlainText(), clue);
        QCOMPARE(w().document().isSaved(), true);
    }

    // Non-ASCII characters that the code page does hold are converted rather than refused. The é
    // and € in the clue become one byte each in the stored string, and the table turns them back
    // into the same characters for display.
    void westernCharactersAreStoredAsTheirCodePageBytes() {
        ui(w()).riddleEdit->setText(QStringLiteral("Cafe"));
        ui(w()).clueEdit->setPlainText(QStringLiteral("caf\u00e9 for 3\u20ac"));
        QTest::mouseClick(ui(w()).addButton, Qt::LeftButton);
        QCOMPARE(f->desktop.boxes.size(), 0);
        // The expected string is the ASCII text plus one escaped byte for each of the two
        // non-ASCII characters.
        QCOMPARE(w().riddleModel()->entry(0).subItems.front(), std::string("caf\xe9 for 3\x80"));
        QCOMPARE(Shown(w(), 0, 1), QStringLiteral("caf\u00e9 for 3\u20ac"));
    }

    // Clear empties both inputs and changes nothing else: the row stays, row 0 stays selected, and
    // the window stays in adding mode.
    void clearEmptiesTheInputsOnly() {
        f->addRiddle(QStringLiteral("One"), QStringLiteral("1"));
        f->select({0});
        ui(w()).riddleEdit->setText(QStringLiteral("Two"));
        ui(w()).clueEdit->setPlainText(QStringLiteral("2"));
        QTest::mouseClick(ui(w()).clearButton, Qt::LeftButton);
        QVERIFY(ui(w()).riddleEdit->text().isEmpty());
        QVERIFY(ui(w()).clueEdit->toPlainText().isEmpty());
        QCOMPARE(f->rowCount(), 1);
        QCOMPARE(w().selectedRows(), std::vector<int>{0});
        checkAddingMode();
    }

    // --- Edit, write back, Cancel ---

    void doubleClickLoadsTheEntryForEditing() {
        // Two entries with the second selected. Double-clicking it loads "Pear" with its clue and
        // enters editing mode.
        f->addRiddle(QStringLiteral("Apple"), QStringLiteral("red fruit"));
        f->addRiddle(QStringLiteral("Pear"), QStringLiteral("green fruit"));
        f->select({1});
        doubleClickRow(1);
        QCOMPARE(ui(w()).riddleEdit->text(), QStringLiteral("Pear"));
        QCOMPARE(ui(w()).clueEdit->toPlainText(), QStringLiteral("green fruit"));
        checkEditingMode();
        // The list keeps its selection while disabled, and takes no double click.
        QCOMPARE(w().selectedRows(), std::vector<int>{1});
        // clearInput empties the inputs but the list stays disabled. A second double click on row
        // 1 must therefore load nothing; if accepted, it would have put "Pear" back.
        w().clearInput();
        doubleClickRow(1);
        QVERIFY(ui(w()).riddleEdit->text().isEmpty());
    }

    // Edit (the menu, F2 or a double-click) puts the cursor at the riddle's end with nothing selected:
    // the first key typed adds to the riddle instead of replacing it.
    void editLeavesTheRiddleUnselectedWithTheCursorAtItsEnd_data() {
        // The three ways of starting to edit the selected row.
        QTest::addColumn<QString>("how");
        QTest::newRow("double-click") << "double-click";
        QTest::newRow("F2 in the list") << "F2";
        QTest::newRow("the Edit command") << "command";
    }
    // Whichever way editing starts, focus goes to the riddle field with no text selected and the
    // cursor at the end. Typing "s" then gives "Pears" instead of replacing the word.
    void editLeavesTheRiddleUnselectedWithTheCursorAtItsEnd() {
        QFETCH(QString, how);
        f->addRiddle(QStringLiteral("Apple"), QStringLiteral("red fruit"));
        f->addRiddle(QStringLiteral("Pear"), QStringLiteral("green fruit"));
        f->select({1});
        // The table gets focus so F2 is delivered to it, as when pressed in the list.
        ui(w()).riddleTable->setFocus();
        if (how == QLatin1String("double-click"))
            doubleClickRow(1);
        else if (how == QLatin1String("F2"))
            QTest::keyClick(ui(w()).riddleTable, Qt::Key_F2);
        else
            w().editRiddle();
        QLineEdit* riddle = ui(w()).riddleEdit;
        QCOMPARE(QApplication::focusWidget(), riddle);
        QVERIFY(!riddle->hasSelectedText());
        // "Pear" has four characters, so the end of the text is position 4.
        QCOMPARE(riddle->cursorPosition(), 4);
        QTest::keyClicks(riddle, QStringLiteral("s"));
        QCOMPARE(riddle->text(), QStringLiteral("Pears"));
    }

    // A riddle longer than a line edit's default limit (32,767) comes back whole from Edit and Add.
    void longRiddleSurvivesEditAndAdd() {
        // 40000 characters is above the default maxLength of 32767, so a field left at the default
        // would cut the riddle when it is loaded.
        const QString longRiddle(40000, u'q');
        ui(w()).riddleEdit->setText(longRiddle);
        ui(w()).clueEdit->setPlainText(QStringLiteral("clue"));
        QTest::mouseClick(ui(w()).addButton, Qt::LeftButton);
        QCOMPARE(f->rowCount(), 1);
        // A snapshot of all entries, compared after the edit round trip.
        const RiddleList before = w().riddleModel()->entries();
        f->select({0});
        w().editRiddle();
        // The edit field holds all 40000 characters.
        QCOMPARE(ui(w()).riddleEdit->text().size(), longRiddle.size());
        // Add while editing writes back. Unchanged text must show no box and leave the entries
        // equal to the snapshot.
        QTest::mouseClick(ui(w()).addButton, Qt::LeftButton);
        QCOMPARE(f->desktop.boxes.size(), 0);
        QCOMPARE(w().riddleModel()->entries(), before);
        // RiddleOf gives an entry's plain riddle, which must be the whole long string.
        QCOMPARE(RiddleOf(w().riddleModel()->entry(0)), longRiddle);
    }

    // Edit then Add with nothing changed: the entries stay the same, row 1 stays selected, and the
    // window returns to adding mode with empty inputs. The document is still marked changed, so
    // any write-back counts as a change whatever its content.
    void editAndAddUnchangedRewritesInPlace() {
        f->addRiddle(QStringLiteral("Apple"), QStringLiteral("red fruit"));
        f->addRiddle(QStringLiteral("Pear"), QStringLiteral("green fruit"));
        f->addRiddle(QStringLiteral("Plum"), QStringLiteral("blue fruit"));
        const RiddleList before = w().riddleModel()->entries();
        f->saveToScratch();
        f->select({1});
        w().editRiddle();
        QTest::mouseClick(ui(w()).addButton, Qt::LeftButton);
        QCOMPARE(w().riddleModel()->entries(), before);
        QCOMPARE(w().selectedRows(), std::vector<int>{1});
        QCOMPARE(w().document().isSaved(), false);
        checkAddingMode();
        QVERIFY(ui(w()).riddleEdit->text().isEmpty());
        QVERIFY(ui(w()).clueEdit->toPlainText().isEmpty());
    }

    // An entry with three sub-items and image index 7 is appended straight to the model. Editing
    // shows only its first sub-item as the clue.
    void editWritesBackIntoTheFirstSubItemOnly() {
        w().riddleModel()->appendEntry(
            RiddleEntry{ScrambleRiddle("Old"), {"old clue", "second", "third"}, 7});
        f->select({0});
        w().editRiddle();
        QCOMPARE(ui(w()).clueEdit->toPlainText(), QStringLiteral("old clue"));
        ui(w()).riddleEdit->setText(QStringLiteral("New"));
        ui(w()).clueEdit->setPlainText(QStringLiteral("new clue"));
        // The write-back replaces the caption with the newly scrambled riddle and only the first
        // sub-item. The other sub-items and the image index are kept, and no row is added.
        QTest::mouseClick(ui(w()).addButton, Qt::LeftButton);
        const RiddleEntry& e = w().riddleModel()->entry(0);
        QCOMPARE(e.caption, ScrambleRiddle("New"));
        QCOMPARE(e.subItems.toVector(), (std::vector<std::string>{"new clue", "second", "third"}));
        QCOMPARE(e.imageIndex, 7);
        QCOMPARE(f->rowCount(), 1);
    }

    // An entry with no sub-items loads with an empty clue and no error report. Writing back then
    // creates its first sub-item.
    void entryWithoutSubItemEditsWithAnEmptyClue() {
        w().riddleModel()->appendEntry(RiddleEntry{ScrambleRiddle("Bare"), {}, 0});
        f->select({0});
        w().editRiddle();
        checkEditingMode();
        QCOMPARE(ui(w()).riddleEdit->text(), QStringLiteral("Bare"));
        QVERIFY(ui(w()).clueEdit->toPlainText().isEmpty());
        // errorReports records errors the window reports. A missing sub-item must not produce one.
        QCOMPARE(f->desktop.errorReports.size(), 0);
        ui(w()).clueEdit->setPlainText(QStringLiteral("now with a clue"));
        QTest::mouseClick(ui(w()).addButton, Qt::LeftButton);
        QCOMPARE(w().riddleModel()->entry(0).subItems.toVector(),
                 std::vector<std::string>{"now with a clue"});
        checkAddingMode();
    }

    // Cancel throws away the change typed into the riddle field. Entries, selection and saved
    // state stay as they were, the inputs are emptied, and adding mode returns.
    void cancelLeavesTheEntryAndTheNextAddAppends() {
        f->addRiddle(QStringLiteral("Apple"), QStringLiteral("red fruit"));
        const RiddleList before = w().riddleModel()->entries();
        f->saveToScratch();
        f->select({0});
        w().editRiddle();
        ui(w()).riddleEdit->setText(QStringLiteral("Changed"));
        QTest::mouseClick(ui(w()).cancelEditButton, Qt::LeftButton);
        checkAddingMode();
        QCOMPARE(w().riddleModel()->entries(), before);
        QCOMPARE(w().selectedRows(), std::vector<int>{0});
        QCOMPARE(w().document().isSaved(), true);
        QVERIFY(ui(w()).riddleEdit->text().isEmpty());
        // After Cancel there is no entry to write back into, so "Kiwi" is appended as a second row
        // and row 0 keeps its old value.
        f->addRiddle(QStringLiteral("Kiwi"), QStringLiteral("brown"));
        QCOMPARE(f->rowCount(), 2);
        QCOMPARE(w().riddleModel()->entry(0), before.front());
    }

    // Each way of starting an edit is tried with no rows, one row (row 2) and two rows selected.
    // Only one row selected leads to editing.
    void editNeedsExactlyOneSelected_data() {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("byDoubleClick");
        QTest::addColumn<bool>("edits");
        for (bool dbl : {true, false}) {
            const char* how = dbl ? "double click, " : "Edit command, ";
            QTest::newRow(qPrintable(QString::fromLatin1(how) + "none")) << QList<int>{} << dbl << false;
            QTest::newRow(qPrintable(QString::fromLatin1(how) + "one")) << QList<int>{2} << dbl << true;
            QTest::newRow(qPrintable(QString::fromLatin1(how) + "two")) << QList<int>{0, 2} << dbl << false;
        }
    }

    // Three entries. The selection is cleared and rebuilt through the selection model, so no mouse
    // press alters it.
    void editNeedsExactlyOneSelected() {
        QFETCH(QList<int>, selected);
        QFETCH(bool, byDoubleClick);
        QFETCH(bool, edits);
        for (const char* r : {"Aa", "Bb", "Cc"}) f->addRiddle(QString::fromLatin1(r), QStringLiteral("clue"));
        f->select({});
        for (int row : selected) {
            // Select with Rows marks the whole row, as a click in the list would.
            ui(w()).riddleTable->selectionModel()->select(
                ui(w()).riddleTable->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        if (byDoubleClick) {
            // The double click alone: the presses before it would select the row under the pointer.
            const QPoint at =
                ui(w()).riddleTable->visualRect(ui(w()).riddleTable->model()->index(2, 0)).center();
            // The local point and its global counterpart, with the left button as both the trigger
            // and the held button, and no modifiers.
            QMouseEvent dbl(QEvent::MouseButtonDblClick, at, ui(w()).riddleTable->viewport()->mapToGlobal(at),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(ui(w()).riddleTable->viewport(), &dbl);
        } else {
            // Triggers the Edit action itself, the command behind the menu item and its F2
            // shortcut.
            ui(w()).editAction->trigger();
        }
        QCOMPARE(w().isEditing(), edits);
        // Row 2 holds "Cc", so a successful edit loads it. Otherwise the riddle field stays empty.
        QCOMPARE(ui(w()).riddleEdit->text(), edits ? QStringLiteral("Cc") : QString());
    }

    // --- The popup menu ---

    // Edit for exactly one selected riddle, Delete for any; Import and Export always.
    void popupShowsItsItemsByTheSelection_data() {
        // Which rows are selected, and whether Edit and Delete should be visible in the popup
        // menu.
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("editShown");
        QTest::addColumn<bool>("deleteShown");
        QTest::newRow("none selected") << QList<int>{} << false << false;
        QTest::newRow("one selected") << QList<int>{1} << true << true;
        QTest::newRow("two selected") << QList<int>{0, 1} << false << true;
    }

    // Opens the popup with a keyboard context-menu request after selecting rows through the
    // selection model. It then checks which actions are visible, their texts and shortcuts, and
    // the hints they send to the status bar.
    void popupShowsItsItemsByTheSelection() {
        QFETCH(QList<int>, selected);
        QFETCH(bool, editShown);
        QFETCH(bool, deleteShown);
        f->addRiddle(QStringLiteral("Aa"), QStringLiteral("a"));
        f->addRiddle(QStringLiteral("Bb"), QStringLiteral("b"));
        f->select({});
        for (int row : selected) {
            ui(w()).riddleTable->selectionModel()->select(
                ui(w()).riddleTable->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // Where the whole menu fits on the test screen, so that it is not moved to fit.
        w().move(0, 0);
        // A point 200 pixels down the viewport in global coordinates. The pointer is placed there
        // so the menu position can be compared with it.
        const QPoint pointer = ui(w()).riddleTable->viewport()->mapToGlobal(QPoint(20, 200));
        QCursor::setPos(pointer);
        // A request from the keyboard: the menu still opens at the pointer.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                  ui(w()).riddleTable->viewport()->mapToGlobal(QPoint(1, 1)));
        // The event itself carries (1,1), away from the pointer, so the position check shows the
        // menu opens at the pointer, not at the event's point.
        QCoreApplication::sendEvent(ui(w()).riddleTable->viewport(), &request);
        QVERIFY(ui(w()).riddleMenu->isVisible());
        QCOMPARE(ui(w()).editAction->isVisible(), editShown);
        QCOMPARE(ui(w()).deleteAction->isVisible(), deleteShown);
        QVERIFY(ui(w()).importAction->isVisible() && ui(w()).importAction->isEnabled());
        QVERIFY(ui(w()).exportAction->isVisible() && ui(w()).exportAction->isEnabled());
        // This exact match holds only because the window was moved to the top-left, which leaves
        // room for the whole menu.
        QCOMPARE(ui(w()).riddleMenu->pos(), pointer);
        QCOMPARE(ui(w()).editAction->text(), QStringLiteral("Edit"));
        QCOMPARE(ui(w()).editAction->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(ui(w()).deleteAction->text(), QStringLiteral("Delete"));
        QCOMPARE(ui(w()).deleteAction->shortcut(), QKeySequence(Qt::Key_Delete));
        QCOMPARE(ui(w()).importAction->text(), QStringLiteral("Import riddles…"));
        QCOMPARE(ui(w()).importAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
        QCOMPARE(ui(w()).exportAction->text(), QStringLiteral("Export riddles…"));
        QCOMPARE(ui(w()).exportAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        // Their hints go to the status bar, as the controls' do.
        ui(w()).importAction->hover();
        QCOMPARE(ui(w()).statusBar->currentMessage(),
                 QStringLiteral("Add the riddles of a CSV or JSON file to the riddle list"));
        ui(w()).exportAction->hover();
        QCOMPARE(
            ui(w()).statusBar->currentMessage(),
            QStringLiteral("Write the listed riddles, readable by anyone, to a CSV or JSON file or a PDF "
                           "answer sheet"));
#ifdef HALVIX_HAS_PRINTING
        // Only in builds with printing: Print and Print preview are also visible and enabled, with
        // their own texts, shortcut and hints.
        QVERIFY(ui(w()).printAction->isVisible() && ui(w()).printAction->isEnabled());
        QVERIFY(ui(w()).printPreviewAction->isVisible() && ui(w()).printPreviewAction->isEnabled());
        QCOMPARE(ui(w()).printAction->text(), QStringLiteral("Print…"));
        QCOMPARE(ui(w()).printAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(ui(w()).printPreviewAction->text(), QStringLiteral("Print preview…"));
        ui(w()).printAction->hover();
        QCOMPARE(ui(w()).statusBar->currentMessage(),
                 QStringLiteral("Print an answer sheet: every riddle in plain text beside its clue"));
        ui(w()).printPreviewAction->hover();
        QCOMPARE(ui(w()).statusBar->currentMessage(),
                 QStringLiteral("Show the answer sheet as it will be printed"));
#endif
        // Closes the menu before cleanup destroys the window.
        ui(w()).riddleMenu->close();
    }

    // With row 1 selected and the menu open, Delete asks and, answered No, keeps both rows. Edit
    // then loads "Bb".
    void popupItemsRunTheirCommands() {
        f->addRiddle(QStringLiteral("Aa"), QStringLiteral("a"));
        f->addRiddle(QStringLiteral("Bb"), QStringLiteral("b"));
        f->select({1});
        w().showRiddleMenu();
        QVERIFY(ui(w()).riddleMenu->isVisible());
        // The No is queued before Delete is triggered, so the question box receives it.
        f->desktop.boxAnswers.push_back(BoxAnswer::No);
        ui(w()).deleteAction->trigger();
        QCOMPARE(f->desktop.boxes.size(), 1);
        QCOMPARE(f->desktop.boxes.front().title, QStringLiteral("Delete Riddle"));
        QCOMPARE(f->rowCount(), 2);
        ui(w()).editAction->trigger();
        QVERIFY(w().isEditing());
        QCOMPARE(ui(w()).riddleEdit->text(), QStringLiteral("Bb"));
    }

    // --- Delete ---

    void deleteAsksWithTheCount_data() {
        // Yes removes the three selected rows. No leaves all six in order.
        QTest::addColumn<BoxAnswer>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("yes") << BoxAnswer::Yes << QStringList{"R0", "R2", "R4"};
        QTest::newRow("no") << BoxAnswer::No << QStringList{"R0", "R1", "R2", "R3", "R4", "R5"};
    }

    // Six entries, R0 to R5. The box text gives the count, 3, and the remaining riddles are read
    // back in list order.
    void deleteAsksWithTheCount() {
        QFETCH(BoxAnswer, answer);
        QFETCH(QStringList, left);
        for (int i = 0; i < 6; ++i)
            f->addRiddle(QStringLiteral("R%1").arg(i), QStringLiteral("clue %1").arg(i));
        f->saveToScratch();
        // The selection is given out of order, yet exactly R1, R3 and R5 must go, leaving R0, R2
        // and R4.
        f->select({5, 1, 3});
        f->desktop.boxAnswers.push_back(answer);
        w().deleteRiddles();
        QCOMPARE(f->desktop.boxes.size(), 1);
        const auto& box = f->desktop.boxes.front();
        QCOMPARE(box.owner, &w());
        QCOMPARE(box.title, QStringLiteral("Delete Riddle"));
        QCOMPARE(box.text, QStringLiteral("Do you really want to delete 3 selected riddle(s) ?"));
        QCOMPARE(box.icon, BoxIcon::Question);
        QCOMPARE(box.buttons, BoxButtons::YesNo);
        QStringList remaining;
        // FromAnsi turns each unscrambled caption back into a QString for comparison.
        for (const RiddleEntry& e : w().riddleModel()->entries())
            remaining << FromAnsi(UnscrambleRiddle(e.caption));
        QCOMPARE(remaining, left);
        // Only a Yes that deletes marks the document changed. No leaves it saved.
        QCOMPARE(w().document().isSaved(), answer != BoxAnswer::Yes);
    }

    // With nothing selected, Delete shows no box and removes nothing.
    void deleteWithNothingSelectedAsksNothing() {
        f->addRiddle(QStringLiteral("Aa"), QStringLiteral("a"));
        f->select({});
        w().deleteRiddles();
        QCOMPARE(f->desktop.boxes.size(), 0);
        QCOMPARE(f->rowCount(), 1);
    }

    // While an entry is being edited, Delete does nothing even with a Yes queued: no box appears
    // and no row goes.
    void deleteWaitsWhileARiddleIsEdited() {
        f->addRiddle(QStringLiteral("Aa"), QStringLiteral("a"));
        f->addRiddle(QStringLiteral("Bb"), QStringLiteral("b"));
        f->select({0});
        w().editRiddle();
        f->desktop.boxAnswers.push_back(BoxAnswer::Yes);
        w().deleteRiddles();
        QCOMPARE(f->desktop.boxes.size(), 0);
        QCOMPARE(f->rowCount(), 2);
        // So Add still finds its entry to write back into.
        ui(w()).riddleEdit->setText(QStringLiteral("Cc"));
        QTest::mouseClick(ui(w()).addButton, Qt::LeftButton);
        QCOMPARE(f->rowCount(), 2);
        QCOMPARE(UnscrambleRiddle(w().riddleModel()->entry(0).caption), std::string("Cc"));
    }
};

// QTEST_MAIN supplies main, creating the application and running every private slot. The moc
// include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestWindowEntry)
#include "test_window_entry.moc"
