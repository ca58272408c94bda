// SPDX-License-Identifier: GPL-3.0-or-later
// What an editor does, through the real window: undo and redo, the title, the riddle count, Find, the
// standard keys, riddles asked about before they come twice.
#include <QAbstractItemModelTester>
#include <QUndoStack>

#include "documentstest.h"
#include "riddlefilter.h"

namespace {

// Reads the document's own list, in model order, so unlike ShownRiddles it ignores the Find
// filter. Each caption is stored scrambled in the code page's bytes and is unscrambled and decoded
// here.
QStringList RiddlesOf(const MainWindow& w) {
    QStringList riddles;
    for (const RiddleEntry& e : w.riddleModel()->entries()) riddles << FromAnsi(UnscrambleRiddle(e.caption));
    return riddles;
}

// The riddles the table shows, top to bottom.
QStringList ShownRiddles(MainWindow& w) {
    // The table's model is whatever the window set on it, so these are the rows Find lets through.
    // The first column's text goes back to bytes with ToAnsi, and is then unscrambled like a
    // caption; its result is dereferenced without a check.
    QStringList riddles;
    QAbstractItemModel* shown = ui(w).riddleTable->model();
    for (int row = 0; row < shown->rowCount(); ++row)
        riddles << FromAnsi(UnscrambleRiddle(*ToAnsi(shown->index(row, 0).data().toString())));
    return riddles;
}

// Sends the key where a user's key would go, so shortcuts and field-owned keys resolve as in use.
// The window takes it when no widget has focus.
void key(MainWindow& w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
    QTest::keyClick(target, k, mods);
}

}  // namespace

// Each test drives the real MainWindow held by the fixture `f`. Every box and file dialog is
// answered from the scripted desktop `d()`, whose queues must be filled before the action that
// asks.
class TestEditing : public DocumentsTest {
    Q_OBJECT

    void addThree() {
        // Apple and Pear both have "fruit" in their clue, which the Find and count tests rely on;
        // Plum's clue alone has "purple".
        f->addRiddle(QStringLiteral("Apple"), QStringLiteral("red fruit"));
        f->addRiddle(QStringLiteral("Pear"), QStringLiteral("green fruit"));
        // A clue of two lines, as typed with Enter.
        ui(f->w()).riddleEdit->setText(QStringLiteral("Plum"));
        ui(f->w()).clueEdit->setPlainText(QStringLiteral("purple, small\nand sweet"));
        // With both fields filled and no edit open, Add appends the riddle at the end.
        click(ui(f->w()).addButton);
    }

private slots:
    // --- Undo and redo ---

