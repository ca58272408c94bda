// SPDX-License-Identifier: GPL-3.0-or-later
// Riddles in bulk: UTF-8 with positions, the code page, CSV, the JSON and CSV shapes read into
// entries (with every refusal named by row, line and column), and written out again.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "csv.h"
#include "halvixerror.h"
#include "riddledocument.h"
#include "riddleexchange.h"
#include "sourcetext.h"

namespace {

SourceText Decoded(const QByteArray& utf8) { return SourceText::fromUtf8(utf8, QStringLiteral("in")); }

// The message of the BadInput failure that `f` throws, or a text that fails every comparison below.
template <typename F>
QString RefusalOf(F&& f) {
    try {
        f();
    } catch (const HalvixError& e) {
        if (e.kind() != HalvixError::Kind::BadInput)
            return QStringLiteral("<another kind: %1>").arg(e.message());
        return e.message();
    }
    return QStringLiteral("<no refusal>");
}

ImportedRiddles Read(const QByteArray& input, ExchangeFormat format) {
    return ReadRiddles(input, format, QStringLiteral("in"));
}

// The first refusal of an import, as halvix-doc reports it.
QString FirstRefusal(const QByteArray& input, ExchangeFormat format) {
    QString message;
    const QString thrown = RefusalOf([&] {
        const ImportedRiddles read = Read(input, format);
        if (!read.refusals.empty()) message = read.refusals.front().message(QStringLiteral("in"));
    });
    return message.isEmpty() ? thrown : message;
}

// What the window's Add makes of a riddle and a clue.
RiddleEntry Typed(const QString& riddle, const QString& clue) {
    return std::get<RiddleEntry>(MakeRiddleEntry(riddle, clue));
}

using Records = QList<QStringList>;

}  // namespace

