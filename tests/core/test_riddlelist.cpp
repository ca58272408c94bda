// SPDX-License-Identifier: GPL-3.0-or-later
// Sub-item lists that a reader fills in place in a shared arena: each list keeps behaving as a list of
// its own, whatever is done to it, to a copy of it or to the lists filled before and after it.
#include <QTest>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "riddlelist.h"

namespace {

using Texts = std::vector<std::string>;

// Puts texts into an arena's block as the document reader does: each after a two-byte field the reader
// has done with, then added where it lies. The bytes between texts are marked, so that a text that took
// them in shows it.
class Filler {
public:
    explicit Filler(TextArena& arena) : arena_(arena), at_(arena.bytes()) {}
    void add(TextList& list, const std::string& text) {
        std::memcpy(at_, "##", 2);
        at_ += 2;
        std::memcpy(at_, text.data(), text.size());
        arena_.addInPlace(list, at_, text.size());
        at_ += text.size();
    }

private:
    TextArena& arena_;
    char* at_;
};

constexpr std::size_t kArenaSize = 4096;

// Five lists filled one after another, as a reader fills them: each gets "<i>a" and, for the odd ones,
// "<i>b" and an empty text.
std::vector<TextList> FilledLists(TextArena& arena, std::vector<Texts>& expected) {
    Filler filler(arena);
    std::vector<TextList> lists(5);
    expected.assign(5, {});
    for (std::size_t i = 0; i < lists.size(); ++i) {
        expected[i].push_back(std::to_string(i) + "a");
        if (i % 2 == 1) {
            expected[i].push_back(std::to_string(i) + "b");
            expected[i].push_back("");
        }
        for (const std::string& text : expected[i]) filler.add(lists[i], text);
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
        QTest::addColumn<Change>("change");
        QTest::newRow("unchanged") << Change::None;
        QTest::newRow("clue replaced") << Change::SetFront;
        QTest::newRow("text added") << Change::PushBack;
        QTest::newRow("text added in place") << Change::PushBackWith;
        QTest::newRow("cleared") << Change::Clear;
        QTest::newRow("another list assigned") << Change::CopyAssigned;
        QTest::newRow("moved away") << Change::MovedAway;
        QTest::newRow("arena gone") << Change::ArenaGone;
    }
    void listsInAnArenaStandAlone() {
        QFETCH(Change, change);
        auto arena = std::make_unique<TextArena>(kArenaSize);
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
        TextArena arena(kArenaSize);
        Filler filler(arena);
        TextList first;
        TextList second;
        filler.add(first, "one");
        filler.add(second, "two");
        filler.add(first, "three");
        filler.add(second, "four");
        QCOMPARE(first.toVector(), (Texts{"one", "three"}));
        QCOMPARE(second.toVector(), (Texts{"two", "four"}));
        // A copy of the list being filled is not changed by what is added to the list.
        TextList copy = second;
        filler.add(second, "five");
        filler.add(copy, "six");
        QCOMPARE(second.toVector(), (Texts{"two", "four", "five"}));
        QCOMPARE(copy.toVector(), (Texts{"two", "four", "six"}));
    }

    // A list of many texts, each read after a field of its own, keeps them back to back; the list read
    // after it starts where it was read, whole.
    void textsOfOneListMoveTogether() {
        TextArena arena(kArenaSize);
        Filler filler(arena);
        TextList many;
        Texts expected;
        for (int i = 0; i < 200; ++i) {
            expected.push_back(std::string(static_cast<std::size_t>(i % 7), static_cast<char>('a' + i % 26)));
            filler.add(many, expected.back());
        }
        TextList after;
        filler.add(after, "after");
        filler.add(after, "");
        filler.add(after, "end");
        QCOMPARE(many.toVector(), expected);
        QCOMPARE(after.toVector(), (Texts{"after", "", "end"}));
        QCOMPARE(many, TextList(many));
    }

    // Texts moved down over the bytes between them stay the lists' texts, and those kept before the
    // move keep their place; lists filled after a move go on from the texts' new end.
    void compactingMovesTextsDown() {
        TextArena arena(kArenaSize);
        Filler filler(arena);
        std::vector<TextList> lists(6);
        const std::vector<Texts> expected{{"one", "two"},      {},       {"three"}, {"", "four"},
                                          {"five", "", "six"}, {"seven"}};
        for (std::size_t i = 0; i < 3; ++i)
            for (const std::string& text : expected[i]) filler.add(lists[i], text);
        const auto moveRange = [&](std::size_t from, std::size_t to) {
            arena.compact([&](const auto& move) {
                for (std::size_t i = from; i < to; ++i) move(lists[i]);
            });
        };
        moveRange(0, 3);
        QCOMPARE(arena.keptEnd(), arena.bytes() + arena.keptBytes());
        QCOMPARE(std::string_view(arena.bytes(), arena.keptBytes()), std::string_view("onetwothree"));
        for (std::size_t i = 3; i < 6; ++i)
            for (const std::string& text : expected[i]) filler.add(lists[i], text);
        moveRange(3, 6);
        QCOMPARE(std::string_view(arena.bytes(), arena.keptBytes()),
                 std::string_view("onetwothreefourfivesixseven"));
        for (std::size_t i = 0; i < lists.size(); ++i) QCOMPARE(lists[i].toVector(), expected[i]);
    }

    // However a list came to be, the same texts make equal lists, and other texts unequal ones.
    void equalityIsByTexts() {
        TextArena arena(kArenaSize);
        Filler filler(arena);
        TextList shared;
        filler.add(shared, "ab");
        filler.add(shared, "");
        QCOMPARE(shared, (TextList{"ab", ""}));
        QVERIFY(!(shared == TextList{"a", "b"}));
        QVERIFY(!(shared == TextList{"ab"}));
        QVERIFY(!(shared == TextList{"ab", "", ""}));
        QVERIFY(!(shared == TextList{"ac", ""}));
    }
};

QTEST_APPLESS_MAIN(TestRiddleList)
#include "test_riddlelist.moc"