    // Each riddle edit is one step back and forth, by the keys, and back to the saved state the
    // title's mark goes.
    void undoAndRedoEachEdit_data() {
        // The list after each edit. For delete, rows 0 and 2 go and only Pear stays; for import,
        // the two rows of the CSV come after the three.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("add") << "add" << QStringList{"Apple", "Pear", "Plum", "Fig"};
        QTest::newRow("edit") << "edit" << QStringList{"Apple", "Peach", "Plum"};
        QTest::newRow("delete") << "delete" << QStringList{"Pear"};
        QTest::newRow("import") << "import" << QStringList{"Apple", "Pear", "Plum", "Kiwi", "Lime"};
    }
    void undoAndRedoEachEdit() {
        QFETCH(QString, edit);
        QFETCH(QStringList, after);
        MainWindow& w = f->w();
        f->startNewDocument();
        addThree();
        // Taken after addThree, so undoing the single edit must give back exactly this list.
        const RiddleList saved = w.riddleModel()->entries();
        // A new document has no name yet, so Save asks for one; the answer is queued before the
        // click.
        d().saveAnswers.push_back(path("doc"));
        click(ui(w).saveButton);
        QVERIFY(!w.isWindowModified());

        if (edit == "add") {
            f->addRiddle(QStringLiteral("Fig"), QStringLiteral("soft"));
        } else if (edit == "edit") {
            // Row 1 is Pear; editRiddle loads it into the fields, and Add then replaces it in
            // place, so Peach stays at row 1.
            f->select({1});
            w.editRiddle();
            ui(w).riddleEdit->setText(QStringLiteral("Peach"));
            click(ui(w).addButton);
        } else if (edit == "delete") {
            // Apple and Plum, not next to each other. The Yes is queued before the key because the
            // delete asks first.
            f->select({0, 2});
            d().boxAnswers.push_back(BoxAnswer::Yes);
            key(w, Qt::Key_Delete);
            QCOMPARE(d().boxes.back().title, QStringLiteral("Delete Riddle"));  // Delete keeps its question
        } else {
            // A header row, then two riddles.
            QFile csv(path("more.csv"));
            QVERIFY(csv.open(QIODevice::WriteOnly));
            csv.write("riddle,clue\nKiwi,hairy\nLime,sour\n");
            csv.close();
            w.importRiddlesFrom(path("more.csv"));
        }
        QCOMPARE(RiddlesOf(w), after);
        QVERIFY(w.isWindowModified());

        // The riddle field has no typing of its own to take back, so Ctrl+Z there reaches the
        // document's undo.
        ui(w).riddleEdit->setFocus();
        key(w, Qt::Key_Z, Qt::ControlModifier);
        // One Ctrl+Z undoes the whole edit, even the delete of two rows or an import of two.
        // Landing on the saved state clears both the title's mark and the document's modified
        // flag.
        QVERIFY(w.riddleModel()->entries() == saved);
        QVERIFY(!w.isWindowModified());  // back where the file is
        QVERIFY(!w.document().isModified());

        // Ctrl+Shift+Z redoes; the Ctrl+Z then Ctrl+Y pair checks the second redo key as well.
        key(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(RiddlesOf(w), after);
        QVERIFY(w.isWindowModified());
        key(w, Qt::Key_Z, Qt::ControlModifier);
        key(w, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(RiddlesOf(w), after);
    }

    // Undo a delete of rows here and there puts each back at its own place, with all it held.
    void undoADeleteOfScatteredRowsPutsThemBack() {
        MainWindow& w = f->w();
        f->startNewDocument();
        // Sixty riddles R0 to R59, imported in one step. Row 7 is given an image index so the undo
        // must restore more than the text.
        RiddleList many;
        for (int i = 0; i < 60; ++i)
            many.push_back(std::get<RiddleEntry>(
                MakeRiddleEntry(QStringLiteral("R%1").arg(i), QStringLiteral("clue %1").arg(i))));
        many[7].imageIndex = 5;
        w.document().importRiddles(many);
        std::vector<int> rows;
        // Rows 0, 3, …, 57 are 20 rows. Row 7 is no multiple of 3, so pushing it out of order
        // makes 21 distinct rows, and 60 − 21 leaves 39.
        for (int i = 0; i < 60; i += 3) rows.push_back(i);  // 20 runs: more than are removed one by one
        rows.push_back(7);
        w.document().deleteRiddles(rows);
        QCOMPARE(w.riddleModel()->rowCount(), 39);
        w.undo();
        QVERIFY(w.riddleModel()->entries() == many);
        w.redo();
        QCOMPARE(w.riddleModel()->rowCount(), 39);
    }

    // Undo goes back as far as the document's opening, no further; while a riddle is being edited,
    // it waits.
    void undoStopsAtTheOpeningAndWaitsWhileEditing() {
        MainWindow& w = f->w();
        f->startNewDocument();
        // Typed before the open; the count of 3 afterwards is docRiddles alone.
        f->addRiddle(QStringLiteral("Typed"), QStringLiteral("before the open"));
        writeDocument(path("a.rdz"), docRiddles(), kDocSettings, "pw");
        open("openButton", path("a.rdz"), QStringLiteral("pw"));
        QCOMPARE(w.riddleModel()->rowCount(), 3);
        // Opening starts a fresh history, so nothing can be undone, and undo changes nothing.
        QVERIFY(!ui(w).undoAction->isEnabled());
        w.undo();
        QCOMPARE(w.riddleModel()->rowCount(), 3);
        // The riddle typed before the open is still unsaved work.
        QVERIFY(w.document().isModified());

        // Makes 4 rows and gives undo something to take back.
        f->addRiddle(QStringLiteral("After"), QStringLiteral("the open"));
        QVERIFY(ui(w).undoAction->isEnabled());
        f->select({0});
        w.editRiddle();
        // While a riddle is open for editing, undo and redo are off, and Ctrl+Z neither removes a
        // row nor ends the edit.
        QVERIFY(!ui(w).undoAction->isEnabled());
        QVERIFY(!ui(w).redoAction->isEnabled());
        key(w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.riddleModel()->rowCount(), 4);
        QVERIFY(w.isEditing());
        w.cancelEdit();
        // Cancelling the edit brings undo back, named after the last command.
        QVERIFY(ui(w).undoAction->isEnabled());
        QCOMPARE(ui(w).undoAction->text(), QStringLiteral("Undo Add riddle"));
    }

    // The popup menu offers undo and redo too, the same actions the keys run.
    void popupOffersUndoAndRedo() {
        MainWindow& w = f->w();
        f->startNewDocument();
        f->addRiddle(QStringLiteral("Aa"), QStringLiteral("a"));
        // The same action objects, not copies, so menu, keys and trigger() run one command.
        const QList<QAction*> items = ui(w).riddleMenu->actions();
        QVERIFY(items.contains(ui(w).undoAction));
        QVERIFY(items.contains(ui(w).redoAction));
        QVERIFY(items.contains(ui(w).findAction));
        // Added to the window itself, its shortcut works wherever the focus is, not only while the
        // menu is open.
        QVERIFY(w.actions().contains(ui(w).undoAction));
        ui(w).undoAction->trigger();
        QCOMPARE(f->rowCount(), 0);
        ui(w).redoAction->trigger();
        QCOMPARE(f->rowCount(), 1);
        // Exactly one key for undo and two for redo, in this order.
        QCOMPARE(ui(w).undoAction->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)}));
        QCOMPARE(ui(w).redoAction->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                      QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    }

