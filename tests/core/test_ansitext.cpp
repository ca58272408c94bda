// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>
#include <variant>

#include "ansitext.h"
#include "riddlelist.h"

class TestAnsiText : public QObject {
    Q_OBJECT
private slots:
    // Every byte from 1 to 255 must turn into one character and come back as the same byte. Byte 0
    // is left out here; a NUL is covered by checkStorable below.
    void everyByteRoundTrips() {
        std::string all;
        for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
        const QString unicode = FromAnsi(all);
        // 255 bytes in give 255 UTF-16 units out, so no byte maps to nothing or to a surrogate
        // pair.
        QCOMPARE(unicode.size(), qsizetype(255));
        QCOMPARE(ToAnsi(unicode).value(), all);
    }

    void westernText() {
        // Typographic characters outside Latin-1 (euro sign, dash, curly quotes, Œ) each become a
        // single byte between 0x80 and 0x9F, and those bytes read back as the same characters.
        QCOMPARE(ToAnsi(QStringLiteral("Café € – “quoted” ß Œ")).value(),
                 std::string("Caf\xE9 \x80 \x96 \x93quoted\x94 \xDF \x8C"));
        QCOMPARE(FromAnsi("\x80\x9F\xFF"), QStringLiteral("€Ÿÿ"));
    }

