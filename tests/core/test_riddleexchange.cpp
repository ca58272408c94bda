// SPDX-License-Identifier: GPL-3.0-or-later
// Riddles in bulk read: the JSON and CSV shapes into entries, with every refusal named by row,
// line and column; and the table of formats.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "csv.h"
#include "exchangesupport.h"

// Each data-driven check pairs a slot ending in _data, which adds columns and rows, with the slot
// of the same name without that suffix; QTest runs the second once per row, and QFETCH must name a
// column with its exact type.
class TestRiddleExchange : public QObject {
    Q_OBJECT
private slots:
    // --- Reading riddles ----------------------------------------------------------------------------

    // Each row becomes exactly the entry the window's Add makes of the same riddle and clue.
    void rowsBecomeWhatTheWindowAdds_data() {
        // Both rows hold the same two riddles, so one expected list serves both formats; the CSV
        // row also tests a blank line between rows, a CRLF inside a quoted field and a lone CR.
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("format");
        // The header is given as Riddle,CLUE, so this row also shows that the header's case does
        // not matter.
        QTest::newRow("CSV")
            << QByteArray(
                   "Riddle,CLUE\r\nSun7,\"It shines\nby day\"\r\n\r\nabc,\"r\xc3\xa9sum\xc3\xa9 "
                   "\xe2\x82\xac\r\nStra\xc3\x9f"
                   "e\rend\"\r\n")
            << QStringLiteral("csv");
        // Here the line breaks are written as JSON escapes, the first character of the second clue
        // is an escape and the rest are raw UTF-8, so escaped and literal text must decode alike.
        QTest::newRow("JSON")
            << QByteArray(
                   "{\"riddles\": [{\"riddle\": \"Sun7\", \"clue\": \"It shines\\nby day\"},\n"
                   " {\"riddle\": \"abc\", \"clue\": \"r\\u00e9sum\xc3\xa9 \xe2\x82\xac\\r\\nStra\xc3\x9f"
                   "e\\rend\"}]}")
            << QStringLiteral("json");
    }
    // Comparing against Typed entries ties import to the window's own Add, so a change to either
    // side's text handling shows up here.
    void rowsBecomeWhatTheWindowAdds() {
        QFETCH(QByteArray, input);
        QFETCH(QString, format);
        const ImportedRiddles read = Read(input, Format(format));
        // A nonzero refusedRows would mean a row was dropped, and the entry comparison below would
        // then fail less clearly.
        QCOMPARE(read.refusedRows, std::size_t(0));
        // Every line break in the window text is a plain LF, whether the input wrote it as CRLF,
        // lone CR or an escape.
        const RiddleList window{
            Typed(QStringLiteral("Sun7"), QStringLiteral("It shines\nby day")),
            Typed(QStringLiteral("abc"), QString::fromUtf8("r\xc3\xa9sum\xc3\xa9 \xe2\x82\xac\nStra\xc3\x9f"
                                                           "e\nend"))};
        QCOMPARE(read.entries, window);
        // In stored form each line break becomes the four bytes \r, \n, the same form
        // documentLimits counts against the 65535-byte limit.
        QCOMPARE(read.entries[0].subItems[0], std::string("It shines\r, \nby day"));
        // The second clue is checked in its single-byte code page form, where each non-ASCII
        // character takes one byte and both the CRLF and the lone CR become \r, \n.
        QCOMPARE(read.entries[1].subItems[0], std::string("r\xe9sum\xe9 \x80\r, \nStra\xdf"
                                                          "e\r, \nend"));
    }

    void jsonDocumentShape() {
        // The leading byte-order mark must be skipped, and riddleCount 99 against two riddles
        // draws no refusal here.
        const ImportedRiddles read = Read(
            "\xef\xbb\xbf{\"author\": \"Ann\", \"rules\": [true, false, false, false, true], "
            "\"riddleCount\": 99,\n"
            " \"riddles\": [{\"riddle\": \"abc\", \"clue\": \"x\\ny\", \"imageIndex\": -7, "
            "\"extraSubItems\": "
            "[\"x\\ry\", \"\"]},\n"
            "              {\"riddle\": \"Q1\", \"clue\": \"q\"}]}",
            Json());
        QCOMPARE(read.author, std::optional<QString>(QStringLiteral("Ann")));
        QCOMPARE(*read.rules, (RuleFlags{true, false, false, false, true}));
        QCOMPARE(read.entries.size(), std::size_t(2));
        // A negative image index is kept as given, so the range check is only the int range tested
        // in jsonNumbers.
        QCOMPARE(read.entries[0].imageIndex, -7);
        // The extras are stored exactly as given, after the clue.
        QCOMPARE(read.entries[0].subItems.toVector(), (std::vector<std::string>{"x\r, \ny", "x\ry", ""}));
        // A CSV carries no author, so the optional stays empty rather than holding an empty name.
        QVERIFY(!Read("riddle,clue\na,b\n", Csv()).author);
    }