    // A text field with typing of its own to take back keeps Ctrl+Z for that.
    void ctrlZInATextFieldUndoesItsTyping() {
        MainWindow& w = f->w();
        f->startNewDocument();
        f->addRiddle(QStringLiteral("Aa"), QStringLiteral("a"));
        ui(w).authorNameEdit->setFocus();
        // Typing gives the line edit its own history, so Ctrl+Z there takes back typing and leaves
        // the riddle in place.
        QTest::keyClicks(ui(w).authorNameEdit, QStringLiteral("Ann"));
        QTest::keyClick(ui(w).authorNameEdit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f->rowCount(), 1);
        // Only "fewer than three characters" is checked, since the line edit may take back the
        // typing in one step or in several.
        QVERIFY(ui(w).authorNameEdit->text().size() < 3);
        // The riddle field, masked, has none: there the document's undo runs.
        ui(w).riddleEdit->setFocus();
        // With the masked riddle field focused, the same key removes the one riddle.
        QTest::keyClick(ui(w).riddleEdit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f->rowCount(), 0);
    }

    // --- The title and the count ---

    void titleNamesTheDocumentAndMarksChanges() {
        MainWindow& w = f->w();
        // Before any document, the title is the program's name; Qt shows the [*] placeholder as a
        // mark only while the window is modified.
        QCOMPARE(w.windowTitle(), QStringLiteral("Halvix[*]"));
        f->startNewDocument();
        f->addRiddle(QStringLiteral("Aa"), QStringLiteral("a"));
        QVERIFY(w.isWindowModified());
        // Answered without an extension; the title shows it saved as week1.rdz.
        d().saveAnswers.push_back(path("week1"));
        click(ui(w).saveButton);
        QCOMPARE(w.windowTitle(), QStringLiteral("week1.rdz[*] - Halvix"));
        QVERIFY(!w.isWindowModified());
        // A rule ticked is a change; ticked back, none.
        ui(w).rulesList->item(2)->setCheckState(Qt::Checked);
        QVERIFY(w.isWindowModified());
        ui(w).rulesList->item(2)->setCheckState(Qt::Unchecked);
        QVERIFY(!w.isWindowModified());
    }

