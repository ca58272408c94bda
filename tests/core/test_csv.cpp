// SPDX-License-Identifier: GPL-3.0-or-later
// CSV records read from their bytes, every field placed where it stood, and written back.
#include <QTest>

#include "csv.h"
#include "exchangesupport.h"

namespace {

using Records = QList<QStringList>;

}  // namespace

class TestCsv : public QObject {
    Q_OBJECT
private slots:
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
        // The last argument caps a field's length in bytes, and 1000 is far above any field in
        // these rows. With false, the first line is read as a record like any other, and that is
        // what these rows expect.
        CsvReader reader(input, QStringLiteral("in"), false, 1000);
        Records got;
        CsvRecord record;
        // next() fills the same record object on each call and returns false once the input is
        // used up.
        while (reader.next(record)) {
            QStringList fields;
            for (const CsvField& f : record.fields) fields.append(f.text);
            got.append(fields);
        }
        QCOMPARE(got, records);
    }

    void csvFieldKnowsWhereEachCharacterStood() {
        // The clue field is quoted. It holds é (two bytes), a doubled quote, a line break, "y" and
        // a snowman (three bytes).
        const QByteArray input("riddle,clue\nabc,\"\xc3\xa9\"\"\ny\xe2\x98\x83\"\n");
        CsvReader reader(input, QStringLiteral("in"), true, 1000);
        CsvRecord record;
        QVERIFY(reader.next(record));
        QVERIFY(reader.next(record));
        QCOMPARE(PositionOfByte(input, record.begin), (TextPos{2, 1}));
        const CsvField& clue = record.fields[1];
        QCOMPARE(clue.text, QStringLiteral("\u00e9\"\ny\u2603"));
        // sourceOffset maps an index in the decoded text back to a byte in the input. "abc," fills
        // columns 1 to 4 and the opening quote sits at column 5, so é is at 6. The quote pair then
        // sits at column 7, not 8, so columns count characters, not bytes.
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
        // The header line fits within the cap and reads normally.
        QVERIFY(reader.next(record));
        QCOMPARE(RefusalOf([&] { reader.next(record); }),
                 QStringLiteral(
                     "in:2:5: row 1: the field that starts here is longer than 999 bytes, far more than a "
                     "document can store in a text"));
        // A cap of 1002 leaves room for the field in both forms, including the two quotes of the
        // quoted one.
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
        // The column is traced through "abd,\"y\"z": a1 b2 d3 ,4 "5 y6 "7, so the stray z is at
        // column 8.
        QTest::newRow("text after the closing quote")
            << QByteArray("riddle,clue\nabc,x\nabd,\"y\"z\n")
            << QStringLiteral("in:3:8: row 2: a closing quote must be followed by a comma or a line break");
        QTest::newRow("quoted field never ends")
            << QByteArray("riddle,clue\nabc,\"x\n")
            << QStringLiteral("in:2:5: row 1: the quoted field that starts here never ends");
        // A fault on the first line is reported as "the header" rather than as a row number.
        QTest::newRow("fault in the header")
            << QByteArray("rid\"dle,clue\n")
            << QStringLiteral(
                   "in:1:4: the header: a double quote inside a field needs the "
                   "whole field in double quotes");
    }
    void csvSyntaxErrorsNameLineColumnAndRow() {
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        // The whole message is compared, so its wording, file name, line, column and row must all
        // match.
        QCOMPARE(RefusalOf([&] { Read(input, Csv()); }), expected);
    }

    void csvWriterQuotesWhatNeedsIt_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("line");
        // A space alone does not make the writer quote a field; only a comma, a quote, LF or CR
        // does. Each line ends in CR LF.
        QTest::newRow("plain") << QStringList{"abc", "x y"} << QStringLiteral("abc,x y\r\n");
        QTest::newRow("comma") << QStringList{"a", "x,y"} << QStringLiteral("a,\"x,y\"\r\n");
        QTest::newRow("quote") << QStringList{"a", "say \"hi\""}
                               << QStringLiteral("a,\"say \"\"hi\"\"\"\r\n");
        QTest::newRow("line break") << QStringList{"a", "one\ntwo"} << QStringLiteral("a,\"one\ntwo\"\r\n");
        QTest::newRow("CR") << QStringList{"a", "one\rtwo"} << QStringLiteral("a,\"one\rtwo\"\r\n");
        // Empty fields are written with no quotes, so two of them make just a comma.
        QTest::newRow("empty") << QStringList{"", ""} << QStringLiteral(",\r\n");
    }
    void csvWriterQuotesWhatNeedsIt() {
        QFETCH(QStringList, fields);
        QFETCH(QString, line);
        QCOMPARE(CsvRecordLine(fields), line);
        const QByteArray bytes = line.toUtf8();
        // The written line is read back, so that each field returns exactly as written, whether it
        // was quoted or not.
        CsvReader reader(bytes, QStringLiteral("in"), false, 1000);
        CsvRecord record;
        QVERIFY(reader.next(record));
        QCOMPARE(record.fields.size(), std::size_t(fields.size()));
        for (qsizetype k = 0; k < fields.size(); ++k)
            QCOMPARE(record.fields[std::size_t(k)].text, fields.at(k));
    }
};

QTEST_GUILESS_MAIN(TestCsv)
#include "test_csv.moc"
