// SPDX-License-Identifier: GPL-3.0-or-later
// The table model behind the riddle list.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>
#include <numeric>

#include "riddlemodel.h"

namespace {

// Each entry gets caption "r<i>", the single clue "c<i>" and a zero last field, so a surviving
// entry shows which original row it was.
RiddleEntry Entry(int i) { return RiddleEntry{"r" + std::to_string(i), {"c" + std::to_string(i)}, 0}; }

// Entries 0 to count-1 in order; a count of 0 gives an empty list.
RiddleList Numbered(int count) {
    RiddleList list;
    for (int i = 0; i < count; ++i) list.push_back(Entry(i));
    return list;
}

}  // namespace

class TestRiddleModel : public QObject {
    Q_OBJECT

private slots:
    // Only the first clue is shown, as one line: the second entry has no clue at all, and "second"
    // never appears.
    void showsCaptionAndOneLineClue() {
        RiddleListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Dropping the "\r" and "\n" from "line one\r, \nline two" leaves "line one, line two",
        // which is what column 1 must show.
        model.appendEntry(RiddleEntry{"khoor", {"line one\r, \nline two", "second"}, 0});
        model.appendEntry(RiddleEntry{"bare", {}, 3});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Riddle"));
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Clue"));
        QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("khoor"));
        QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString(),
                 QStringLiteral("line one, line two"));
        // An entry with no clues shows an empty string, not an invalid value.
        QCOMPARE(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QString());
        // Nothing but text: no tooltips, no editing.
        QVERIFY(!model.data(model.index(0, 1), Qt::ToolTipRole).isValid());
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        // 8-bit text is shown through the code page.
        model.appendEntry(RiddleEntry{"caf\xe9", {"\x80"}, 0});
        QCOMPARE(model.data(model.index(2, 0), Qt::DisplayRole).toString(), QStringLiteral("caf\u00e9"));
        QCOMPARE(model.data(model.index(2, 1), Qt::DisplayRole).toString(), QStringLiteral("\u20ac"));
    }

    // rewriteEntry swaps in a new caption and first clue, and keeps later clues and the last
    // field; if there was no clue, the new one becomes the first.
    void rewriteKeepsFurtherSubItemsAndAddsAFirstOne() {
        RiddleListModel model;
        model.appendEntry(RiddleEntry{"a", {"one", "two"}, 5});
        model.appendEntry(RiddleEntry{"b", {}, 0});
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.rewriteEntry(0, "x", "uno");
        model.rewriteEntry(1, "y", "first");
        QCOMPARE(model.entry(0), (RiddleEntry{"x", {"uno", "two"}, 5}));
        QCOMPARE(model.entry(1), (RiddleEntry{"y", {"first"}, 0}));
        // One dataChanged for each of the two rewrites.
        QCOMPARE(changed.count(), 2);
        // Row 7 is past the end, so the call changes nothing and adds no row.
        model.rewriteEntry(7, "z", "ignored");
        QCOMPARE(model.rowCount(), 2);
    }

    // A batch append must announce itself once, not once per row.
    void appendEntriesInOneBatch() {
        RiddleListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.appendEntry(Entry(0));
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        RiddleList more = Numbered(4);
        model.appendEntries(std::move(more));
        QCOMPARE(inserted.count(), 1);
        // Arguments 1 and 2 of rowsInserted are the first and last new rows: after one existing
        // row, four appended rows are 1 to 4.
        QCOMPARE(inserted.front().at(1).toInt(), 1);
        QCOMPARE(inserted.front().at(2).toInt(), 4);
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.entry(4), Entry(3));
    }

    void removeRowsAt_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("remove");
        QTest::addColumn<QList<int>>("kept");  // the numbers of the entries left, in order
        QTest::newRow("one in the middle") << 5 << QList<int>{2} << QList<int>{0, 1, 3, 4};
        // The duplicate 4 is removed once; taking {0, 1, 4} from 0..5 leaves 2, 3, 5.
        QTest::newRow("any order, duplicates") << 6 << QList<int>{4, 1, 4, 0} << QList<int>{2, 3, 5};
        // For size 3, both -1 and 3 are out of range and skipped; only row 1 goes.
        QTest::newRow("out of range ignored") << 3 << QList<int>{-1, 3, 1} << QList<int>{0, 2};
        QTest::newRow("nothing") << 3 << QList<int>{} << QList<int>{0, 1, 2};
        QTest::newRow("all") << 4 << QList<int>{3, 2, 1, 0} << QList<int>{};
        QList<int> everyOther;
        QList<int> odd;
        for (int i = 0; i < 100; ++i) (i % 2 ? odd : everyOther).append(i);
        // Removing the even rows leaves 50 separate runs of one row each.
        QTest::newRow("every other of 100 (many runs)") << 100 << everyOther << odd;
    }

    void removeRowsAt() {
        QFETCH(int, size);
        QFETCH(QList<int>, remove);
        QFETCH(QList<int>, kept);
        RiddleListModel model;
        // The tester checks the model's signals and counts stay consistent while rows go.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.appendEntries(Numbered(size));
        model.removeRowsAt(std::vector<int>(remove.begin(), remove.end()));
        RiddleList expected;
        for (int i : kept) expected.push_back(Entry(i));
        QCOMPARE(model.entries(), expected);
        QCOMPARE(model.rowCount(), int(kept.size()));
    }

    // Rows {1, 2} and {5} form two runs, so there are two rowsRemoved signals and no reset. Row 7
    // moves down three places, to 4, and its persistent index follows it.
    void removingFewRunsKeepsTheOtherRowsPersistentIndexes() {
        RiddleListModel model;
        model.appendEntries(Numbered(10));
        QPersistentModelIndex survivor = model.index(7, 1);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.removeRowsAt({1, 2, 5});
        QCOMPARE(removed.count(), 2);
        QCOMPARE(reset.count(), 0);
        QVERIFY(survivor.isValid());
        QCOMPARE(survivor.row(), 4);
        QCOMPARE(model.entry(survivor.row()), Entry(7));
    }

    // The duplicate checks' key of a scrambled riddle is the riddle itself, letter case folded, for every
    // character a riddle is made of.
    void duplicateKeyIsTheRiddleCaseFolded() {
        // Digits, then upper- and lower-case letters: every character a riddle may hold.
        std::string all;
        for (char c = '0'; c <= '9'; ++c) all += c;
        for (char c = 'A'; c <= 'Z'; ++c) all += c;
        for (char c = 'a'; c <= 'z'; ++c) all += c;
        for (const std::string& riddle : {all, std::string("Sun"), std::string("sUN"), std::string("x")}) {
            std::string folded = riddle;
            for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // The key of a scrambled riddle is the plain riddle in lower case, e.g. "sUN" gives
            // "sun".
            QCOMPARE(DuplicateKey(ScrambleRiddle(riddle)), folded);
        }
        QCOMPARE(DuplicateKey(ScrambleRiddle("Moon")), DuplicateKey(ScrambleRiddle("mOOn")));
        // Folding case must not merge riddles that differ in a letter or in length; SameRiddle and
        // RiddleHash must agree with the key.
        QVERIFY(DuplicateKey(ScrambleRiddle("Moon")) != DuplicateKey(ScrambleRiddle("Noon")));
        QVERIFY(SameRiddle(ScrambleRiddle("Moon"), ScrambleRiddle("mOOn")));
        QCOMPARE(RiddleHash(ScrambleRiddle("Moon")), RiddleHash(ScrambleRiddle("mOOn")));
        QVERIFY(!SameRiddle(ScrambleRiddle("Moon"), ScrambleRiddle("Noon")));
        QVERIFY(!SameRiddle(ScrambleRiddle("Moon"), ScrambleRiddle("Moons")));
    }

    // The count behind mayHoldRiddle follows every kind of change, of a few rows and of many, asked
    // between the changes or not: it never says "not there" for a riddle the list holds, and says "not
    // there" for the riddles it lost.
    void mayHoldRiddleFollowsEveryChange() {
        // The same script runs twice: once checking after every step, once only at the end. The
        // count must be right whether or not it was asked for in between.
        for (const bool askBetween : {true, false}) {
            RiddleListModel model;
            // A slow reference: a linear scan of the entries with SameRiddle.
            const auto holds = [&](const std::string& caption) {
                for (const RiddleEntry& e : model.entries())
                    if (SameRiddle(e.caption, caption)) return true;
                return false;
            };
            std::vector<std::string> riddles;
            for (int i = 0; i < 200; ++i) riddles.push_back(ScrambleRiddle("Riddle" + std::to_string(i)));
            // A riddle the list holds must never be reported absent. "Never", which is never
            // added, must always be reported absent.
            const auto check = [&](const char* step) {
                for (const std::string& r : riddles) {
                    if (holds(r)) QVERIFY2(model.mayHoldRiddle(r), step);
                }
                QVERIFY2(!model.mayHoldRiddle(ScrambleRiddle("Never")), step);
            };
            const auto entry = [&](int i) { return RiddleEntry{riddles[std::size_t(i)], {"clue"}, 0}; };
            const auto changed = [&](const char* step) {
                if (askBetween) check(step);
            };
            // An empty model holds nothing, so the first riddle must be reported absent.
            QVERIFY(!model.mayHoldRiddle(riddles[0]));
            model.appendEntry(entry(0));
            changed("one appended");
            RiddleList few;
            for (int i = 1; i < 5; ++i) few.push_back(entry(i));
            model.appendEntries(std::move(few));
            changed("a few appended");
            RiddleList many;
            // 145 entries in one call, as opposed to the four above.
            for (int i = 5; i < 150; ++i) many.push_back(entry(i));
            model.appendEntries(std::move(many));
            changed("many appended");
            // Row 3 held riddles[3]; after this it holds riddles[150].
            model.rewriteEntry(3, riddles[150], "new clue");
            changed("rewritten");
            // riddles[3] has left the list, so it may be reported present only if it really is
            // still there.
            QVERIFY(!model.mayHoldRiddle(riddles[3]) || holds(riddles[3]));
            // replaceEntry hands back the entry it displaced, here riddles[4] from row 4.
            RiddleEntry old = model.replaceEntry(4, entry(151));
            changed("replaced");
            QCOMPARE(old.caption, riddles[4]);
            if (askBetween) QVERIFY(!model.mayHoldRiddle(riddles[4]));
            // takeRowsAt returns the removed rows, which insertRowsAt later puts back; row 0 held
            // riddles[0], which must now be absent.
            auto taken = model.takeRowsAt({0, 2});
            changed("two taken");
            if (askBetween) QVERIFY(!model.mayHoldRiddle(riddles[0]));
            model.insertRowsAt(std::move(taken));
            changed("two put back");
            // iota fills the positions 10 to 129, 120 rows taken in one call out of the 150 held.
            std::vector<int> most(120);
            std::iota(most.begin(), most.end(), 10);
            auto bulk = model.takeRowsAt(most);
            changed("many taken");
            model.insertRowsAt(std::move(bulk));
            changed("many put back");
            model.appendEntry(entry(160));
            changed("one more");
            // The final check runs in both passes, after all the changes.
            check("at the end");
        }
    }
};

QTEST_MAIN(TestRiddleModel)
#include "test_riddlemodel.moc"