    void riddleCountIsAlwaysInSight() {
        MainWindow& w = f->w();
        // The label is shown even before any document exists.
        QCOMPARE(ui(w).riddleCount->text(), QStringLiteral("0 riddles"));
        QVERIFY(ui(w).riddleCount->isVisible());
        f->startNewDocument();
        f->addRiddle(QStringLiteral("Aa"), QStringLiteral("a"));
        // One riddle is spelled singular.
        QCOMPARE(ui(w).riddleCount->text(), QStringLiteral("1 riddle"));
        addThree();
        QCOMPARE(ui(w).riddleCount->text(), QStringLiteral("4 riddles"));
        w.showFind();
        QTest::keyClicks(ui(w).findEdit, QStringLiteral("fruit"));
        // Aa, Apple, Pear and Plum make four rows; only Apple and Pear have "fruit" in their clue,
        // so 2 of 4 are shown.
        QCOMPARE(ui(w).riddleCount->text(), QStringLiteral("2 of 4 riddles"));
    }

    // --- Find ---

    void findFiltersByClue_data() {
        // What is typed into Find, and which riddles stay shown.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing typed") << "" << QStringList{"Apple", "Pear", "Plum"};
        QTest::newRow("in two clues") << "fruit" << QStringList{"Apple", "Pear"};
        QTest::newRow("letter case ignored") << "GREEN" << QStringList{"Pear"};
        // Plum's clue "purple, small\nand sweet" is searched as the column shows it, so "small,
        // and" matches across the break.
        QTest::newRow("across a line break, as the clue column shows it")
            << "small, and" << QStringList{"Plum"};
        // Only clues are searched; "pear" is in no clue, only in a riddle's name.
        QTest::newRow("not a riddle's text") << "pear" << QStringList{};
        // The snowman has no place in the code page, so no clue can match it.
        QTest::newRow("a character no clue can hold") << QStringLiteral("\u2603") << QStringList{};
    }
    void findFiltersByClue() {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        MainWindow& w = f->w();
        f->startNewDocument();
        addThree();
        key(w, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(ui(w).findEdit->isVisible());
        QVERIFY(ui(w).findEdit->isClearButtonEnabled());
        // Ctrl+F, sent from where the focus was, puts the focus into the Find field.
        QCOMPARE(QApplication::focusWidget(), ui(w).findEdit);
        // As typed; a character no key of the test's keyboard has, as an input method would give it.
        if (typed.toLatin1() == typed.toUtf8())
            QTest::keyClicks(ui(w).findEdit, typed);
        else
            ui(w).findEdit->insert(typed);
        // The table shows only matches, while the document keeps all three rows.
        QCOMPARE(ShownRiddles(w), shown);
        QCOMPARE(f->rowCount(), 3);  // the document still holds every riddle

        // Escape shows every riddle again.
        QTest::keyClick(ui(w).findEdit, Qt::Key_Escape);
        // Escape hides the field and drops the filter.
        QVERIFY(!ui(w).findEdit->isVisible());
        QCOMPARE(ShownRiddles(w), (QStringList{"Apple", "Pear", "Plum"}));
        QCOMPARE(ui(w).riddleTable->height(), 374);
    }

    // Edit and Delete act on what is selected among the rows shown.
    void editAndDeleteActOnTheRowsShown() {
        // Only Plum's clue has "purple", so Plum is the one row shown.
        MainWindow& w = f->w();
        f->startNewDocument();
        addThree();
        w.showFind();
        QTest::keyClicks(ui(w).findEdit, QStringLiteral("purple"));
        f->select({0});  // the one row shown: Plum
        // Shown row 0 maps to row 2 of the document.
        QCOMPARE(w.selectedRows(), std::vector<int>{2});
        w.editRiddle();
        QCOMPARE(ui(w).riddleEdit->text(), QStringLiteral("Plum"));
        ui(w).riddleEdit->setText(QStringLiteral("Prune"));
        click(ui(w).addButton);
        QCOMPARE(RiddlesOf(w), (QStringList{"Apple", "Pear", "Prune"}));

        // Apple and Pear are shown. selectAll selects only the rows shown, so the delete counts 2
        // and Prune stays.
        w.showFind();
        QTest::keyClicks(ui(w).findEdit, QStringLiteral("fruit"));
        ui(w).riddleTable->selectAll();
        d().boxAnswers.push_back(BoxAnswer::Yes);
        w.deleteRiddles();
        QCOMPARE(d().boxes.back().text,
                 QStringLiteral("Do you really want to delete 2 selected riddle(s) ?"));
        QCOMPARE(RiddlesOf(w), QStringList{"Prune"});
    }

    void filterModelPassesTheListsChangesThrough() {
        RiddleListModel list;
        RiddleFilterModel shown(&list);
        // The tester checks the filter model's signals and structure after every change, failing
        // through QtTest.
        QAbstractItemModelTester tester(&shown, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const char* clue : {"one", "two", "three"})
            list.appendEntry(RiddleEntry{ScrambleRiddle("r"), TextList{clue}, 0});
        // Letter case is ignored, so "T" matches "two" and "three" but not "one". Shown row 1 is
        // source row 2, and source row 0 has no shown row, hence -1.
        shown.setClueFilter(QStringLiteral("T"));
        QCOMPARE(shown.rowCount(), 2);
        QCOMPARE(shown.sourceRow(1), 2);
        QCOMPARE(shown.rowOf(0), -1);
        // "eight" has a t, so an appended row that matches shows up at once.
        list.appendEntry(RiddleEntry{ScrambleRiddle("r"), TextList{"eight"}, 0});
        QCOMPARE(shown.rowCount(), 3);
        // Removing "two" leaves "three" and "eight" shown; column 1 is the clue.
        list.removeRowsAt({1});
        QCOMPARE(shown.rowCount(), 2);
        QCOMPARE(shown.index(1, 1).data().toString(), QStringLiteral("eight"));
        // An empty filter shows all three rows left: one, three and eight.
        shown.setClueFilter(QString());
        QCOMPARE(shown.rowCount(), 3);
        // Removing rows 0 and 2 leaves only "three".
        list.removeRowsAt({0, 2});
        QCOMPARE(shown.rowCount(), 1);
    }

    // Letter case is ignored in the code page's letters too, and the clue is looked through as shown.
    void filterFoldsTheCodePagesLetters_data() {
        // The text searched for, and the source rows it must find.
        QTest::addColumn<QString>("looked");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("accented capital finds small") << QStringLiteral("\u00c9CLAIR") << QList<int>{0};
        QTest::newRow("OE ligature") << QStringLiteral("\u0152uvre") << QList<int>{1};
        QTest::newRow("Y with diaeresis") << QStringLiteral("\u0178") << QList<int>{2};
        // "aaab" holds "aab" only from its second letter. After "aa" matches and the third a is no
        // b, the search must retry from the next position rather than after the part that failed.
        QTest::newRow("a start repeated before the match") << QStringLiteral("aab") << QList<int>{2};
        // Longer than every clue, so it finds none.
        QTest::newRow("longer than any clue")
            << QStringLiteral("\u00e9clair au caf\u00e9 noir") << QList<int>{};
    }
    void filterFoldsTheCodePagesLetters() {
        QFETCH(QString, looked);
        QFETCH(QList<int>, shown);
        RiddleListModel list;
        RiddleFilterModel filter(&list);
        // The first literal is split after \xe9, since a hex escape takes every following hex
        // digit and c is one.
        for (const char* clue : {"\xe9"
                                 "clair au caf\xe9",
                                 "l'\x9cuvre", "aaab \xff"})
            list.appendEntry(RiddleEntry{ScrambleRiddle("r"), TextList{clue}, 0});
        filter.setClueFilter(looked);
        QList<int> rows;
        // Maps each shown row back to its source row, so the check reads in document rows.
        for (int row = 0; row < filter.rowCount(); ++row) rows << filter.sourceRow(row);
        QCOMPARE(rows, shown);
    }

    // --- The standard keys ---

    void standardKeysRunTheirCommands_data() {
        // The key and modifiers, and what must appear: a box's title, a file dialog's title, or
        // "guide" or "find".
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("what");
        QTest::newRow("Ctrl+N") << int(Qt::Key_N) << int(Qt::ControlModifier) << "New Document Warning";
        QTest::newRow("Ctrl+O") << int(Qt::Key_O) << int(Qt::ControlModifier) << "Load Halvix Document";
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier) << "Save Halvix Document";
        QTest::newRow("Ctrl+Shift+S")
            << int(Qt::Key_S) << int(Qt::ControlModifier | Qt::ShiftModifier) << "Save Halvix Document";
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << "guide";
        QTest::newRow("Ctrl+F") << int(Qt::Key_F) << int(Qt::ControlModifier) << "find";
    }
    void standardKeysRunTheirCommands() {
        QFETCH(int, keyCode);
        QFETCH(int, modifiers);
        QFETCH(QString, what);
        MainWindow& w = f->w();
        f->startNewDocument();
        // One riddle makes the document unsaved work, so Ctrl+N asks with a box first.
        f->addRiddle(QStringLiteral("Aa"), QStringLiteral("a"));
        // From the clue field, which takes most keys for itself.
        ui(w).clueEdit->setFocus();
        QTest::keyClick(ui(w).clueEdit, Qt::Key(keyCode), Qt::KeyboardModifiers(modifiers));
        // F1 opens the guide window rather than a dialog.
        if (what == "guide") {
            QVERIFY(w.helpWindow() && w.helpWindow()->isVisible());
        } else if (what == "find") {
            QVERIFY(ui(w).findEdit->isVisible());
        } else if (what == "New Document Warning") {
            QCOMPARE(d().boxes.size(), 1);
            QCOMPARE(d().boxes[0].title, what);
        } else {
            // Open asks for a file. Save on a document never saved asks for a name, as Save As
            // does.
            QCOMPARE(d().fileDialogs.size(), 1);
            QCOMPARE(d().fileDialogs[0].title, what);
        }
        // The shortcut consumed the key, so the clue field did not type it.
        QVERIFY(ui(w).clueEdit->toPlainText().isEmpty());  // the key typed nothing
    }