    void rowRefusalsNameRowLineAndColumn_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        const QString csv = QStringLiteral("csv");
        const QString json = QStringLiteral("json");
        // In the CSV rows the faulty riddle is the second, on line 3.
        QTest::newRow("CSV, empty riddle") << QByteArray("riddle,clue\nok,fine\n,c\n") << csv
                                           << QStringLiteral("in:3:1: row 2: Riddle or Clue cannot be empty");
        QTest::newRow("CSV, empty clue") << QByteArray("riddle,clue\nok,fine\nabc,\n") << csv
                                         << QStringLiteral("in:3:1: row 2: Riddle or Clue cannot be empty");
        // Column 3 is the blank itself: a, b, then the space.
        QTest::newRow("CSV, blank in riddle")
            << QByteArray("riddle,clue\nok,fine\nab cd,c\n") << csv
            << QStringLiteral(
                   "in:3:3: row 2: the riddle holds \" \" (U+0020); a riddle is made of the letters A to Z, "
                   "a to z and the digits 0 to 9 only");
        // Column counts include the opening quote: quote at 1, c, a, f at 2 to 4, and the refused
        // character at 5; a multi-byte UTF-8 character takes one column.
        QTest::newRow("CSV, accented riddle in quotes")
            << QByteArray("riddle,clue\nok,fine\n\"caf\xc3\xa9\",c\n") << csv
            << QStringLiteral(
                   "in:3:5: row 2: the riddle holds \"\u00e9\" (U+00E9); a riddle is made of the letters A "
                   "to Z, a to z and the digits 0 to 9 only");
        QTest::newRow("CSV, clue outside the code page")
            << QByteArray("riddle,clue\nok,fine\nabc,\"one\ntwo \xe2\x98\x83\"\n") << csv
            << QStringLiteral(
                   "in:4:5: row 2: the clue holds \"\u2603\" (U+2603), which the document's code page cannot "
                   "hold");
        QTest::newRow("CSV, three fields")
            << QByteArray("riddle,clue\nabc,x\n\nabd,x,y\n") << csv
            << QStringLiteral("in:4:1: row 2: expected 2 fields (riddle,clue), found 3");
        // The two characters before the refused one take several UTF-8 bytes but one column each,
        // so after the quote at 27 the refused one lands at column 30.
        QTest::newRow("JSON, clue outside the code page, as the character")
            << QByteArray(
                   "{\"riddles\": [\n  {\"riddle\": \"a\", \"clue\": \"\xc3\xa9\xe2\x80\x94\xe2\x98\x83\"}]}")
            << json
            << QStringLiteral(
                   "in:2:30: riddles[0].clue: the clue holds \"\u2603\" (U+2603), which the document's code "
                   "page cannot hold");
        QTest::newRow("JSON, clue outside the code page, as an escape")
            << QByteArray("{\"riddles\": [\n  {\"riddle\": \"a\", \"clue\": \"x\\n\\u2603\"}]}") << json
            << QStringLiteral(
                   "in:2:31: riddles[0].clue: the clue holds \"\u2603\" (U+2603), which the document's code "
                   "page cannot hold");
        QTest::newRow("JSON, empty clue")
            << QByteArray("{\"riddles\": [{\"riddle\": \"a\", \"clue\": \"b\"},\n {\"riddle\": \"a\"}]}")
            << json << QStringLiteral("in:2:2: riddles[1]: Riddle or Clue cannot be empty");
        // Key matching is case-sensitive: Clue is unknown, and the place is the key's own quote at
        // column 18.
        QTest::newRow("JSON, misspelt riddle key")
            << QByteArray(
                   "{\"riddles\": [{\"riddle\": \"a\", \"clue\": \"b\"},\n {\"riddle\": \"a\", \"Clue\": "
                   "\"b\"}]}")
            << json
            << QStringLiteral(
                   "in:2:18: riddles[1]: unknown key \"Clue\" (known keys: riddle, clue, imageIndex, "
                   "extraSubItems)");
        // Column 25 is the value 12, not its key; type faults are placed on the value.
        QTest::newRow("JSON, riddle as number")
            << QByteArray("{\"riddles\": [{\"riddle\": 12, \"clue\": \"b\"}]}") << json
            << QStringLiteral("in:1:25: riddles[0].riddle: must be a string, not a number");
        QTest::newRow("JSON, a riddle that is no object")
            << QByteArray("{\"riddles\": [\"abc\"]}") << json
            << QStringLiteral("in:1:14: riddles[0]: must be an object, not a string");
        // The place is the value at column 57; 1.5 is refused by the same message as an
        // out-of-range whole number.
        QTest::newRow("JSON, fractional image index")
            << QByteArray("{\"riddles\": [{\"riddle\": \"a\", \"clue\": \"b\", \"imageIndex\": 1.5}]}")
            << json
            << QStringLiteral(
                   "in:1:57: riddles[0].imageIndex: must be a whole number from -2147483648 to 2147483647");
        // 2147483648 is one past the int maximum 2147483647, so it falls just outside the range
        // the message states.
        QTest::newRow("JSON, image index too large")
            << QByteArray("{\"riddles\": [{\"riddle\": \"a\", \"clue\": \"b\", \"imageIndex\": 2147483648}]}")
            << json
            << QStringLiteral(
                   "in:1:57: riddles[0].imageIndex: must be a whole number from -2147483648 to 2147483647");
        // The [1] in the path names the second extra sub-item, and column 69 is its refused
        // character, not the string's start.
        QTest::newRow("JSON, extra sub-item outside the code page")
            << QByteArray(
                   "{\"riddles\": [{\"riddle\": \"a\", \"clue\": \"b\", \"extraSubItems\": [\"ok\", "
                   "\"x\xe2\x98\x83\"]}]}")
            << json
            << QStringLiteral(
                   "in:1:69: riddles[0].extraSubItems[1]: the extra sub-item holds \"\u2603\" (U+2603), "
                   "which "
                   "the document's code page cannot hold");
    }
    void rowRefusalsNameRowLineAndColumn() {
        QFETCH(QByteArray, input);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // FirstRefusal reduces a read to one message, so rows whose refusal is a whole-input
        // failure belong in inputRefusedAsAWhole instead.
        QCOMPARE(FirstRefusal(input, Format(format)), expected);
    }

    // Every refused row is told, not only the first, and the rows that pass are still read.
    void everyRefusedRowIsKept() {
        // Every third row is refused: rows 3, 6, up to 150 make 50 refusals, and the other 100
        // rows are read.
        QByteArray input("riddle,clue\n");
        for (int row = 1; row <= 150; ++row)
            input += row % 3 ? QByteArray("ok,fine\n") : QByteArray("no way,x\n");
        const ImportedRiddles read = Read(input, Csv());
        QCOMPARE(read.refusedRows, std::size_t(50));
        QCOMPARE(read.entries.size(), std::size_t(100));
        QCOMPARE(read.rows(), std::size_t(150));
        // Refusals kept in detail are capped at kKeptRefusals, while refusedRows still counts all
        // 50.
        QCOMPARE(read.refusals.size(), std::min<std::size_t>(50, kKeptRefusals));
        QCOMPARE(read.refusals[0].row, 3);
        QCOMPARE(read.refusals[0].at, (TextPos{4, 3}));
        QCOMPARE(read.refusals[1].row, 6);
    }

    void inputRefusedAsAWhole_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        const QString csv = QStringLiteral("csv");
        const QString json = QStringLiteral("json");
        // An empty CSV gets its own wording, still placed at 1:1 and naming the expected header.
        QTest::newRow("CSV, empty")
            << QByteArray("") << csv
            << QStringLiteral("in:1:1: the CSV is empty; its first line must be the header riddle,clue");
        QTest::newRow("CSV, no header")
            << QByteArray("abc,x\n") << csv
            << QStringLiteral("in:1:1: the first line must be the header riddle,clue");
        // A header with semicolons is refused as having no header, so only commas separate fields.
        QTest::newRow("CSV, semicolons")
            << QByteArray("riddle;clue\n") << csv
            << QStringLiteral("in:1:1: the first line must be the header riddle,clue");
        QTest::newRow("JSON, not an object")
            << QByteArray("[]") << json
            << QStringLiteral("in:1:1: the document must be an object, not an array");
        // An object with no riddles key is refused as a whole even though its other key is known.
        QTest::newRow("JSON, no riddles") << QByteArray("{\"author\": \"a\"}") << json
                                          << QStringLiteral("in:1:1: the key \"riddles\" is missing");
        QTest::newRow("JSON, misspelt key")
            << QByteArray("{\"riddles\": [], \"autor\": \"a\"}") << json
            << QStringLiteral(
                   "in:1:17: unknown key \"autor\" (known keys: author, rules, riddleCount, riddles)");
        // Column 26 is the rules array's opening bracket; the count fault is placed on the array,
        // the type fault below on its first element at 27.
        QTest::newRow("JSON, four rules")
            << QByteArray("{\"riddles\": [], \"rules\": [true, true, true, true]}") << json
            << QStringLiteral("in:1:26: rules: must hold five booleans, not 4 values");
        QTest::newRow("JSON, rule as number")
            << QByteArray("{\"riddles\": [], \"rules\": [1, 0, 0, 0, 0]}") << json
            << QStringLiteral("in:1:27: rules[0]: must be a boolean, not a number");
        QTest::newRow("JSON, a key given twice")
            << QByteArray("{\"riddles\": [{\"riddle\": \"a\",\n \"riddle\": \"b\"}]}") << json
            << QStringLiteral("in:2:2: the key \"riddle\" appears twice in this object");
        // Syntax faults are Qt's reader's own words, at the place it stopped.
        QTest::newRow("JSON, missing colon")
            << QByteArray("{\"a\" 1}") << json << QStringLiteral("in:1:7: missing name separator");
        QTest::newRow("JSON, string never ends")
            << QByteArray("{\"riddles\": [\"abc") << json << QStringLiteral("in:1:18: unterminated string");
        QTest::newRow("JSON, on the second line") << QByteArray("{\"riddles\":\n [01]}") << json
                                                  << QStringLiteral("in:2:5: missing value separator");
        // The byte-order mark takes no column: the braces are columns 1 and 2, a blank 3, and the
        // stray x at 4.
        QTest::newRow("JSON, after a byte-order mark")
            << QByteArray("\xef\xbb\xbf{} x") << json
            << QStringLiteral("in:1:4: garbage at the end of the document");
        // An empty JSON input, unlike an empty CSV, gets only the reader's generic message.
        QTest::newRow("JSON, empty") << QByteArray("") << json << QStringLiteral("in:1:1: illegal value");
        // A text no document could hold is refused where it starts, before it is taken in.
        QTest::newRow("CSV, a field far too long")
            << "riddle,clue\nabc," + QByteArray(3 * 65535 + 3, 'x') << csv
            << QStringLiteral(
                   "in:2:5: row 1: the field that starts here is longer "
                   "than 196607 bytes, far more than a document can "
                   "store in a text");
        // The string is 6 × 65535 + 3 = 393213 bytes, one past the stated 393212; column 38 is the
        // clue's opening quote.
        QTest::newRow("JSON, a string far too long")
            << "{\"riddles\": [{\"riddle\": \"a\", \"clue\": \"" + QByteArray(6 * 65535 + 3, 'x') + "\"}]}"
            << json
            << QStringLiteral(
                   "in:1:38: the text that starts here is longer than 393212 bytes, far more than a document "
                   "can store in a text");
    }
    void inputRefusedAsAWhole() {
        QFETCH(QByteArray, input);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // RefusalOf yields the message of what the lambda throws, so these rows must throw rather
        // than record a row refusal.
        QCOMPARE(RefusalOf([&] { Read(input, Format(format)); }), expected);
    }

    void documentLimits() {
        // A clue of 16,384 line breaks takes 65,536 bytes in stored clue form, one past the limit,
        // though its UTF-8 form is only 16,384 bytes.
        const QByteArray breaks(16384, '\n');
        // 16384 × 4 bytes of \r, \n gives 65536, one past 65535; this is caught as a row refusal,
        // not a whole-input one.
        QCOMPARE(FirstRefusal("riddle,clue\nabc,\"" + breaks + "\"\n", Csv()),
                 QStringLiteral(
                     "in:2:5: row 1: the clue takes 65536 bytes in the document, more than the 65535 a text "
                     "can hold"));
        // 16383 breaks take 65532 bytes, and abc adds 3, making exactly 65535, the largest clue
        // that fits.
        const ImportedRiddles fits = Read("riddle,clue\nabc,\"" + breaks.left(16383) + "abc\"\n", Csv());
        QCOMPARE(fits.entries.at(0).subItems[0].size(), std::size_t(65535));

        QByteArray many("riddle,clue\n");
        for (std::size_t i = 0; i < kMaxRiddles; ++i) many += "a,b\n";
        QCOMPARE(Read(many, Csv()).entries.size(), kMaxRiddles);
        QCOMPARE(RefusalOf([&] { Read(many + "c,d\n", Csv()); }),
                 QStringLiteral("in:65536:1: row 65535: a document holds at most 65534 riddles"));
        // Fewer when the list already holds some.
        QCOMPARE(RefusalOf([&] { ReadRiddles("riddle,clue\na,b\nc,d\n", Csv(), QStringLiteral("in"), 1); }),
                 QStringLiteral(
                     "in:3:1: row 2: the document can take only 1 more riddles (at most 65534 in all)"));
        // Empty objects suffice here because the room check comes before the missing riddle and
        // clue are refused; the place is the second object at column 18.
        QCOMPARE(
            RefusalOf([&] { ReadRiddles("{\"riddles\": [{}, {}]}", Json(), QStringLiteral("in"), 1); }),
            QStringLiteral(
                "in:1:18: riddles[1]: the document can take only 1 more riddles (at most 65534 in all)"));
    }

    // What the streaming JSON reader tells beyond the cases above: every object is checked for a key
    // given twice, however deep or wherever; unknown keys are told in the order of their texts; the
    // document is an object; RFC 8259's strings.
    void jsonRefusedAsAWhole_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");
        // The extraSubItems value is nested arrays, wrong in itself, yet the duplicate x inside is
        // what is reported, at column 80, the second x.
        QTest::newRow("a key twice deep inside a value that is refused anyway")
            << QByteArray(
                   "{\"riddles\": [{\"riddle\": \"a\", \"clue\": \"b\", \"extraSubItems\": "
                   "[[{\"x\": 1, \"y\": {}, \"x\": 2}]]}]}")
            << QStringLiteral("in:1:80: the key \"x\" appears twice in this object");
        QTest::newRow("a key twice, once escaped")
            << QByteArray("{\"riddles\": [], \"\\u0061uthor\": \"x\", \"author\": \"y\"}")
            << QStringLiteral("in:1:37: the key \"author\" appears twice in this object");
        // zeta comes first in the text, but alpha is reported because it sorts first.
        QTest::newRow("two unknown keys: the first by its text")
            << QByteArray("{\"zeta\": 1, \"riddles\": [], \"alpha\": 2}")
            << QStringLiteral(
                   "in:1:28: unknown key \"alpha\" (known keys: author, rules, riddleCount, riddles)");
        QTest::newRow("a text as the document")
            << QByteArray("\"riddles\"") << QStringLiteral("in:1:1: illegal value");
        // Column 42 is the raw line break itself, after one at 39 to 41.
        QTest::newRow("a line break written as it is inside a string")
            << QByteArray("{\"riddles\": [{\"riddle\": \"a\", \"clue\": \"one\ntwo\"}]}")
            << QStringLiteral(
                   "in:1:42: a control character inside a string must be written as an escape, such as \\n");
        QTest::newRow("a byte 0 after the document")
            << QByteArray("{\"riddles\": []}\n\0{}", 19)
            << QStringLiteral("in:2:1: garbage at the end of the document");
        // The brackets start at column 13, after a 12-character prefix, so column 1036 is the
        // 1024th bracket, where nesting is refused.
        QTest::newRow("nested too deep")
            << "{\"riddles\": " + QByteArray(1100, '[') + QByteArray(1100, ']') + "}"
            << QStringLiteral("in:1:1036: too deeply nested document");
        QTest::newRow("a trailing comma in an object")
            << QByteArray("{\"riddles\": [],}") << QStringLiteral("in:1:17: object is missing after a comma");
        QTest::newRow("the riddle after the most a document holds, a string")
            << "{\"riddles\": [" + QByteArray("{}, ").repeated(2) + "\n  \"x\"]}"
            << QStringLiteral(
                   "in:2:3: riddles[2]: the document can take only 2 more riddles (at most 65534 in all)");
    }
    void jsonRefusedAsAWhole() {
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        // Only the row whose tag holds most a document reads with room 2; every other row gets the
        // full kMaxRiddles.
        const std::size_t room =
            QByteArray(QTest::currentDataTag()).contains("most a document") ? 2 : kMaxRiddles;
        QCOMPARE(RefusalOf([&] { ReadRiddles(input, Json(), QStringLiteral("in"), room); }), expected);
    }

    // Numbers are read as Qt reads them, correctly rounded: an image index is whole when its value is.
    void jsonNumbers_data() {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<QString>("expected");  // the image index, or the refusal
        // Each row must give an index, and a number is whole by its value: 0E-80 is zero and
        // -12.000 is -12.
        QTest::newRow("zero with an exponent") << QByteArray("0E-80") << "0";
        QTest::newRow("a fraction of zeros") << QByteArray("-12.000") << "-12";
        // The fraction is below double precision, so the value rounds to 2147483647, which is in
        // range.
        QTest::newRow("the largest, rounded") << QByteArray("2147483647.00000000001") << "2147483647";
        QTest::newRow("a fraction")
            << QByteArray("1.5")
            << "in:1:57: riddles[0].imageIndex: must be a whole number from -2147483648 "
               "to 2147483647";
        // 1e400 overflows a double, so the reader refuses the whole input at the value, column 57,
        // instead of giving a row refusal.
        QTest::newRow("too large for any number") << QByteArray("1e400") << "in:1:57: illegal number";
    }
    void jsonNumbers() {
        QFETCH(QByteArray, number);
        QFETCH(QString, expected);
        const QByteArray input =
            "{\"riddles\": [{\"riddle\": \"a\", \"clue\": \"b\", \"imageIndex\": " + number + "}]}";
        QString got;
        // A fraction gives a row refusal with entries still read, while 1e400 throws, so got holds
        // an index or a row message and thrown a thrown one.
        const QString thrown = RefusalOf([&] {
            const ImportedRiddles read = Read(input, Json());
            got = read.refusals.empty() ? QString::number(read.entries.at(0).imageIndex)
                                        : read.refusals.front().message(QStringLiteral("in"));
        });
        // got stays empty only when the lambda threw before setting it, so the thrown message is
        // compared then.
        QCOMPARE(got.isEmpty() ? thrown : got, expected);
    }

    // A lone surrogate written as an escape is a character of the text like any other: refused by the
    // code page, and named.
    void jsonLoneSurrogate() {
        // A lone surrogate is kept as one character rather than rejected while decoding, so it
        // reaches the code-page check; column 40 is its escape after x at 39.
        QCOMPARE(
            FirstRefusal("{\"riddles\": [{\"riddle\": \"a\", \"clue\": \"x\\udc00y\"}]}", Json()),
            QStringLiteral("in:1:40: riddles[0].clue: the clue holds \"%1\" (U+DC00), which the document's "
                           "code page cannot hold")
                .arg(QChar(0xDC00)));
    }

    // A key given twice is found as fast among a hundred thousand keys as among three.
    void jsonKeyTwiceAmongVeryMany() {
        QByteArray input("{\"riddles\": [], \"author\": \"a\"");
        // 100,000 distinct keys k0 to k99999 follow author; the last key repeats k99999, the only
        // duplicate.
        for (int i = 0; i < 100000; ++i) input += ", \"k" + QByteArray::number(i) + "\": 0";
        input += ", \"k99999\": 1}";
        QElapsedTimer timer;
        timer.start();
        QVERIFY(RefusalOf([&] {
                    Read(input, Json());
                }).endsWith("the key \"k99999\" appears twice in this object"));
        // Checking each key against all before it would be some five billion comparisons here, so
        // the five-second bound holds only if lookups are fast.
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    }

    // A CSV row of a great many fields is refused without a string for each.
    void csvRowOfManyFields() {
        // Commas n give n + 1 fields, so a million commas after sun make 1000001 fields.
        const QByteArray row = "sun" + QByteArray(1000000, ',');
        QCOMPARE(FirstRefusal("riddle,clue\n" + row + "\n", Csv()),
                 QStringLiteral("in:2:1: row 1: expected 2 fields (riddle,clue), found 1000001"));
        // The last constructor argument caps the fields stored: the record counts all 1000001
        // fields but keeps only the first three.
        CsvReader reader(row, QStringLiteral("in"), false, 1000, 3);
        CsvRecord record;
        QVERIFY(reader.next(record));
        QCOMPARE(record.fieldCount, std::size_t(1000001));
        QCOMPARE(record.fields.size(), std::size_t(3));
        QCOMPARE(record.fields[0].text, QStringLiteral("sun"));
    }

    // Refusing rows at the end of a large input costs about what accepting it does: every refusal is
    // placed in one walk over the text, not a walk each.
    void lateRefusalsCostAboutWhatAcceptingDoes_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("CSV") << QStringLiteral("csv");
        QTest::newRow("JSON") << QStringLiteral("json");
    }
    void lateRefusalsCostAboutWhatAcceptingDoes() {
        QFETCH(QString, format);
        const bool csv = format == "csv";
        // 20,000 rows with clues of 1,000 bytes, the last 100 with a riddle of a blank.
        const QByteArray clue(1000, 'c');
        QByteArray good(csv ? "riddle,clue\n" : "{\"riddles\": [\n");
        QByteArray bad = good;
        for (int i = 0; i < 20000; ++i) {
            const QByteArray riddle = "r" + QByteArray::number(i);
            // Rows from index 19900 on get a riddle with a blank, exactly 100 refused rows at the
            // end.
            const QByteArray refused = i >= 19900 ? "r " + QByteArray::number(i) : riddle;
            const auto row = [&](const QByteArray& r) {
                return csv ? r + "," + clue + "\n"
                           : "{\"riddle\": \"" + r + "\", \"clue\": \"" + clue + "\"}" +
                                 (i + 1 < 20000 ? ",\n" : "\n");
            };
            good += row(riddle);
            bad += row(refused);
        }
        if (!csv) {
            good += "]}";
            bad += "]}";
        }
        // The fastest of three runs is taken to damp noise; a wrong refused count returns -1,
        // which the check below fails.
        const auto fastest = [&](const QByteArray& input, std::size_t refused) {
            qint64 best = std::numeric_limits<qint64>::max();
            for (int round = 0; round < 3; ++round) {
                QElapsedTimer timer;
                timer.start();
                const ImportedRiddles read = Read(input, Format(format));
                best = std::min(best, timer.nsecsElapsed());
                if (read.refusedRows != refused) return qint64(-1);
            }
            return best;
        };
        const qint64 accepting = fastest(good, 0);
        const qint64 refusing = fastest(bad, 100);
        QVERIFY(accepting > 0 && refusing > 0);
        // Walking the text once for each refusal would take some fifty times as long.
        QVERIFY2(refusing < 3 * accepting, qPrintable(QStringLiteral("accepting %1 ms, refusing %2 ms")
                                                          .arg(accepting / 1000000)
                                                          .arg(refusing / 1000000)));
    }

    void authorNames_data() {
        QTest::addColumn<QString>("name");
        // An empty expected string means the name must be accepted and stored in code page form.
        QTest::addColumn<QString>("expected");  // empty: accepted
        QTest::newRow("Western") << QString::fromUtf8("J\xc3\xb6rg") << QString();
        // The index in @3 is where the line break sits in Ann\nLee, counted from 0; the where
        // lambda turns it into the prefix.
        QTest::newRow("line break") << QStringLiteral("Ann\nLee")
                                    << QStringLiteral(
                                           "@3: the author name holds a line break; it is a single line");
        // A lone CR counts as a line break like LF.
        QTest::newRow("CR") << QStringLiteral("Ann\rLee")
                            << QStringLiteral("@3: the author name holds a line break; it is a single line");
        QTest::newRow("outside the code page")
            << QStringLiteral("Bob \u2603")
            << QStringLiteral(
                   "@4: the author name holds \"\u2603\" (U+2603), which the "
                   "document's code page cannot hold");
        // A name of 65535 characters gives 65551 bytes, 16 more than the name, so a name at the
        // text limit cannot fit; the fault is placed at index 0, as it belongs to the whole name.
        QTest::newRow("too long") << QString(65535, u'a')
                                  << QStringLiteral(
                                         "@0: the author settings with this name takes 65551 bytes in the "
                                         "document, more than the 65535 a text can hold");
    }
    void authorNames() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const auto where = [](qsizetype i) { return QStringLiteral("@%1: ").arg(i); };
        if (expected.isEmpty()) {
            // The only row that reaches here is the accepted one, so its stored bytes are checked
            // in single-byte code page form.
            QCOMPARE(AuthorNameToStore(name, where), std::string("J\xf6rg"));
            return;
        }
        QCOMPARE(RefusalOf([&] { AuthorNameToStore(name, where); }), expected);
    }

    void jsonKeyPositions() {
        const QByteArray json("{\"riddles\": [],\n  \"author\": \"a\\u00e9\xe2\x98\x83\"}");
        // With -1 the position is the value's opening quote at column 13, after two blanks, the
        // 8-character key, a colon and a blank.
        QCOMPARE(JsonKeyPosition(json, QStringLiteral("author"), -1), (TextPos{2, 13}));
        // With 2 it is the third character of the value: quote at 13, a at 14, the six-column
        // escape at 15 to 20, the last character at 21.
        QCOMPARE(JsonKeyPosition(json, QStringLiteral("author"), 2), (TextPos{2, 21}));
        // A key that is not there yields 1:1, the start of the text.
        QCOMPARE(JsonKeyPosition(json, QStringLiteral("missing"), -1), (TextPos{1, 1}));
    }

    void readFromAFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("input");
        // Both rows give one good riddle, one with a blank and one with no clue, so each file has
        // two refused rows.
        QTest::newRow("JSON")
            << "in.json"
            << QByteArray(
                   "{\"author\": \"Bob \u2603\", \"riddles\": [{\"riddle\": \"ok\", \"clue\": \"x\"},\n"
                   " {\"riddle\": \"a b\", \"clue\": \"x\"}, {\"riddle\": \"c\"}]}");
        QTest::newRow("CSV") << "in.csv" << QByteArray("riddle,clue\nok,x\na b,x\nc,\n");
    }
    void readFromAFile() {
        QFETCH(QString, name);
        QFETCH(QByteArray, input);
        QTemporaryDir dir;
        // The temporary directory removes the file when dir goes out of scope at the end of the
        // slot.
        const QString path = dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(input);
        file.close();
        // Reading from the file must match reading the same bytes with the format chosen by the
        // path's suffix.
        const ImportedRiddles fromFile = ReadRiddlesFile(path);
        const ImportedRiddles inMemory = ReadRiddles(input, *ExchangeFormatOf(path), path);
        QCOMPARE(fromFile.entries, inMemory.entries);
        QCOMPARE(fromFile.refusedRows, std::size_t(2));
        QCOMPARE(fromFile.refusals.size(), inMemory.refusals.size());
        for (std::size_t i = 0; i < fromFile.refusals.size(); ++i)
            QCOMPARE(fromFile.refusals[i].message(path), inMemory.refusals[i].message(path));
        // An author refusal is kept apart from row refusals, so the good riddle is still read
        // though the author name is refused.
        QCOMPARE(fromFile.authorRefusal, inMemory.authorRefusal);
        if (name.endsWith(".json"))
            QCOMPARE(fromFile.authorRefusal,
                     path + QStringLiteral(":1:17: the author name holds \"\u2603\" (U+2603), "
                                           "which the document's code page cannot hold"));
        // A .txt path has no format, and the refusal is made from the path alone, before the file
        // is opened.
        QCOMPARE(RefusalOf([&] { ReadRiddlesFile(dir.filePath("in.txt")); }),
                 dir.filePath("in.txt") + QStringLiteral(": riddles are read from a .csv or a .json file"));
    }

    // --- The table of formats ------------------------------------------------------------------------

    void formatsByName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("format");  // empty: none
        QTest::newRow("json") << "a/b.json"
                              << "json";
        // The suffix match ignores case, unlike ExchangeFormatNamed below.
        QTest::newRow("CSV in capitals") << "B.CSV"
                                         << "csv";
        QTest::newRow("text") << "riddles.txt" << QString();
        QTest::newRow("no suffix") << "csv" << QString();
        // Only the suffix of the last path part counts; a folder named x.json does not make its
        // file JSON.
        QTest::newRow("suffix of a folder only") << "x.json/riddles" << QString();
    }
    void formatsByName() {
        QFETCH(QString, path);
        QFETCH(QString, format);
        const ExchangeFormat* got = ExchangeFormatOf(path);
        // A null result is shown as an empty string so that no-format rows compare against an
        // empty column value.
        QCOMPARE(got ? QString::fromLatin1(got->name) : QString(), format);
    }

    // halvix-doc's --format names them exactly.
    void formatsByTheirNames() {
        QCOMPARE(ExchangeFormatNamed(u"csv")->suffix, "csv");
        QCOMPARE(ExchangeFormatNamed(u"json")->suffix, "json");
        // Names are matched exactly, with case, so CSV and the empty name find no format.
        QVERIFY(!ExchangeFormatNamed(u"CSV"));
        QVERIFY(!ExchangeFormatNamed(u"text"));
        QVERIFY(!ExchangeFormatNamed(u""));
    }

    // The dialogs' filters come from the table, in its order: CSV first, the export's default.
    void dialogFilters() {
        QCOMPARE(ImportDialogFilter(), QStringLiteral("Riddles (*.csv *.json)"));
        QCOMPARE(ExportDialogFilters(), QStringLiteral("CSV (*.csv);;JSON (*.json)"));
        QCOMPARE(QString::fromLatin1(ExportFormatOfFilter(QStringLiteral("JSON (*.json)")).name), "json");
        QCOMPARE(QString::fromLatin1(ExportFormatOfFilter(QStringLiteral("CSV (*.csv)")).name), "csv");
        // An empty or unknown filter gives CSV, the first entry of the table.
        QCOMPARE(QString::fromLatin1(ExportFormatOfFilter(QString()).name), "csv");
        // Each table entry's filter text must be one of the ;;-separated export filters.
        for (const ExchangeFormat& format : ExchangeFormats())
            QVERIFY(ExportDialogFilters().split(QStringLiteral(";;")).contains(format.dialogFilterText()));
    }

    // Every format that is both read and written reads back what it wrote, header and all where it
    // carries one.
    void everyFormatReadsBackWhatItWrote() {
        // The clue with quotes, a comma and a line break tests CSV quoting; the tab and the
        // non-ASCII character test both writers.
        RiddleList riddles{Typed(QStringLiteral("Sun7"), QStringLiteral("say \"hi\",\nthen go")),
                           Typed(QStringLiteral("z"), QString::fromUtf8("\xe2\x82\xac \t tab"))};
        const ExportHeader header{QStringLiteral("Ann"), {true, false, false, true, false}, 2};
        int checked = 0;
        for (const ExchangeFormat& format : ExchangeFormats()) {
            if (!format.read || !format.write) continue;
            const ImportedRiddles back = Read(WriteRiddles(format, header, riddles), format);
            QCOMPARE(back.refusedRows, std::size_t(0));
            QCOMPARE(back.entries, riddles);
            // Author and rules are compared only when the format gives them back, as CSV does not.
            if (back.author) QCOMPARE(*back.author, header.author);
            if (back.rules) QCOMPARE(*back.rules, header.rules);
            ++checked;
        }
        // The count of 2 fails if a format stops being round-tripped or a new both-ways format is
        // added without this count being updated.
        QCOMPARE(checked, 2);
    }

    // A format the table only writes (or only reads) is refused by the other side, never called.
    void aFormatWithoutAReaderIsNotRead() {
        // A null read function must make Read refuse the format, naming the accepted suffixes,
        // rather than call through the null pointer.
        const ExchangeFormat writtenOnly{"sheet", "sheet", "Sheet (*.sheet)", nullptr, Csv().write, false};
        QCOMPARE(RefusalOf([&] { Read("riddle,clue\na,b\n", writtenOnly); }),
                 QStringLiteral("in: riddles are read from a .csv or a .json file"));
        const ExchangeFormat readOnly{"sheet", "sheet", "Sheet (*.sheet)", Csv().read, nullptr, false};
        // A null write function must make WriteRiddles throw std::invalid_argument instead of
        // writing.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 WriteRiddles(readOnly, ExportHeader{}, RiddleList{Typed("a", "b")}));
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestRiddleExchange)
#include "test_riddleexchange.moc"