class TestRiddleExchange : public QObject {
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
        QTest::newRow("two-byte characters are one column") << QByteArray("\xc3\xa9\xc3\x9fx") << 2 << 1 << 3;
        QTest::newRow("a surrogate pair is one column") << QByteArray("\xf0\x9f\x98\x80x") << 2 << 1 << 2;
        QTest::newRow("both halves of a pair stand together")
            << QByteArray("a\xf0\x9f\x98\x80") << 2 << 1 << 2;
        QTest::newRow("byte-order mark is no column") << QByteArray("\xef\xbb\xbfxy") << 1 << 1 << 2;
        QTest::newRow("just past the end") << QByteArray("ab\n") << 3 << 2 << 1;
    }
    void positionsFollowLinesAndCharacters() {
        QFETCH(QByteArray, input);
        QFETCH(int, index);
        QFETCH(int, line);
        QFETCH(int, column);
        const SourceText text = Decoded(input);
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
            if (text.text().at(i).isLowSurrogate()) continue;
            QCOMPARE(PositionOfByte(input, byte), text.position(i));
            byte += QString(text.text().mid(i, text.text().at(i).isHighSurrogate() ? 2 : 1)).toUtf8().size();
        }
        QCOMPARE(byte, input.size());
    }

    void malformedUtf8IsRefusedWhereItStands_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("where");
        QTest::newRow("lone continuation byte") << QByteArray("ab\n c\x80") << QStringLiteral("in:2:3: ");
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QStringLiteral("in:1:1: ");
        QTest::newRow("overlong three bytes") << QByteArray("x\xe0\x80\xaf") << QStringLiteral("in:1:2: ");
        QTest::newRow("cut short at the end") << QByteArray("xy\xc3") << QStringLiteral("in:1:3: ");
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
        QCOMPARE(RefusalOf([&] { Read(input, ExchangeFormat::Csv); }),
                 where + QStringLiteral("the input is not valid UTF-8"));
        QCOMPARE(RefusalOf([&] { Read(input, ExchangeFormat::Json); }),
                 where + QStringLiteral("the input is not valid UTF-8"));
    }

    // --- Code page --------------------------------------------------------------------------------

    void westernTextConvertsToWindows1252() {
        const SourceText text =
            Decoded("\xc3\xa9\xc3\x9f\xe2\x82\xac \xc3\x84 \xe2\x80\x9cq\xe2\x80\x9d");  // é ß € Ä “q”
        QCOMPARE(ToCodePage(text, QStringLiteral("x")), std::string("\xe9\xdf\x80 \xc4 \x93q\x94"));
    }

    void characterOutsideTheCodePageIsRefusedWithLineAndColumn_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("snowman on line 2")
            << QByteArray("ab\ncd\xe2\x98\x83")
            << QStringLiteral(
                   "in:2:3: the clue holds \"\u2603\" (U+2603), which the document's code page cannot hold");
        QTest::newRow("emoji after accented letters")
            << QByteArray("\xc3\xa9\xc3\xa9\xf0\x9f\x98\x80")
            << QString::fromUtf8(
                   "in:1:3: the clue holds \"\xf0\x9f\x98\x80\" (U+1F600), which the document's code "
                   "page cannot hold");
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
        QCOMPARE(RefusalOf([&] { ToCodePage(Decoded(input), QStringLiteral("the clue")); }), expected);
    }

    void aSecretIsNotRepeatedInItsRefusal() {
        const QString message =
            RefusalOf([&] { ToCodePage(Decoded("pa\xe2\x98\x83s"), QStringLiteral("the password"), true); });
        QVERIFY2(message.startsWith(QStringLiteral("in:1:3: the password holds a character")),
                 qPrintable(message));
        QVERIFY(!message.contains(QChar(0x2603)));
        QVERIFY(!message.contains(QStringLiteral("2603")));
    }

    // --- CSV --------------------------------------------------------------------------------------

    void csvRecords_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<Records>("records");
        QTest::newRow("plain, LF") << QByteArray("a,b\nc,d\n") << Records{{"a", "b"}, {"c", "d"}};
        QTest::newRow("CR LF, no break at the end")
            << QByteArray("a,b\r\nc,d") << Records{{"a", "b"}, {"c", "d"}};
        QTest::newRow("comma, quotes and line breaks in quotes")
            << QByteArray("\"a,1\",\"say \"\"hi\"\"\nnow\"\n") << Records{{"a,1", "say \"hi\"\nnow"}};
        QTest::newRow("empty quoted and unquoted fields") << QByteArray("\"\",,x") << Records{{"", "", "x"}};
        QTest::newRow("trailing comma is an empty field") << QByteArray("a,") << Records{{"a", ""}};
        QTest::newRow("empty lines are skipped") << QByteArray("\n\na\r\n\r\nb\n") << Records{{"a"}, {"b"}};
        QTest::newRow("only a quote pair") << QByteArray("\"\"\"\"") << Records{{"\""}};
        QTest::newRow("accented text")
            << QByteArray("caf\xc3\xa9,\xe2\x82\xac") << Records{{"caf\u00e9", "\u20ac"}};
    }
    void csvRecords() {
        QFETCH(QByteArray, input);
        QFETCH(Records, records);
        CsvReader reader(input, QStringLiteral("in"), false, 1000);
        Records got;
        CsvRecord record;
        while (reader.next(record)) {
            QStringList fields;
            for (const CsvField& f : record.fields) fields.append(f.text);
            got.append(fields);
        }
        QCOMPARE(got, records);
    }

    void csvFieldKnowsWhereEachCharacterStood() {
        const QByteArray input("riddle,clue\nabc,\"\xc3\xa9\"\"\ny\xe2\x98\x83\"\n");
        CsvReader reader(input, QStringLiteral("in"), true, 1000);
        CsvRecord record;
        QVERIFY(reader.next(record));
        QVERIFY(reader.next(record));
        QCOMPARE(PositionOfByte(input, record.begin), (TextPos{2, 1}));
        const CsvField& clue = record.fields[1];
        QCOMPARE(clue.text, QStringLiteral("\u00e9\"\ny\u2603"));
        QCOMPARE(PositionOfByte(input, reader.sourceOffset(clue, 0)), (TextPos{2, 6}));  // é
        QCOMPARE(PositionOfByte(input, reader.sourceOffset(clue, 1)),
                 (TextPos{2, 7}));  // the first quote of the pair
        QCOMPARE(PositionOfByte(input, reader.sourceOffset(clue, 4)), (TextPos{3, 2}));  // the snowman
    }

    // A field longer than any text a document can hold is refused where it starts, before it is read
    // whole.
    void csvFieldTooLongForAnyUse_data() {
        QTest::addColumn<bool>("quoted");
        QTest::newRow("plain") << false;
        QTest::newRow("quoted") << true;
    }
    void csvFieldTooLongForAnyUse() {
        QFETCH(bool, quoted);
        const QByteArray field(1000, 'x');
        const QByteArray input = "riddle,clue\nabc," + (quoted ? "\"" + field + "\"" : field) + "\n";
        CsvReader reader(input, QStringLiteral("in"), true, 999);
        CsvRecord record;
        QVERIFY(reader.next(record));
        QCOMPARE(RefusalOf([&] { reader.next(record); }),
                 QStringLiteral(
                     "in:2:5: row 1: the field that starts here is longer than 999 bytes, far more than a "
                     "document can store in a text"));
        CsvReader roomy(input, QStringLiteral("in"), true, 1002);
        QVERIFY(roomy.next(record));
        QVERIFY(roomy.next(record));
        QCOMPARE(record.fields[1].text.size(), 1000);
    }

    void csvSyntaxErrorsNameLineColumnAndRow_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quote inside unquoted field")
            << QByteArray("riddle,clue\nab\"c,x\n")
            << QStringLiteral(
                   "in:2:3: row 1: a double quote inside a field needs the whole field in double quotes");
        QTest::newRow("text after the closing quote")
            << QByteArray("riddle,clue\nabc,x\nabd,\"y\"z\n")
            << QStringLiteral("in:3:8: row 2: a closing quote must be followed by a comma or a line break");
        QTest::newRow("quoted field never ends")
            << QByteArray("riddle,clue\nabc,\"x\n")
            << QStringLiteral("in:2:5: row 1: the quoted field that starts here never ends");
        QTest::newRow("fault in the header")
            << QByteArray("rid\"dle,clue\n")
            << QStringLiteral(
                   "in:1:4: the header: a double quote inside a field needs the "
                   "whole field in double quotes");
    }
    void csvSyntaxErrorsNameLineColumnAndRow() {
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        QCOMPARE(RefusalOf([&] { Read(input, ExchangeFormat::Csv); }), expected);
    }

    void csvWriterQuotesWhatNeedsIt_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << QStringList{"abc", "x y"} << QStringLiteral("abc,x y\r\n");
        QTest::newRow("comma") << QStringList{"a", "x,y"} << QStringLiteral("a,\"x,y\"\r\n");
        QTest::newRow("quote") << QStringList{"a", "say \"hi\""}
                               << QStringLiteral("a,\"say \"\"hi\"\"\"\r\n");
        QTest::newRow("line break") << QStringList{"a", "one\ntwo"} << QStringLiteral("a,\"one\ntwo\"\r\n");
        QTest::newRow("CR") << QStringList{"a", "one\rtwo"} << QStringLiteral("a,\"one\rtwo\"\r\n");
        QTest::newRow("empty") << QStringList{"", ""} << QStringLiteral(",\r\n");
    }
    void csvWriterQuotesWhatNeedsIt() {
        QFETCH(QStringList, fields);
        QFETCH(QString, line);
        QCOMPARE(CsvRecordLine(fields), line);
        const QByteArray bytes = line.toUtf8();
        CsvReader reader(bytes, QStringLiteral("in"), false, 1000);
        CsvRecord record;
        QVERIFY(reader.next(record));
        QCOMPARE(record.fields.size(), std::size_t(fields.size()));
        for (qsizetype k = 0; k < fields.size(); ++k)
            QCOMPARE(record.fields[std::size_t(k)].text, fields.at(k));
    }

    // --- Reading riddles ----------------------------------------------------------------------------

    // Each row becomes exactly the entry the window's Add makes of the same riddle and clue.
    void rowsBecomeWhatTheWindowAdds_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("format");
        QTest::newRow("CSV")
            << QByteArray(
                   "Riddle,CLUE\r\nSun7,\"It shines\nby day\"\r\n\r\nabc,\"r\xc3\xa9sum\xc3\xa9 "
                   "\xe2\x82\xac\r\nStra\xc3\x9f"
                   "e\rend\"\r\n")
            << int(ExchangeFormat::Csv);
        QTest::newRow("JSON")
            << QByteArray(
                   "{\"riddles\": [{\"riddle\": \"Sun7\", \"clue\": \"It shines\\nby day\"},\n"
                   " {\"riddle\": \"abc\", \"clue\": \"r\\u00e9sum\xc3\xa9 \xe2\x82\xac\\r\\nStra\xc3\x9f"
                   "e\\rend\"}]}")
            << int(ExchangeFormat::Json);
    }
    void rowsBecomeWhatTheWindowAdds() {
        QFETCH(QByteArray, input);
        QFETCH(int, format);
        const ImportedRiddles read = Read(input, ExchangeFormat(format));
        QCOMPARE(read.refusedRows, std::size_t(0));
        const RiddleList window{
            Typed(QStringLiteral("Sun7"), QStringLiteral("It shines\nby day")),
            Typed(QStringLiteral("abc"), QString::fromUtf8("r\xc3\xa9sum\xc3\xa9 \xe2\x82\xac\nStra\xc3\x9f"
                                                           "e\nend"))};
        QCOMPARE(read.entries, window);
        QCOMPARE(read.entries[0].subItems[0], std::string("It shines\r, \nby day"));
        QCOMPARE(read.entries[1].subItems[0], std::string("r\xe9sum\xe9 \x80\r, \nStra\xdf"
                                                          "e\r, \nend"));
    }

    void jsonDocumentShape() {
        const ImportedRiddles read = Read(
            "\xef\xbb\xbf{\"author\": \"Ann\", \"rules\": [true, false, false, false, true], "
            "\"riddleCount\": 99,\n"
            " \"riddles\": [{\"riddle\": \"abc\", \"clue\": \"x\\ny\", \"imageIndex\": -7, "
            "\"extraSubItems\": "
            "[\"x\\ry\", \"\"]},\n"
            "              {\"riddle\": \"Q1\", \"clue\": \"q\"}]}",
            ExchangeFormat::Json);
        QCOMPARE(read.author, std::optional<QString>(QStringLiteral("Ann")));
        QCOMPARE(*read.rules, (RuleFlags{true, false, false, false, true}));
        QCOMPARE(read.entries.size(), std::size_t(2));
        QCOMPARE(read.entries[0].imageIndex, -7);
        // The extras are stored exactly as given, after the clue.
        QCOMPARE(read.entries[0].subItems.toVector(), (std::vector<std::string>{"x\r, \ny", "x\ry", ""}));
        QVERIFY(!Read("riddle,clue\na,b\n", ExchangeFormat::Csv).author);
    }

    void rowRefusalsNameRowLineAndColumn_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("expected");
        const int csv = int(ExchangeFormat::Csv);
        const int json = int(ExchangeFormat::Json);
        // In the CSV rows the faulty riddle is the second, on line 3.
        QTest::newRow("CSV, empty riddle") << QByteArray("riddle,clue\nok,fine\n,c\n") << csv
                                           << QStringLiteral("in:3:1: row 2: Riddle or Clue cannot be empty");
        QTest::newRow("CSV, empty clue") << QByteArray("riddle,clue\nok,fine\nabc,\n") << csv
                                         << QStringLiteral("in:3:1: row 2: Riddle or Clue cannot be empty");
        QTest::newRow("CSV, blank in riddle")
            << QByteArray("riddle,clue\nok,fine\nab cd,c\n") << csv
            << QStringLiteral(
                   "in:3:3: row 2: the riddle holds \" \" (U+0020); a riddle is made of the letters A to Z, "
                   "a to z and the digits 0 to 9 only");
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
        QTest::newRow("JSON, misspelt riddle key")
            << QByteArray(
                   "{\"riddles\": [{\"riddle\": \"a\", \"clue\": \"b\"},\n {\"riddle\": \"a\", \"Clue\": "
                   "\"b\"}]}")
            << json
            << QStringLiteral(
                   "in:2:18: riddles[1]: unknown key \"Clue\" (known keys: riddle, clue, imageIndex, "
                   "extraSubItems)");
        QTest::newRow("JSON, riddle as number")
            << QByteArray("{\"riddles\": [{\"riddle\": 12, \"clue\": \"b\"}]}") << json
            << QStringLiteral("in:1:25: riddles[0].riddle: must be a string, not a number");
        QTest::newRow("JSON, a riddle that is no object")
            << QByteArray("{\"riddles\": [\"abc\"]}") << json
            << QStringLiteral("in:1:14: riddles[0]: must be an object, not a string");
        QTest::newRow("JSON, fractional image index")
            << QByteArray("{\"riddles\": [{\"riddle\": \"a\", \"clue\": \"b\", \"imageIndex\": 1.5}]}")
            << json
            << QStringLiteral(
                   "in:1:57: riddles[0].imageIndex: must be a whole number from -2147483648 to 2147483647");
        QTest::newRow("JSON, image index too large")
            << QByteArray("{\"riddles\": [{\"riddle\": \"a\", \"clue\": \"b\", \"imageIndex\": 2147483648}]}")
            << json
            << QStringLiteral(
                   "in:1:57: riddles[0].imageIndex: must be a whole number from -2147483648 to 2147483647");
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
        QFETCH(int, format);
        QFETCH(QString, expected);
        QCOMPARE(FirstRefusal(input, ExchangeFormat(format)), expected);
    }

    // Every refused row is told, not only the first, and the rows that pass are still read.
    void everyRefusedRowIsKept() {
        QByteArray input("riddle,clue\n");
        for (int row = 1; row <= 150; ++row)
            input += row % 3 ? QByteArray("ok,fine\n") : QByteArray("no way,x\n");
        const ImportedRiddles read = Read(input, ExchangeFormat::Csv);
        QCOMPARE(read.refusedRows, std::size_t(50));
        QCOMPARE(read.entries.size(), std::size_t(100));
        QCOMPARE(read.rows(), std::size_t(150));
        QCOMPARE(read.refusals.size(), std::min<std::size_t>(50, kKeptRefusals));
        QCOMPARE(read.refusals[0].row, 3);
        QCOMPARE(read.refusals[0].at, (TextPos{4, 3}));
        QCOMPARE(read.refusals[1].row, 6);
    }

    void inputRefusedAsAWhole_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("expected");
        const int csv = int(ExchangeFormat::Csv);
        const int json = int(ExchangeFormat::Json);
        QTest::newRow("CSV, empty")
            << QByteArray("") << csv
            << QStringLiteral("in:1:1: the CSV is empty; its first line must be the header riddle,clue");
        QTest::newRow("CSV, no header")
            << QByteArray("abc,x\n") << csv
            << QStringLiteral("in:1:1: the first line must be the header riddle,clue");
        QTest::newRow("CSV, semicolons")
            << QByteArray("riddle;clue\n") << csv
            << QStringLiteral("in:1:1: the first line must be the header riddle,clue");
        QTest::newRow("JSON, not an object")
            << QByteArray("[]") << json
            << QStringLiteral("in:1:1: the document must be an object, not an array");
        QTest::newRow("JSON, no riddles") << QByteArray("{\"author\": \"a\"}") << json
                                          << QStringLiteral("in:1:1: the key \"riddles\" is missing");
        QTest::newRow("JSON, misspelt key")
            << QByteArray("{\"riddles\": [], \"autor\": \"a\"}") << json
            << QStringLiteral(
                   "in:1:17: unknown key \"autor\" (known keys: author, rules, riddleCount, riddles)");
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
        QTest::newRow("JSON, after a byte-order mark")
            << QByteArray("\xef\xbb\xbf{} x") << json
            << QStringLiteral("in:1:4: garbage at the end of the document");
        QTest::newRow("JSON, empty") << QByteArray("") << json << QStringLiteral("in:1:1: illegal value");
        // A text no document could hold is refused where it starts, before it is taken in.
        QTest::newRow("CSV, a field far too long")
            << "riddle,clue\nabc," + QByteArray(3 * 65535 + 3, 'x') << csv
            << QStringLiteral(
                   "in:2:5: row 1: the field that starts here is longer "
                   "than 196607 bytes, far more than a document can "
                   "store in a text");
        QTest::newRow("JSON, a string far too long")
            << "{\"riddles\": [{\"riddle\": \"a\", \"clue\": \"" + QByteArray(6 * 65535 + 3, 'x') + "\"}]}"
            << json
            << QStringLiteral(
                   "in:1:38: the text that starts here is longer than 393212 bytes, far more than a document "
                   "can store in a text");
    }
    void inputRefusedAsAWhole() {
        QFETCH(QByteArray, input);
        QFETCH(int, format);
        QFETCH(QString, expected);
        QCOMPARE(RefusalOf([&] { Read(input, ExchangeFormat(format)); }), expected);
    }

    void documentLimits() {
        // A clue of 16,384 line breaks takes 65,536 bytes in stored clue form, one past the limit,
        // though its UTF-8 form is only 16,384 bytes.
        const QByteArray breaks(16384, '\n');
        QCOMPARE(FirstRefusal("riddle,clue\nabc,\"" + breaks + "\"\n", ExchangeFormat::Csv),
                 QStringLiteral(
                     "in:2:5: row 1: the clue takes 65536 bytes in the document, more than the 65535 a text "
                     "can hold"));
        const ImportedRiddles fits =
            Read("riddle,clue\nabc,\"" + breaks.left(16383) + "abc\"\n", ExchangeFormat::Csv);
        QCOMPARE(fits.entries.at(0).subItems[0].size(), std::size_t(65535));

        QByteArray many("riddle,clue\n");
        for (std::size_t i = 0; i < kMaxRiddles; ++i) many += "a,b\n";
        QCOMPARE(Read(many, ExchangeFormat::Csv).entries.size(), kMaxRiddles);
        QCOMPARE(RefusalOf([&] { Read(many + "c,d\n", ExchangeFormat::Csv); }),
                 QStringLiteral("in:65536:1: row 65535: a document holds at most 65534 riddles"));
        // Fewer when the list already holds some.
        QCOMPARE(RefusalOf([&] {
                     ReadRiddles("riddle,clue\na,b\nc,d\n", ExchangeFormat::Csv, QStringLiteral("in"), 1);
                 }),
                 QStringLiteral(
                     "in:3:1: row 2: the document can take only 1 more riddles (at most 65534 in all)"));
        QCOMPARE(
            RefusalOf([&] {
                ReadRiddles("{\"riddles\": [{}, {}]}", ExchangeFormat::Json, QStringLiteral("in"), 1);
            }),
            QStringLiteral(
                "in:1:18: riddles[1]: the document can take only 1 more riddles (at most 65534 in all)"));
    }

    void authorNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");  // empty: accepted
        QTest::newRow("Western") << QString::fromUtf8("J\xc3\xb6rg") << QString();
        QTest::newRow("line break") << QStringLiteral("Ann\nLee")
                                    << QStringLiteral(
                                           "@3: the author name holds a line break; it is a single line");
        QTest::newRow("CR") << QStringLiteral("Ann\rLee")
                            << QStringLiteral("@3: the author name holds a line break; it is a single line");
        QTest::newRow("outside the code page")
            << QStringLiteral("Bob \u2603")
            << QStringLiteral(
                   "@4: the author name holds \"\u2603\" (U+2603), which the "
                   "document's code page cannot hold");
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
            QCOMPARE(AuthorNameToStore(name, where), std::string("J\xf6rg"));
            return;
        }
        QCOMPARE(RefusalOf([&] { AuthorNameToStore(name, where); }), expected);
    }

    void jsonKeyPositions() {
        const QByteArray json("{\"riddles\": [],\n  \"author\": \"a\\u00e9\xe2\x98\x83\"}");
        QCOMPARE(JsonKeyPosition(json, QStringLiteral("author"), -1), (TextPos{2, 13}));
        QCOMPARE(JsonKeyPosition(json, QStringLiteral("author"), 2), (TextPos{2, 21}));
        QCOMPARE(JsonKeyPosition(json, QStringLiteral("missing"), -1), (TextPos{1, 1}));
    }

    // --- Writing riddles -----------------------------------------------------------------------------

    void writtenJsonHasTheDocumentsShape() {
        RiddleList riddles{Typed(QStringLiteral("Sun7"), QStringLiteral("two\nlines")),
                           Typed(QStringLiteral("abc"), QString::fromUtf8("caf\xc3\xa9 \x1b[31m \xc2\x81"))};
        riddles[0].imageIndex = -7;
        riddles[0].subItems.push_back("extra\rwith CR");
        riddles.push_back(RiddleEntry{ScrambleRiddle("bare"), {}, 0});
        const ExportHeader header{QStringLiteral("Ann"), {true, false, true, false, false}, 3};
        const QByteArray written = WriteRiddles(ExchangeFormat::Json, header, riddles);

        // No raw control character, C1 ones included, so a terminal never takes one for a command.
        for (const char c : written)
            QVERIFY2(static_cast<unsigned char>(c) >= 0x20 || c == '\n', "raw control byte");
        QVERIFY(!written.contains("\xc2\x81"));
        QVERIFY(written.contains("\\u0081"));

        const QJsonObject o = QJsonDocument::fromJson(written).object();
        QCOMPARE(o.keys(), (QStringList{"author", "riddleCount", "riddles", "rules"}));
        QCOMPARE(o.value("author").toString(), QStringLiteral("Ann"));
        QCOMPARE(o.value("rules").toArray(), (QJsonArray{true, false, true, false, false}));
        QCOMPARE(o.value("riddleCount").toInt(), 3);
        const QJsonArray list = o.value("riddles").toArray();
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0].toObject().keys(), (QStringList{"clue", "extraSubItems", "imageIndex", "riddle"}));
        QCOMPARE(list[0].toObject().value("clue").toString(), QStringLiteral("two\nlines"));
        QCOMPARE(list[0].toObject().value("imageIndex").toInt(), -7);
        QCOMPARE(list[0].toObject().value("extraSubItems").toArray(), (QJsonArray{"extra\rwith CR"}));
        QCOMPARE(list[1].toObject().value("clue").toString(),
                 QString::fromUtf8("caf\xc3\xa9 \x1b[31m \xc2\x81"));
        QVERIFY(list[2].toObject().value("clue").isNull());

        // Read back, every riddle with a clue comes back as it was.
        const ImportedRiddles back = Read(written, ExchangeFormat::Json);
        QCOMPARE(back.refusedRows, std::size_t(1));  // the riddle without a clue
        QCOMPARE(back.entries, RiddleList(riddles.begin(), riddles.begin() + 2));
        QCOMPARE(back.author, std::optional<QString>(QStringLiteral("Ann")));
    }

    // Written a riddle at a time, the JSON is byte for byte what Qt writes for the whole document.
    void jsonWrittenInPiecesIsQtsOwn_data() {
        QTest::addColumn<int>("riddles");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
    }
    void jsonWrittenInPiecesIsQtsOwn() {
        QFETCH(int, riddles);
        RiddleList list;
        for (int i = 0; i < riddles; ++i) {
            list.push_back(
                Typed(QStringLiteral("R%1").arg(i), QStringLiteral("clue %1\nline \"two\"").arg(i)));
            for (int k = 0; k < i; ++k) list.back().subItems.push_back(std::string(std::size_t(k), 'x'));
            list.back().imageIndex = -i;
        }
        const ExportHeader header{QStringLiteral("Ann"), {true, false, true, false, false}, 7};
        QJsonArray all;
        for (const RiddleEntry& e : list) {
            QJsonArray extras;
            for (std::size_t k = 1; k < e.subItems.size(); ++k)
                extras.append(QString::fromLatin1(e.subItems[k]));
            all.append(QJsonObject{{"riddle", RiddleOf(e)},
                                   {"clue", ClueOf(e)},
                                   {"imageIndex", e.imageIndex},
                                   {"extraSubItems", extras}});
        }
        const QJsonObject whole{{"author", "Ann"},
                                {"rules", QJsonArray{true, false, true, false, false}},
                                {"riddleCount", 7},
                                {"riddles", all}};
        QCOMPARE(WriteRiddles(ExchangeFormat::Json, header, list),
                 QJsonDocument(whole).toJson(QJsonDocument::Indented));
        int pieces = 0;
        WriteRiddles(ExchangeFormat::Json, header, list, [&](const QByteArray&) { ++pieces; });
        QCOMPARE(pieces, riddles == 0 ? 1 : riddles + 2);
    }

    void writtenCsvReadsBack() {
        const RiddleList riddles{Typed(QStringLiteral("Sun7"), QStringLiteral("say \"hi\",\nthen go")),
                                 Typed(QStringLiteral("z"), QString::fromUtf8("\xe2\x82\xac"))};
        const QByteArray written = WriteRiddles(ExchangeFormat::Csv, ExportHeader{}, riddles);
        QCOMPARE(written,
                 QByteArray("riddle,clue\r\nSun7,\"say \"\"hi\"\",\nthen go\"\r\nz,\xe2\x82\xac\r\n"));
        QCOMPARE(Read(written, ExchangeFormat::Csv).entries, riddles);
    }

    // Read from a file, a JSON text is let go while the riddles are built and read again for the places
    // of refusals: they come out the same as from the text in memory.
    void readFromAFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("input");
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
        const QString path = dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(input);
        file.close();
        const ImportedRiddles fromFile = ReadRiddlesFile(path);
        const ImportedRiddles inMemory = ReadRiddles(input, *ExchangeFormatOf(path), path);
        QCOMPARE(fromFile.entries, inMemory.entries);
        QCOMPARE(fromFile.refusedRows, std::size_t(2));
        QCOMPARE(fromFile.refusals.size(), inMemory.refusals.size());
        for (std::size_t i = 0; i < fromFile.refusals.size(); ++i)
            QCOMPARE(fromFile.refusals[i].message(path), inMemory.refusals[i].message(path));
        QCOMPARE(fromFile.authorRefusal, inMemory.authorRefusal);
        if (name.endsWith(".json"))
            QCOMPARE(fromFile.authorRefusal,
                     path + QStringLiteral(":1:17: the author name holds \"\u2603\" (U+2603), "
                                           "which the document's code page cannot hold"));
        QCOMPARE(RefusalOf([&] { ReadRiddlesFile(dir.filePath("in.txt")); }),
                 dir.filePath("in.txt") + QStringLiteral(": riddles are read from a .csv or a .json file"));
    }

    void formatsByName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("format");  // -1: none
        QTest::newRow("json") << "a/b.json" << int(ExchangeFormat::Json);
        QTest::newRow("CSV in capitals") << "B.CSV" << int(ExchangeFormat::Csv);
        QTest::newRow("text") << "riddles.txt" << -1;
        QTest::newRow("no suffix") << "csv" << -1;
    }
    void formatsByName() {
        QFETCH(QString, path);
        QFETCH(int, format);
        const auto got = ExchangeFormatOf(path);
        QCOMPARE(got ? int(*got) : -1, format);
    }
};

QTEST_GUILESS_MAIN(TestRiddleExchange)
#include "test_riddleexchange.moc"