    // --- Riddles that would come twice ---

    void importAsksOnceAboutDuplicates_data() {
        // The one answer given to the single question.
        QTest::addColumn<BoxAnswer>("answer");
        QTest::newRow("Yes: all imported") << BoxAnswer::Yes;
        QTest::newRow("No: nothing imported") << BoxAnswer::No;
    }
    void importAsksOnceAboutDuplicates() {
        QFETCH(BoxAnswer, answer);
        MainWindow& w = f->w();
        f->startNewDocument();
        addThree();
        QFile csv(path("more.csv"));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        // "pear" matches Pear, row 2 of the list, despite case, and "KIWI" repeats the file's row
        // 1; file rows count from 1 after the header.
        csv.write("riddle,clue\nKiwi,hairy\npear,again\nFig,soft\nKIWI,twice\n");
        csv.close();
        d().boxAnswers.push_back(answer);
        w.importRiddlesFrom(path("more.csv"));
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Import Riddles"));
        QCOMPARE(d().boxes[0].buttons, BoxButtons::YesNo);
        QCOMPARE(d().boxes[0].text,
                 QStringLiteral("2 of the riddles in more.csv are already in the list or come "
                                "twice in the file:\n\nRow 2: already in the list (row 2)\n"
                                "Row 4: the same riddle as row 1\n\nImport them all the same?"));
        // Yes imports all four rows, duplicates too, making 7; No imports none, leaving 3.
        QCOMPARE(f->rowCount(), answer == BoxAnswer::Yes ? 7 : 3);
    }
};

QTEST_MAIN(TestEditing)
#include "test_editing.moc"