    void refusesWhatTheCodePageCannotHold_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::newRow("cyrillic") << QStringLiteral("abcЖ") << 3;
        QTest::newRow("emoji") << QStringLiteral("x😀") << 1;
        QTest::newRow("greek first") << QStringLiteral("λx") << 0;
    }
    // The out-parameter gets the UTF-16 index of the first character that cannot be converted. In
    // "x😀" that is 1, where the high surrogate sits.
    void refusesWhatTheCodePageCannotHold() {
        QFETCH(QString, text);
        QFETCH(int, position);
        qsizetype bad = -1;
        QVERIFY(!ToAnsi(text, &bad).has_value());
        QCOMPARE(bad, qsizetype(position));
    }

    // --- What a document can store -----------------------------------------------------------

    void checkStorable_data() {
        // Each row expects one of two results. Either the stored bytes, with reason -1, index -1
        // and character 0, or a refusal with its reason, its UTF-16 index and its whole code
        // point.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("lineBreaksAllowed");
        QTest::addColumn<QByteArray>("stored");  // when it can be stored
        QTest::addColumn<int>("reason");         // -1: stored; else StorableTextRefusal::Reason
        QTest::addColumn<int>("index");
        QTest::addColumn<uint>("character");
        const int codePage = int(StorableTextRefusal::Reason::NotInCodePage);
        const int nul = int(StorableTextRefusal::Reason::NulCharacter);
        const int lineBreak = int(StorableTextRefusal::Reason::LineBreak);
        const QString withNul = QStringLiteral("ab") + QChar(0) + QStringLiteral("c");
        QTest::newRow("empty") << QString() << false << QByteArray("") << -1 << -1 << 0u;
        QTest::newRow("western") << QStringLiteral("Caf\u00e9 \u20ac") << false << QByteArray("Caf\xe9 \x80")
                                 << -1 << -1 << 0u;
        // With line breaks allowed, CR LF, a lone CR and a lone LF all pass through as the same
        // bytes.
        QTest::newRow("lines where they are allowed")
            << QStringLiteral("a\r\nb\rc\n") << true << QByteArray("a\r\nb\rc\n") << -1 << -1 << 0u;
        QTest::newRow("LF where it is not")
            << QStringLiteral("ab\ncd") << false << QByteArray() << lineBreak << 2 << uint('\n');
        QTest::newRow("CR where it is not")
            << QStringLiteral("\rab") << false << QByteArray() << lineBreak << 0 << uint('\r');
        QTest::newRow("line break told before an earlier character")
            << QStringLiteral("\u2603\n") << false << QByteArray() << lineBreak << 1 << uint('\n');
        QTest::newRow("outside the code page")
            << QStringLiteral("ab\u2603") << true << QByteArray() << codePage << 2 << 0x2603u;
        // A character beyond 16 bits is reported at the index of its high surrogate, with the full
        // code point 0x1F600, not half of the pair.
        QTest::newRow("a surrogate pair, named whole")
            << QString::fromUtf8("x\xf0\x9f\x98\x80") << true << QByteArray() << codePage << 1 << 0x1F600u;
        QTest::newRow("NUL") << withNul << true << QByteArray() << nul << 2 << 0u;
        // Between a NUL and a character outside the code page, whichever comes first in the text
        // is the one reported. This row and the next test both orders.
        QTest::newRow("NUL before a character outside the code page")
            << withNul + QStringLiteral("\u2603") << true << QByteArray() << nul << 2 << 0u;
        QTest::newRow("character outside the code page before a NUL")
            << QStringLiteral("\u2603") + withNul << true << QByteArray() << codePage << 0 << 0x2603u;
    }
    void checkStorable() {
        QFETCH(QString, text);
        QFETCH(bool, lineBreaksAllowed);
        QFETCH(QByteArray, stored);
        QFETCH(int, reason);
        QFETCH(int, index);
        QFETCH(uint, character);
        // CheckStorable returns a variant: the bytes to store, or the first refusal. Exactly one
        // of the two branches below applies to each row.
        const auto checked =
            CheckStorable(text, lineBreaksAllowed ? LineBreaks::Allowed : LineBreaks::Refused);
        if (reason < 0) {
            QVERIFY(std::holds_alternative<std::string>(checked));
            QCOMPARE(std::get<std::string>(checked), stored.toStdString());
            return;
        }
        QVERIFY(std::holds_alternative<StorableTextRefusal>(checked));
        const auto& refusal = std::get<StorableTextRefusal>(checked);
        QCOMPARE(int(refusal.reason), reason);
        QCOMPARE(refusal.index, qsizetype(index));
        QCOMPARE(uint(refusal.character), character);
    }

    void refusalsInWords_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<uint>("character");
        QTest::addColumn<bool>("secret");
        QTest::addColumn<QString>("described");
        using R = StorableTextRefusal::Reason;
        // The words passed to describe() open the sentence, and the character is quoted with its
        // U+ code.
        QTest::newRow("outside the code page")
            << int(R::NotInCodePage) << 0x2603u << false
            << QStringLiteral(
                   "the text holds \"\u2603\" (U+2603), which the document's code page cannot hold");
        QTest::newRow("NUL") << int(R::NulCharacter) << 0u << false
                             << QStringLiteral("the text holds U+0000, which a document cannot store");
        QTest::newRow("line break") << int(R::LineBreak) << uint('\n') << false
                                    << QStringLiteral("the text holds a line break; it is a single line");
        // With secret set, the character is neither shown nor coded; "a character" stands in its
        // place. The reason's wording stays the same.
        QTest::newRow("secret") << int(R::NotInCodePage) << 0x2603u << true
                                << QStringLiteral(
                                       "the text holds a character, which the document's code page "
                                       "cannot hold");
        QTest::newRow("secret NUL") << int(R::NulCharacter) << 0u << true
                                    << QStringLiteral(
                                           "the text holds a character, which a document cannot store");
    }
    void refusalsInWords() {
        QFETCH(int, reason);
        QFETCH(uint, character);
        QFETCH(bool, secret);
        QFETCH(QString, described);
        // The refusal is built directly with index 0, so only the reason and the character shape
        // the wording.
        const StorableTextRefusal refusal{StorableTextRefusal::Reason(reason), 0, char32_t(character)};
        QCOMPARE(refusal.describe(QStringLiteral("the text"), secret), described);
    }

    void charactersInMessages_data() {
        QTest::addColumn<uint>("character");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("described");
        // A printable character is quoted and followed by its code. Tab, DEL and C1 controls get
        // only their code. The code has at least four hex digits and more beyond 16 bits, as in
        // U+1F600.
        QTest::newRow("letter") << 0xE9u << "U+00E9" << QStringLiteral("\"\u00e9\" (U+00E9)");
        QTest::newRow("blank") << 0x20u << "U+0020"
                               << "\" \" (U+0020)";
        QTest::newRow("beyond 16 bits")
            << 0x1F600u << "U+1F600" << QString::fromUtf8("\"\xf0\x9f\x98\x80\" (U+1F600)");
        QTest::newRow("tab: by its code") << 0x09u << "U+0009"
                                          << "U+0009";
        QTest::newRow("DEL: by its code") << 0x7Fu << "U+007F"
                                          << "U+007F";
        QTest::newRow("C1 control: by its code") << 0x9Bu << "U+009B"
                                                 << "U+009B";
    }
    void charactersInMessages() {
        QFETCH(uint, character);
        QFETCH(QString, code);
        QFETCH(QString, described);
        QCOMPARE(CharacterCode(character), code);
        QCOMPARE(DescribeCharacter(character), described);
    }

    void storedClueForm() {
        // ToStoredClue puts ", " after every CR, so "one\r\ntwo" becomes "one\r, \ntwo". A
        // trailing CR gets one too.
        QCOMPARE(ToStoredClue("one\r\ntwo"), std::string("one\r, \ntwo"));
        QCOMPARE(FromStoredClue("one\r, \ntwo"), std::string("one\r\ntwo"));
        QCOMPARE(ToStoredClue("a\rb\r"), std::string("a\r, b\r, "));
        // FromStoredClue drops one ", " after each CR in a single left-to-right pass. "a\r, , b"
        // loses only the first pair.
        QCOMPARE(FromStoredClue("a\r, , b"), std::string("a\r, b"));  // left to right, once
        QCOMPARE(ToStoredClue("no breaks"), std::string("no breaks"));
        // A ", " that follows something other than a CR, as in "y, z", survives the round trip
        // untouched.
        QCOMPARE(FromStoredClue(ToStoredClue("x\r\n\r\ny, z\r")), std::string("x\r\n\r\ny, z\r"));
        QCOMPARE(UnscrambleRiddle(ScrambleRiddle("Riddle42")), std::string("Riddle42"));
        // Scrambling maps "abc" to "def", and unscrambling restores mixed letters and digits.
        QCOMPARE(ScrambleRiddle("abc"), std::string("def"));
    }
};

// The tests run without a Qt application object, so the functions under test must work without
// one.
QTEST_APPLESS_MAIN(TestAnsiText)
#include "test_ansitext.moc"
