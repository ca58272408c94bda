// SPDX-License-Identifier: GPL-3.0-or-later
// Text taken in: UTF-8 decoded strictly, every character placed by its line and column, and the
// document's code page.
#include <QTest>

#include "exchangesupport.h"

// Each slot with a _data partner runs once per row added there, and QFETCH reads that row's
// columns by the names given to addColumn.
class TestSourceText : public QObject {
    Q_OBJECT
private slots:
    // --- UTF-8 and positions -------------------------------------------------------------------

    void positionsFollowLinesAndCharacters_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::newRow("first") << QByteArray("abc") << 0 << 1 << 1;
        QTest::newRow("after LF") << QByteArray("ab\ncd") << 4 << 2 << 2;
        QTest::newRow("after CR LF") << QByteArray("ab\r\ncd") << 4 << 2 << 1;
        QTest::newRow("LF of CR LF stays on its line") << QByteArray("ab\r\ncd") << 3 << 1 << 4;
        QTest::newRow("after lone CR") << QByteArray("ab\rcd") << 3 << 2 << 1;
        // The indexes count decoded characters, not bytes: é and ß are indexes 0 and 1, so x at
        // index 2 is column 3.
        QTest::newRow("two-byte characters are one column") << QByteArray("\xc3\xa9\xc3\x9fx") << 2 << 1 << 3;
        // The emoji takes indexes 0 and 1 as a surrogate pair, yet x at index 2 is only column 2.
        QTest::newRow("a surrogate pair is one column") << QByteArray("\xf0\x9f\x98\x80x") << 2 << 1 << 2;
        // Index 2 is the low surrogate, and it reports the same column 2 as the high surrogate at
        // index 1.
        QTest::newRow("both halves of a pair stand together")
            << QByteArray("a\xf0\x9f\x98\x80") << 2 << 1 << 2;
        // The byte-order mark is dropped from the text, so index 1 is 'y' at column 2.
        QTest::newRow("byte-order mark is no column") << QByteArray("\xef\xbb\xbfxy") << 1 << 1 << 2;
        QTest::newRow("just past the end") << QByteArray("ab\n") << 3 << 2 << 1;
    }
    void positionsFollowLinesAndCharacters() {
        QFETCH(QByteArray, input);
        QFETCH(int, index);
        QFETCH(int, line);
        QFETCH(int, column);
        const SourceText text = Decoded(input);
        // The decoded text is the plain UTF-8 decoding with U+FEFF removed, so position() indexes
        // start after the byte-order mark.
        QCOMPARE(text.text(), QString::fromUtf8(input).remove(QChar(0xFEFF)));
        QCOMPARE(text.position(index), (TextPos{line, column}));
    }

    void bytePositionsAgreeWithCharacterPositions() {
        const QByteArray input(
            "\xef\xbb\xbf"
            "a\xc3\xa9\r\nb\xf0\x9f\x98\x80\rc\nd");
        const SourceText text = Decoded(input);
        const QByteArray body = input.mid(3);
        // Each character's first byte.
        qsizetype byte = 3;
        for (qsizetype i = 0; i < text.text().size(); ++i) {
            // A low surrogate starts no bytes of its own, because its pair was already counted at
            // the high surrogate.
            if (text.text().at(i).isLowSurrogate()) continue;
            QCOMPARE(PositionOfByte(input, byte), text.position(i));
            // This advances by the character's UTF-8 length: 2 for é, 1 for CR, 4 for the emoji as
            // a whole pair.
            byte += QString(text.text().mid(i, text.text().at(i).isHighSurrogate() ? 2 : 1)).toUtf8().size();
        }
        // The walk must end exactly on the last byte, which shows every character's start was
        // checked.
        QCOMPARE(byte, input.size());
    }

    // Many offsets placed in one walk, asked for in any order, come out as each alone would: across
    // CR LF pairs, lone CRs, characters of several bytes and long runs between line breaks.
    void manyBytePositionsInOneWalk() {
        QByteArray input("\xef\xbb\xbf");
        // Line breaks cycle through CR LF, CR and LF by i % 3, and the runs of x grow by 7 bytes
        // per round.
        for (int i = 0; i < 40; ++i) {
            input += QByteArray(i * 7, 'x') + "\xc3\xa9\xe2\x82\xac";
            input += i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r" : "\n";
            input += "\xf0\x9f\x98\x80" + QByteArray(i, 'y');
        }
        const SourceText text = Decoded(input);
        std::vector<qsizetype> offsets;
        std::vector<TextPos> expected;
        qsizetype byte = 3;
        for (qsizetype i = 0; i < text.text().size(); ++i) {
            if (text.text().at(i).isLowSurrogate()) continue;
            offsets.push_back(byte);
            expected.push_back(text.position(i));
            byte += QString(text.text().mid(i, text.text().at(i).isHighSurrogate() ? 2 : 1)).toUtf8().size();
        }
        // The offset just past the end must map to the position one past the last character.
        offsets.push_back(input.size());
        expected.push_back(text.position(text.text().size()));
        // Backwards, and every offset twice.
        std::vector<qsizetype> asked(offsets.rbegin(), offsets.rend());
        // asked holds every offset twice: first in reverse order, then in forward order.
        asked.insert(asked.end(), offsets.begin(), offsets.end());
        const std::vector<TextPos> got = PositionsOfBytes(input, asked);
        for (std::size_t k = 0; k < offsets.size(); ++k) {
            // The reversed half puts offsets[k]'s answer at n - 1 - k, while the forward half puts
            // it at n + k.
            QCOMPARE(got[offsets.size() - 1 - k], expected[k]);
            QCOMPARE(got[offsets.size() + k], expected[k]);
            QCOMPARE(PositionOfByte(input, offsets[k]), expected[k]);
        }
    }

    void malformedUtf8IsRefusedWhereItStands_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("where");
        QTest::newRow("lone continuation byte") << QByteArray("ab\n c\x80") << QStringLiteral("in:2:3: ");
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QStringLiteral("in:1:1: ");
        QTest::newRow("overlong three bytes") << QByteArray("x\xe0\x80\xaf") << QStringLiteral("in:1:2: ");
        QTest::newRow("cut short at the end") << QByteArray("xy\xc3") << QStringLiteral("in:1:3: ");
        // The report points to where the broken sequence starts, column 1, not to the ASCII byte
        // that cut it short.
        QTest::newRow("cut short by an ASCII byte") << QByteArray("\xe2\x82x") << QStringLiteral("in:1:1: ");
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << QStringLiteral("in:1:1: ");
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << QStringLiteral("in:1:1: ");
        QTest::newRow("Latin-1 file") << QByteArray("caf\xe9") << QStringLiteral("in:1:4: ");
        QTest::newRow("after a lone CR") << QByteArray("a\r\xff") << QStringLiteral("in:2:1: ");
    }
    void malformedUtf8IsRefusedWhereItStands() {
        QFETCH(QByteArray, input);
        QFETCH(QString, where);
        QCOMPARE(RefusalOf([&] { Decoded(input); }), where + QStringLiteral("the input is not valid UTF-8"));
        // The readers of both formats refuse it the same way.
        QCOMPARE(RefusalOf([&] { Read(input, Csv()); }),
                 where + QStringLiteral("the input is not valid UTF-8"));
        QCOMPARE(RefusalOf([&] { Read(input, Json()); }),
                 where + QStringLiteral("the input is not valid UTF-8"));
    }

    // --- Code page --------------------------------------------------------------------------------

    void westernTextConvertsToWindows1252() {
        const SourceText text =
            Decoded("\xc3\xa9\xc3\x9f\xe2\x82\xac \xc3\x84 \xe2\x80\x9cq\xe2\x80\x9d");  // é ß € Ä “q”
        // € and the curly quotes map to bytes in 0x80–0x9F, where Windows-1252 differs from
        // Latin-1.
        QCOMPARE(ToCodePage(text, QStringLiteral("x")), std::string("\xe9\xdf\x80 \xc4 \x93q\x94"));
    }

    void characterOutsideTheCodePageIsRefusedWithLineAndColumn_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("snowman on line 2")
            << QByteArray("ab\ncd\xe2\x98\x83")
            << QStringLiteral(
                   "in:2:3: the clue holds \"\u2603\" (U+2603), which the document's code page cannot hold");
        // The two é come before the emoji, so it is at column 3: columns count characters.
        QTest::newRow("emoji after accented letters")
            << QByteArray("\xc3\xa9\xc3\xa9\xf0\x9f\x98\x80")
            << QString::fromUtf8(
                   "in:1:3: the clue holds \"\xf0\x9f\x98\x80\" (U+1F600), which the document's code "
                   "page cannot hold");
        // The NUL at column 2 is reported instead of the snowman after it, and with its own reason
        // and no quoted glyph.
        QTest::newRow("NUL before a bad character")
            << QByteArray("a\0b\xe2\x98\x83", 6)
            << QStringLiteral("in:1:2: the clue holds U+0000, which a document cannot store");
        QTest::newRow("NUL alone") << QByteArray("ab\0", 3)
                                   << QStringLiteral(
                                          "in:1:3: the clue holds U+0000, which a document cannot store");
    }
    void characterOutsideTheCodePageIsRefusedWithLineAndColumn() {
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        // The second argument of ToCodePage names the field as it appears in the message.
        QCOMPARE(RefusalOf([&] { ToCodePage(Decoded(input), QStringLiteral("the clue")); }), expected);
    }

    void aSecretIsNotRepeatedInItsRefusal() {
        const QString message =
            RefusalOf([&] { ToCodePage(Decoded("pa\xe2\x98\x83s"), QStringLiteral("the password"), true); });
        QVERIFY2(message.startsWith(QStringLiteral("in:1:3: the password holds a character")),
                 qPrintable(message));
        QVERIFY(!message.contains(QChar(0x2603)));
        // Neither the glyph nor its code point may appear, in any form.
        QVERIFY(!message.contains(QStringLiteral("2603")));
    }
};

QTEST_GUILESS_MAIN(TestSourceText)
#include "test_sourcetext.moc"
