// SPDX-License-Identifier: GPL-3.0-or-later
// Sub-item lists that a reader fills in a shared arena: each list keeps behaving as a list of its own,
// whatever is done to it, to a copy of it or to the lists filled before and after it.
#include <QTest>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "riddlelist.h"

namespace {

using Texts = std::vector<std::string>;

void Append(TextArena& arena, TextList& list, const std::string& text) {
    arena.append(list, text.size(), [&](char* out) {
        std::memcpy(out, text.data(), text.size());
        return text.size();
    });
}

// Five lists filled one after another, as a reader fills them: each gets "<i>a" and, for the odd ones,
// "<i>b" and an empty text.
std::vector<TextList> FilledLists(TextArena& arena, std::vector<Texts>& expected) {
    std::vector<TextList> lists(5);
    expected.assign(5, {});
    for (std::size_t i = 0; i < lists.size(); ++i) {
        expected[i].push_back(std::to_string(i) + "a");
        if (i % 2 == 1) {
            expected[i].push_back(std::to_string(i) + "b");
            expected[i].push_back("");
        }
        for (const std::string& text : expected[i]) Append(arena, lists[i], text);
    }
    return lists;
}

enum class Change { None, SetFront, PushBack, PushBackWith, Clear, CopyAssigned, MovedAway, ArenaGone };

}  // namespace

Q_DECLARE_METATYPE(Change)

class TestRiddleList : public QObject {
    Q_OBJECT
private slots:
    void listsInAnArenaStandAlone_data() {
        QTest::addColumn<int>("blockSize");
        QTest::addColumn<Change>("change");
        for (const int blockSize : {1 << 20, 5}) {
            const QByteArray blocks = blockSize > 5 ? "one block" : "a block for every few bytes";
            const auto row = [&](const char* what, Change change) {
                QTest::newRow((blocks + ", " + what).constData()) << blockSize << change;
            };
            row("unchanged", Change::None);
            row("clue replaced", Change::SetFront);
            row("text added", Change::PushBack);
            row("text added in place", Change::PushBackWith);
            row("cleared", Change::Clear);
            row("another list assigned", Change::CopyAssigned);
            row("moved away", Change::MovedAway);
            row("arena gone", Change::ArenaGone);
        }
    }
    void listsInAnArenaStandAlone() {
        QFETCH(int, blockSize);
        QFETCH(Change, change);
        auto arena = std::make_unique<TextArena>(static_cast<std::size_t>(blockSize));
        std::vector<Texts> expected;
        std::vector<TextList> lists = FilledLists(*arena, expected);
        for (std::size_t i = 0; i < lists.size(); ++i) QCOMPARE(lists[i].toVector(), expected[i]);

        // A copy taken before the change keeps what the list held.
        const TextList copy = lists[1];
        const Texts before = expected[1];
        TextList movedTo;
        switch (change) {
            case Change::None:
                break;
            case Change::SetFront:
                lists[1].setFront("a clue longer than the one before");
                expected[1][0] = "a clue longer than the one before";
                break;
            case Change::PushBack:
                lists[1].push_back("more");
                expected[1].push_back("more");
                break;
            case Change::PushBackWith:
                lists[1].push_back_with(4, [](char* out) {
                    std::memcpy(out, "in", 2);
                    return std::size_t(2);
                });
                expected[1].push_back("in");
                break;
            case Change::Clear:
                lists[1].clear();
                expected[1].clear();
                break;
            case Change::CopyAssigned:
                lists[1] = lists[3];
                expected[1] = expected[3];
                break;
            case Change::MovedAway:
                movedTo = std::move(lists[1]);
                QCOMPARE(movedTo.toVector(), before);
                expected[1].clear();
                break;
            case Change::ArenaGone:
                arena.reset();
                break;
        }
        for (std::size_t i = 0; i < lists.size(); ++i) QCOMPARE(lists[i].toVector(), expected[i]);
        QCOMPARE(copy.toVector(), before);
        if (change == Change::None || change == Change::ArenaGone) QCOMPARE(lists[1], copy);
        // Lists go before the arena does, and the arena before them, without either losing a text.
        lists.erase(lists.begin(), lists.begin() + 2);
        QCOMPARE(lists[1].toVector(), expected[3]);
    }

    // The reader adds to the list it fills last; a list filled earlier that gets another text takes its
    // texts along instead of writing over those of the lists after it.
    void earlierListsAddElsewhere() {
        TextArena arena(64);
        TextList first;
        TextList second;
        Append(arena, first, "one");
        Append(arena, second, "two");
        Append(arena, first, "three");
        Append(arena, second, "four");
        QCOMPARE(first.toVector(), (Texts{"one", "three"}));
        QCOMPARE(second.toVector(), (Texts{"two", "four"}));
        // A copy of the list being filled is not changed by what is added to the list.
        TextList copy = second;
        Append(arena, second, "five");
        Append(arena, copy, "six");
        QCOMPARE(second.toVector(), (Texts{"two", "four", "five"}));
        QCOMPARE(copy.toVector(), (Texts{"two", "four", "six"}));
    }

    // A list that outgrows block after block moves along whole, its texts still back to back.
    void listsOutgrowingTheirBlock() {
        TextArena arena(8);
        TextList big;
        Texts expected;
        for (int i = 0; i < 200; ++i) {
            expected.push_back(
                std::string(static_cast<std::size_t>(i % 13), static_cast<char>('a' + i % 26)));
            Append(arena, big, expected.back());
        }
        TextList after;
        Append(arena, after, "after");
        QCOMPARE(big.toVector(), expected);
        QCOMPARE(after.toVector(), Texts{"after"});
        QCOMPARE(big, TextList(big));
    }

    // However a list came to be, the same texts make equal lists, and other texts unequal ones.
    void equalityIsByTexts() {
        TextArena arena;
        TextList shared;
        Append(arena, shared, "ab");
        Append(arena, shared, "");
        QCOMPARE(shared, (TextList{"ab", ""}));
        QVERIFY(!(shared == TextList{"a", "b"}));
        QVERIFY(!(shared == TextList{"ab"}));
        QVERIFY(!(shared == TextList{"ab", "", ""}));
        QVERIFY(!(shared == TextList{"ac", ""}));
    }
};

QTEST_APPLESS_MAIN(TestRiddleList)
#include "test_riddlelist.moc"
