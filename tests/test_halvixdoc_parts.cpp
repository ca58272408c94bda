// The pieces of halvix-doc on their own: UTF-8 with positions, the code page conversion, CSV, JSON,
// and the riddle list built from input.
#include <QTest>

#include "halvixdoc_csv.h"
#include "halvixdoc_input.h"
#include "halvixdoc_json.h"
#include "halvixdoc_text.h"
#include "riddlefile.h"
#include "riddlelist.h"

using namespace halvixdoc;

namespace {

// Every test source is named "in", which is why each expected message below starts with
// in:line:column.
LocatedText Located(const QByteArray& utf8, const QString& source = QStringLiteral("in")) {
    return DecodeUtf8(utf8, source);
}

// The message of the ToolError that `f` throws, or a text that fails every comparison below.
template <typename F>
QString RefusalOf(F&& f, int* status = nullptr) {
    // Only a ToolError is caught, so any other exception escapes and fails the test. The status is
    // written only when a refusal actually happens.
    try {
        f();
    } catch (const ToolError& e) {
        if (status) *status = e.exitStatus();
        return e.message();
    }
    return QStringLiteral("<no refusal>");
}

// What the window puts into its list for a riddle and a clue typed with CR LF line breaks.
RiddleEntry WindowEntry(const std::string& riddle, const std::string& clueWithCrLf) {
    RiddleEntry e;
    // Riddle and clue go through the same two transforms that a built list must match:
    // ScrambleRiddle for the caption and ToStoredClue for the first sub-item.
    e.caption = ScrambleRiddle(riddle);
    e.subItems.push_back(ToStoredClue(clueWithCrLf));
    return e;
}

InputRiddle Riddle(int row, const QByteArray& riddle, const QByteArray& clue) {
    InputRiddle r;
    r.row = row;
    // Each riddle claims to start at line row+1, column 1, as if a header line came first, so row
    // 2 is placed at 3:1. Its riddle and clue texts are decoded on their own, each starting at
    // 1:1.
    r.at = TextPos{row + 1, 1};
    r.riddle = Located(riddle);
    r.clue = Located(clue);
    return r;
}

}  // namespace

// Each slot named with a _data suffix fills a table whose rows QTest feeds, one by one, to the
// slot of the same name without the suffix.
class TestHalvixDocParts : public QObject {
    Q_OBJECT
private slots:
    // --- UTF-8 and positions -------------------------------------------------------------------

    void positionsFollowLinesAndCharacters_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("index");  // UTF-16 index of the character asked about
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::newRow("first") << QByteArray("abc") << 0 << 1 << 1;
        QTest::newRow("after LF") << QByteArray("ab\ncd") << 4 << 2 << 2;
        // In "ab\r\ncd", the CR sits at 1:3 and the LF at 1:4, so the pair counts as a single
        // break and c at index 4 is 2:1.
        QTest::newRow("after CR LF") << QByteArray("ab\r\ncd") << 4 << 2 << 1;
        QTest::newRow("LF of CR LF stays on its line") << QByteArray("ab\r\ncd") << 3 << 1 << 4;
        // A CR with no LF after it is a break by itself, so c at index 3 is 2:1.
        QTest::newRow("after lone CR") << QByteArray("ab\rcd") << 3 << 2 << 1;
        // Each two-byte letter is one UTF-16 unit and one column, so x at index 2 is column 3.
        QTest::newRow("two-byte characters are one column") << QByteArray("\xc3\xa9\xc3\x9fx") << 2 << 1 << 3;
        // The emoji takes two UTF-16 units but only one column, so x at index 2 is column 2.
        QTest::newRow("a surrogate pair is one column") << QByteArray("\xf0\x9f\x98\x80x") << 2 << 1 << 2;
        QTest::newRow("byte-order mark is no column") << QByteArray("\xef\xbb\xbfxy") << 1 << 1 << 2;
    }
    void positionsFollowLinesAndCharacters() {
        QFETCH(QByteArray, input);
        QFETCH(int, index);
        QFETCH(int, line);
        QFETCH(int, column);
        const LocatedText text = Located(input);
        // The text must equal Qt's own decoding with the byte-order mark removed, so the mark
        // leaves no trace in text or in positions.
        QCOMPARE(text.text, QString::fromUtf8(input).remove(QChar(0xFEFF)));
        QCOMPARE(text.at(index), (TextPos{line, column}));
    }

    void malformedUtf8IsRefusedWhereItStands_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("where");
        QTest::newRow("lone continuation byte") << QByteArray("ab\n c\x80") << QStringLiteral("in:2:3: ");
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QStringLiteral("in:1:1: ");
        QTest::newRow("overlong three bytes") << QByteArray("x\xe0\x80\xaf") << QStringLiteral("in:1:2: ");
        QTest::newRow("cut short at the end") << QByteArray("xy\xc3") << QStringLiteral("in:1:3: ");
        // A sequence broken off by an ASCII byte is reported where it began, column 1, not at the
        // x that broke it.
        QTest::newRow("cut short by an ASCII byte") << QByteArray("\xe2\x82x") << QStringLiteral("in:1:1: ");
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << QStringLiteral("in:1:1: ");
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << QStringLiteral("in:1:1: ");
        QTest::newRow("Latin-1 file") << QByteArray("caf\xe9") << QStringLiteral("in:1:4: ");
    }
    void malformedUtf8IsRefusedWhereItStands() {
        QFETCH(QByteArray, input);
        QFETCH(QString, where);
        int status = 0;
        const QString message = RefusalOf([&] { Located(input); }, &status);
        QCOMPARE(message, where + QStringLiteral("the input is not valid UTF-8"));
        // Malformed input is a usage error, so it exits with kExitUsage rather than some other
        // status.
        QCOMPARE(status, kExitUsage);
    }

    // --- Code page ------------------------------------------------------------------------------

    void westernTextConvertsToWindows1252() {
        const LocatedText text =
            Located("\xc3\xa9\xc3\x9f\xe2\x82\xac \xc3\x84 \xe2\x80\x9cq\xe2\x80\x9d");  // é ß € Ä “q”
        // The euro sign maps to 0x80 and the curly quotes to 0x93 and 0x94. These bytes set the
        // Windows-1252 table apart from Latin-1. The second argument only names the text in
        // refusals.
        QCOMPARE(ToCodePage(text, QStringLiteral("x")), std::string("\xe9\xdf\x80 \xc4 \x93q\x94"));
        // FromCodePage reverses the mapping, turning the three code page bytes back into é, ß and
        // €.
        QCOMPARE(FromCodePage("\xe9\xdf\x80"), QString::fromUtf8("\xc3\xa9\xc3\x9f\xe2\x82\xac"));
    }

    void characterOutsideTheCodePageIsRefusedWithLineAndColumn_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("snowman on line 2")
            << QByteArray("ab\ncd\xe2\x98\x83")
            << QStringLiteral(
                   "in:2:3: the clue holds \"\u2603\" (U+2603), which the document's code page cannot hold");
        // Each é counts as one column, so the emoji after two of them is reported at column 3.
        QTest::newRow("emoji after accented letters")
            << QByteArray("\xc3\xa9\xc3\xa9\xf0\x9f\x98\x80")
            << QString::fromUtf8(
                   "in:1:3: the clue holds \"\xf0\x9f\x98\x80\" (U+1F600), which the document's code page "
                   "cannot hold");
        QTest::newRow("Cyrillic")
            << QByteArray("x \xd0\x96")
            << QStringLiteral(
                   "in:1:3: the clue holds \"\u0416\" (U+0416), which the document's code page cannot hold");
        // The NUL at 1:2 comes before the snowman and gets its own wording. Only the first fault
        // in the text is reported.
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
        // The second argument becomes the subject of the message: "the clue holds ...".
        QCOMPARE(RefusalOf([&] { ToCodePage(Located(input), QStringLiteral("the clue")); }), expected);
    }

    void aSecretIsNotRepeatedInItsRefusal() {
        const QString message =
            RefusalOf([&] { ToCodePage(Located("pa\xe2\x98\x83s"), QStringLiteral("the password"), true); });
        QVERIFY2(message.startsWith(QStringLiteral("in:1:3: the password holds a character")),
                 qPrintable(message));
        QVERIFY(!message.contains(QChar(0x2603)));
        QVERIFY(!message.contains(QStringLiteral("2603")));
    }

    // --- CSV --------------------------------------------------------------------------------------

    void csvRecords_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QList<QStringList>>("records");
        using Records = QList<QStringList>;
        QTest::newRow("plain, LF") << QByteArray("a,b\nc,d\n") << Records{{"a", "b"}, {"c", "d"}};
        QTest::newRow("CR LF, no break at the end")
            << QByteArray("a,b\r\nc,d") << Records{{"a", "b"}, {"c", "d"}};
        // Doubled quotes collapse to one, and the line breaks inside quotes, CR LF and a bare LF
        // alike, are kept exactly as written.
        QTest::newRow("comma, quotes and line breaks in quotes")
            << QByteArray("r,\"x, \"\"y\"\"\r\nz\nw\"\r\n") << Records{{"r", "x, \"y\"\r\nz\nw"}};
        QTest::newRow("empty quoted and unquoted fields")
            << QByteArray("\"\",\n,x\n") << Records{{"", ""}, {"", "x"}};
        QTest::newRow("trailing comma is an empty field") << QByteArray("a,") << Records{{"a", ""}};
        // Lines with nothing on them, LF or CR LF alone, make no record. They are not read as
        // records with one empty field.
        QTest::newRow("empty lines are skipped")
            << QByteArray("\n\r\na,b\n\n\nc,d\n\n") << Records{{"a", "b"}, {"c", "d"}};
        // Four quotes form a quoted field holding a single doubled quote, which reads as one ".
        QTest::newRow("only a quote pair") << QByteArray("\"\"\"\"") << Records{{"\""}};
        QTest::newRow("accented text")
            << QByteArray("\xc3\xa9,\"\xe2\x82\xac\"") << Records{{"\u00e9", "\u20ac"}};
    }
    void csvRecords() {
        QFETCH(QByteArray, input);
        QFETCH(QList<QStringList>, records);
        // false means no header. With true, the first record still comes back as record 0 but is
        // called "the header" in refusals, and data records are numbered from row 1.
        const std::vector<CsvRecord> read = ReadCsv(Located(input), false);
        QList<QStringList> got;
        for (const CsvRecord& r : read) {
            QStringList fields;
            for (const LocatedText& f : r.fields) fields << f.text;
            got << fields;
        }
        QCOMPARE(got, records);
    }

    void csvFieldKeepsWhereEachCharacterStood() {
        const std::vector<CsvRecord> read = ReadCsv(Located("h,h\nab,\"x\"\"\ny\xe2\x98\x83\"\n"), true);
        QCOMPARE(read.size(), std::size_t(2));
        QCOMPARE(read[1].at, (TextPos{2, 1}));
        const LocatedText& clue = read[1].fields[1];
        QCOMPARE(clue.text, QStringLiteral("x\"\ny\u2603"));
        QCOMPARE(clue.at(0), (TextPos{2, 5}));  // x
        QCOMPARE(clue.at(1), (TextPos{2, 6}));  // the first quote of the pair
        QCOMPARE(clue.at(4), (TextPos{3, 2}));  // the snowman
    }

    void csvSyntaxErrorsNameLineColumnAndRow_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quote inside unquoted field")
            << QByteArray("riddle,clue\nabc,ok\nabd,x\"y\n")
            << QStringLiteral(
                   "in:3:6: row 2: a double quote inside a field needs the whole field in double quotes");
        // In "abc,\"ok\"x", the x right after the closing quote stands at column 9 and is what
        // gets reported.
        QTest::newRow("text after the closing quote")
            << QByteArray("riddle,clue\nabc,\"ok\"x\n")
            << QStringLiteral("in:2:9: row 1: a closing quote must be followed by a comma or a line break");
        // An unclosed quoted field is reported at its opening quote, 2:5, not at the end of the
        // input.
        QTest::newRow("quoted field never ends")
            << QByteArray("riddle,clue\nabc,\"one\ntwo\n")
            << QStringLiteral("in:2:5: row 1: the quoted field that starts here never ends");
        // A fault in the first record is named "the header" in place of a row number.
        QTest::newRow("fault in the header") << QByteArray("rid\"dle,clue\n")
                                             << QStringLiteral(
                                                    "in:1:4: the header: a double quote inside a field needs "
                                                    "the whole field in double quotes");
    }
    void csvSyntaxErrorsNameLineColumnAndRow() {
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        QCOMPARE(RefusalOf([&] { ReadCsv(Located(input), true); }), expected);
    }

    void csvWriterQuotesWhatNeedsIt_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("line");
        // Every record ends in CR LF. A field is quoted only when it holds a comma, a quote, an LF
        // or a CR.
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
        // and reads back as the same fields
        const std::vector<CsvRecord> back = ReadCsv(Located((line + line).toUtf8()), false);
        QCOMPARE(back.size(), std::size_t(2));
        QCOMPARE(back[1].fields.size(), std::size_t(fields.size()));
        for (qsizetype k = 0; k < fields.size(); ++k)
            QCOMPARE(back[1].fields[std::size_t(k)].text, fields.at(k));
    }

    // --- JSON -------------------------------------------------------------------------------------

    void jsonStringsResolveEscapesAndKeepPlaces() {
        const JsonNode root = ParseJson(Located("{\"k\": \"a\\n\\u00e9\\ud83d\\ude00\\\"\xe2\x82\xac\"}"));
        const JsonNode* k = root.member(QStringLiteral("k"));
        QVERIFY(k);
        QCOMPARE(k->kind, JsonNode::Kind::String);
        QCOMPARE(k->string.text, QString::fromUtf8("a\n\xc3\xa9\xf0\x9f\x98\x80\"\xe2\x82\xac"));
        QCOMPARE(k->string.at(1), (TextPos{1, 9}));   // \n
        QCOMPARE(k->string.at(2), (TextPos{1, 11}));  // \u00e9
        QCOMPARE(k->string.at(3), (TextPos{1, 17}));  // \ud83d\ude00
        QCOMPARE(k->string.at(4), (TextPos{1, 17}));
        QCOMPARE(k->string.at(6), (TextPos{1, 31}));  // €
    }

    void jsonValues() {
        const JsonNode root = ParseJson(Located(" [true, false, null, -12, 3.5e2, \"\", [], {}] "));
        QCOMPARE(root.kind, JsonNode::Kind::Array);
        QCOMPARE(root.items.size(), std::size_t(8));
        QCOMPARE(root.items[0].boolean, true);
        QCOMPARE(root.items[1].kind, JsonNode::Kind::Bool);
        QCOMPARE(root.items[1].boolean, false);
        QCOMPARE(root.items[2].kind, JsonNode::Kind::Null);
        // Numbers are kept as their source text, "-12" and "3.5e2", not converted to a value.
        QCOMPARE(root.items[3].number, QStringLiteral("-12"));
        QCOMPARE(root.items[4].number, QStringLiteral("3.5e2"));
        QCOMPARE(root.items[5].kind, JsonNode::Kind::String);
        QCOMPARE(root.items[6].kind, JsonNode::Kind::Array);
        QCOMPARE(root.items[7].kind, JsonNode::Kind::Object);
    }

    void jsonSyntaxErrorsNameLineAndColumn_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");
        // After a trailing comma a key is expected, so the refusal points at the closing brace on
        // 2:1.
        QTest::newRow("trailing comma")
            << QByteArray("{\"a\": 1,\n}") << QStringLiteral("in:2:1: expected a key in double quotes here");
        // In "{\"a\" 1}" the 1 stands at column 6, where the colon should be.
        QTest::newRow("missing colon")
            << QByteArray("{\"a\" 1}") << QStringLiteral("in:1:6: expected ':' here");
        // A duplicate key is reported at the second occurrence, 2:2, not at the first.
        QTest::newRow("duplicate key")
            << QByteArray("{\"a\": 1,\n \"a\": 2}")
            << QStringLiteral("in:2:2: the key \"a\" appears twice in this object");
        // An unclosed string is reported at its opening quote.
        QTest::newRow("unterminated string")
            << QByteArray("[\"abc") << QStringLiteral("in:1:2: the string that starts here never ends");
        // The raw LF is the fourth character: bracket, quote, a, then the line break.
        QTest::newRow("raw line break in a string") << QByteArray("[\"a\nb\"]")
                                                    << QStringLiteral(
                                                           "in:1:4: a control character inside a string must "
                                                           "be written as an escape (a line break as \\n)");
        QTest::newRow("unknown escape")
            << QByteArray("[\"a\\x\"]") << QStringLiteral("in:1:4: unknown escape \\x");
        QTest::newRow("short \\u") << QByteArray("[\"\\u12\"]")
                                   << QStringLiteral(
                                          "in:1:3: \\u must be followed by four hexadecimal digits");
        QTest::newRow("low surrogate alone")
            << QByteArray("[\"\\udc00\"]")
            << QStringLiteral("in:1:3: \\udc00 is half a surrogate pair without its first half");
        QTest::newRow("high surrogate alone")
            << QByteArray("[\"\\ud800x\"]")
            << QStringLiteral("in:1:3: \\ud800 is half a surrogate pair without its second half");
        // A leading zero is not refused by a rule of its own. The 0 is read as a complete number,
        // so the 1 at column 3 is where a separator was expected.
        QTest::newRow("leading zero")
            << QByteArray("[01]") << QStringLiteral("in:1:3: expected ',' or ']' here");
        // Only whitespace may follow the value. The x at column 4 is refused.
        QTest::newRow("text after the value")
            << QByteArray("{} x") << QStringLiteral("in:1:4: unexpected text after the JSON value");
        // "{\"a\":" is five characters long, so its end is column 6.
        QTest::newRow("ends early") << QByteArray("{\"a\":")
                                    << QStringLiteral("in:1:6: the JSON ends where a value should follow");
        QTest::newRow("empty input") << QByteArray("")
                                     << QStringLiteral("in:1:1: the JSON ends where a value should follow");
        // The refusal points at column 66, the sixty-sixth '[', rather than at the end of the 100
        // brackets.
        QTest::newRow("too deep") << QByteArray(100, '[')
                                  << QStringLiteral("in:1:66: the JSON nests deeper than 64 levels");
    }
    void jsonSyntaxErrorsNameLineAndColumn() {
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        QCOMPARE(RefusalOf([&] { ParseJson(Located(input)); }), expected);
    }

    void jsonQuotedReadsBackAsTheSameText() {
        // The text holds each character that needs escaping: quote, backslash, slash, the named
        // control characters, other control characters, DEL and non-ASCII letters.
        const QString text =
            QString::fromUtf8("q\"b\\s/\n\r\t\b\f\x01\x1f\x7f \xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
        const QString quoted = JsonQuoted(text);
        // The quoted form may hold no raw character below 0x20 and no DEL, so each of these must
        // come out as an escape.
        for (const QChar c : quoted)
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() != 0x7F, "raw control character in JSON");
        // The quoted string is parsed as a whole JSON document with a bare string as its root.
        const JsonNode back = ParseJson(Located(quoted.toUtf8()));
        QCOMPARE(back.string.text, text);
    }

    // --- The riddle list for create -----------------------------------------------------------------

    void listIsWhatTheWindowSaves() {
        InputDocument input;
        input.riddles.push_back(Riddle(1, "Sun7", "It shines\nby day"));
        input.riddles.push_back(Riddle(2, "abc",
                                       "r\xc3\xa9sum\xc3\xa9 \xe2\x82\xac\r\nStra\xc3\x9f"
                                       "e\rend"));
        // The five flags here are true, false, true, false, false, which the trailer below writes
        // as -1, 0, -1, 0, 0.
        const RuleFlags rules{true, false, true, false, false};
        const RiddleList list = BuildRiddleList(input, Located("J\xc3\xb6rg"), rules);

        // The expected list is built the way the window builds it. Its clues use CR LF breaks in
        // code page bytes, so the LF and the lone CR of the input must both come out as CR LF.
        RiddleList window{WindowEntry("Sun7", "It shines\r\nby day"),
                          WindowEntry("abc",
                                      "r\xe9sum\xe9 \x80\r\nStra\xdf"
                                      "e\r\nend")};
        // The trailer entry follows the riddles. Its settings carry the author, the rules and the
        // riddle count, 2.
        window.push_back(MakeTrailer(BuildAuthorSettings("J\xf6rg", rules, 2)));
        QCOMPARE(list, window);
        // In stored clue form each CR LF becomes "\r, \n", four bytes per line break.
        QCOMPARE(list[0].subItems[0], std::string("It shines\r, \nby day"));
        // The trailer text is the author followed by each rule, -1 for true and 0 for false, and
        // then the riddle count, all joined by CR.
        QCOMPARE(list.back().subItems[0], std::string("J\xf6rg\r-1\r0\r-1\r0\r0\r2"));
    }

    void imageIndexAndExtraSubItemsAreKept() {
        InputDocument input;
        InputRiddle r = Riddle(1, "abc", "clue");
        r.imageIndex = -7;
        r.extraSubItems = {Located("x\ry"), Located("")};
        input.riddles.push_back(r);
        const RiddleList list = BuildRiddleList(input, LocatedText{}, RuleFlags{});
        QCOMPARE(list[0].imageIndex, -7);
        // Extra sub-items are copied exactly: the CR in "x\ry" is not turned into a stored line
        // break, and the empty one is kept.
        QCOMPARE(list[0].subItems, (std::vector<std::string>{"clue", "x\ry", ""}));  // extras stored exactly
        // An empty author, all rules false and one riddle give "\r0\r0\r0\r0\r0\r1".
        QCOMPARE(list.back().subItems[0], std::string("\r0\r0\r0\r0\r0\r1"));
    }

    void refusalsNameTheRow_data() {
        QTest::addColumn<QByteArray>("riddle");
        QTest::addColumn<QByteArray>("clue");
        QTest::addColumn<QString>("expected");
        // The faulty riddle is the second; the row starts at line 3, column 1.
        QTest::newRow("empty riddle") << QByteArray("") << QByteArray("c")
                                      << QStringLiteral("in:3:1: row 2: Riddle or Clue cannot be empty");
        QTest::newRow("empty clue") << QByteArray("abc") << QByteArray("")
                                    << QStringLiteral("in:3:1: row 2: Riddle or Clue cannot be empty");
        QTest::newRow("blank in riddle")
            << QByteArray("ab cd") << QByteArray("c")
            << QStringLiteral(
                   "in:1:3: row 2: the riddle holds \" \" (U+0020); a riddle is made of the letters A to Z, "
                   "a to z and the digits 0 to 9 only");
        QTest::newRow("accented riddle")
            << QByteArray("caf\xc3\xa9") << QByteArray("c")
            << QStringLiteral(
                   "in:1:4: row 2: the riddle holds \"\u00e9\" (U+00E9); a riddle is made of the letters A "
                   "to Z, a to z and the digits 0 to 9 only");
        // Character faults point into the text itself, not at the row start. In "one\ntwo ☃" the
        // snowman is 2:5.
        QTest::newRow("clue outside the code page")
            << QByteArray("abc") << QByteArray("one\ntwo \xe2\x98\x83")
            << QStringLiteral(
                   "in:2:5: row 2: the clue holds \"\u2603\" (U+2603), which the document's code page cannot "
                   "hold");
    }
    void refusalsNameTheRow() {
        QFETCH(QByteArray, riddle);
        QFETCH(QByteArray, clue);
        QFETCH(QString, expected);
        InputDocument input;
        input.riddles.push_back(Riddle(1, "ok", "fine"));
        input.riddles.push_back(Riddle(2, riddle, clue));
        int status = 0;
        // The first riddle is valid, so the refusal must come from the second one and name row 2.
        QCOMPARE(RefusalOf([&] { BuildRiddleList(input, LocatedText{}, RuleFlags{}); }, &status), expected);
        QCOMPARE(status, kExitUsage);
    }

    void documentLimitsAreRefused() {
        // A clue of 16,384 line breaks takes 65,536 bytes in stored clue form, one past the limit,
        // though its UTF-8 form is only 16,384 bytes.
        InputDocument tooLongClue;
        tooLongClue.riddles.push_back(Riddle(1, "abc", QByteArray(16384, '\n')));
        QCOMPARE(RefusalOf([&] { BuildRiddleList(tooLongClue, LocatedText{}, RuleFlags{}); }),
                 QStringLiteral("in:1:1: row 1: the clue takes 65536 bytes in the document, more than the "
                                "65535 a text can hold"));
        InputDocument fits;
        // 16,383 line breaks at four bytes each, plus "abc", come to 65,532 + 3 = 65,535 bytes,
        // which is exactly the limit.
        fits.riddles.push_back(Riddle(1, "abc", QByteArray(16383, '\n') + "abc"));
        QCOMPARE(BuildRiddleList(fits, LocatedText{}, RuleFlags{})[0].subItems[0].size(), std::size_t(65535));

        InputDocument tooMany;
        // Every copy keeps the place 2:1 from Riddle(1, ...). Only the row numbers are rewritten,
        // so the refusal names row 65535 at in:2:1.
        tooMany.riddles.assign(kMaxRiddles + 1, Riddle(1, "a", "b"));
        for (std::size_t i = 0; i < tooMany.riddles.size(); ++i) tooMany.riddles[i].row = int(i + 1);
        QCOMPARE(RefusalOf([&] { BuildRiddleList(tooMany, LocatedText{}, RuleFlags{}); }),
                 QStringLiteral("in:2:1: row 65535: a document holds at most 65534 riddles"));
        tooMany.riddles.pop_back();
        // At the largest accepted count, the list holds one entry more than there are riddles: the
        // trailer.
        QCOMPARE(BuildRiddleList(tooMany, LocatedText{}, RuleFlags{}).size(), kMaxRiddles + 1);
    }

    void authorNameRefusals_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("expected");
        // The break is refused at its own place, 1:4, right after "Ann".
        QTest::newRow("line break") << QByteArray("Ann\nLee")
                                    << QStringLiteral(
                                           "in:1:4: the author name holds a line break; it is a single line");
        QTest::newRow("CR") << QByteArray("Ann\rLee")
                            << QStringLiteral(
                                   "in:1:4: the author name holds a line break; it is a single line");
        QTest::newRow("outside the code page") << QByteArray("Bob \xe2\x98\x83")
                                               << QStringLiteral(
                                                      "in:1:5: the author name holds \"\u2603\" (U+2603), "
                                                      "which the document's code page cannot hold");
        // The settings add twelve bytes to the name, six CRs, five rule digits and the count
        // digit, so 65,535 + 12 = 65,547.
        QTest::newRow("too long") << QByteArray(65535, 'a')
                                  << QStringLiteral(
                                         "in:1:1: the author settings with this name takes 65547 bytes in "
                                         "the document, more than the 65535 a text can hold");
    }
    void authorNameRefusals() {
        QFETCH(QByteArray, name);
        QFETCH(QString, expected);
        InputDocument input;
        input.riddles.push_back(Riddle(1, "abc", "c"));
        QCOMPARE(RefusalOf([&] { BuildRiddleList(input, Located(name), RuleFlags{}); }), expected);
    }

    void anEmptyInputIsRefusedWithTheWindowsText() {
        // With no riddles at all, the refusal has no position prefix and uses the window's own
        // wording.
        QCOMPARE(RefusalOf([&] { BuildRiddleList(InputDocument{}, LocatedText{}, RuleFlags{}); }),
                 QStringLiteral("Please add at least one riddle to continue saving"));
    }

    void ruleDigits_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("flags");  // as digits again
        // Only strings of exactly five characters, each 0 or 1, are accepted. Any other string
        // gives nullopt.
        QTest::newRow("10100") << "10100" << true << "10100";
        QTest::newRow("all") << "11111" << true << "11111";
        QTest::newRow("none") << "00000" << true << "00000";
        QTest::newRow("short") << "1010" << false << "";
        QTest::newRow("long") << "101000" << false << "";
        QTest::newRow("other digit") << "10200" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void ruleDigits() {
        QFETCH(QString, digits);
        QFETCH(bool, valid);
        QFETCH(QString, flags);
        const std::optional<RuleFlags> rules = ParseRuleDigits(digits);
        QCOMPARE(rules.has_value(), valid);
        if (!rules) return;
        QString back;
        // RuleFlags can be iterated as bools, so the flags are turned back into digits to compare.
        for (const bool f : *rules) back += f ? u'1' : u'0';
        QCOMPARE(back, flags);
    }

    // --- Input files ------------------------------------------------------------------------------

    void jsonInputShape() {
        // riddleCount is accepted as a known key. Its 99 is not compared with the two riddles in
        // this test.
        const InputDocument doc = ReadInputJson(Located(
            "{\"author\": \"Ann\", \"rules\": [true, false, false, false, true], \"riddleCount\": 99,\n"
            " \"riddles\": [{\"riddle\": \"abc\", \"clue\": \"x\\ny\", \"imageIndex\": 3, \"extraSubItems\": "
            "[\"e\"]},\n"
            "              {\"riddle\": \"Q1\", \"clue\": null}]}"));
        QVERIFY(doc.author);
        QCOMPARE(doc.author->text, QStringLiteral("Ann"));
        QCOMPARE(*doc.rules, (RuleFlags{true, false, false, false, true}));
        QCOMPARE(doc.riddles.size(), std::size_t(2));
        QCOMPARE(doc.riddles[0].clue->text, QStringLiteral("x\ny"));
        QCOMPARE(doc.riddles[0].imageIndex, 3);
        QCOMPARE(doc.riddles[0].extraSubItems.size(), std::size_t(1));
        // Riddles are numbered from 1 by their place in the array.
        QCOMPARE(doc.riddles[1].row, 2);
        QCOMPARE(doc.riddles[1].at, (TextPos{3, 15}));
        // A null clue leaves the clue absent rather than causing a refusal while reading.
        QVERIFY(!doc.riddles[1].clue);
    }

    void jsonInputRefusals_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not an object")
            << QByteArray("[]") << QStringLiteral("in:1:1: the document must be an object, not an array");
        QTest::newRow("no riddles") << QByteArray("{\"author\": \"a\"}")
                                    << QStringLiteral("in:1:1: the key \"riddles\" is missing");
        // A key is placed at the first character inside its quotes: the a of "autor" stands at
        // column 18.
        QTest::newRow("misspelt key")
            << QByteArray("{\"riddles\": [], \"autor\": \"a\"}")
            << QStringLiteral(
                   "in:1:18: unknown key \"autor\" (known keys: author, rules, riddleCount, riddles)");
        QTest::newRow("misspelt riddle key") << QByteArray(
                                                    "{\"riddles\": [{\"riddle\": \"a\", \"clue\": \"b\"},\n "
                                                    "{\"riddle\": \"a\", \"Clue\": \"b\"}]}")
                                             << QStringLiteral(
                                                    "in:2:19: row 2: unknown key \"Clue\" (known keys: "
                                                    "riddle, clue, imageIndex, extraSubItems)");
        // A wrong rule count is reported at the array's opening bracket, and a wrongly typed rule
        // at that element, the 1 at column 27.
        QTest::newRow("four rules") << QByteArray("{\"riddles\": [], \"rules\": [true, true, true, true]}")
                                    << QStringLiteral(
                                           "in:1:26: \"rules\" must hold five booleans, not 4 values");
        QTest::newRow("rule as number")
            << QByteArray("{\"riddles\": [], \"rules\": [1, 0, 0, 0, 0]}")
            << QStringLiteral("in:1:27: each rule must be a boolean, not a number");
        QTest::newRow("riddle as number")
            << QByteArray("{\"riddles\": [{\"riddle\": 12, \"clue\": \"b\"}]}")
            << QStringLiteral("in:1:25: row 1: \"riddle\" must be a string, not a number");
        QTest::newRow("fractional image index")
            << QByteArray("{\"riddles\": [{\"riddle\": \"a\", \"clue\": \"b\", \"imageIndex\": 1.5}]}")
            << QStringLiteral(
                   "in:1:57: row 1: \"imageIndex\" must be a whole number from -2147483648 to 2147483647");
        QTest::newRow("image index too large")
            << QByteArray("{\"riddles\": [{\"riddle\": \"a\", \"clue\": \"b\", \"imageIndex\": 2147483648}]}")
            << QStringLiteral(
                   "in:1:57: row 1: \"imageIndex\" must be a whole number from -2147483648 to 2147483647");
    }
    void jsonInputRefusals() {
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        QCOMPARE(RefusalOf([&] { ReadInputJson(Located(input)); }), expected);
    }

    void csvInput() {
        const InputDocument doc =
            ReadInputCsv(Located("Riddle,CLUE\r\nabc,\"two\r\nlines, \"\"quoted\"\"\"\r\n\r\nxyz,z\r\n"));
        QCOMPARE(doc.riddles.size(), std::size_t(2));
        QCOMPARE(doc.riddles[0].clue->text, QStringLiteral("two\r\nlines, \"quoted\""));
        QCOMPARE(doc.riddles[1].row, 2);
        QCOMPARE(doc.riddles[1].at, (TextPos{5, 1}));
        // A CSV input has no place for author or rules, so both stay absent.
        QVERIFY(!doc.author);
        QVERIFY(!doc.rules);
    }

    void csvInputRefusals_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty")
            << QByteArray("")
            << QStringLiteral("in:1:1: the CSV is empty; its first line must be the header riddle,clue");
        QTest::newRow("no header") << QByteArray("abc,x\n")
                                   << QStringLiteral("in:1:1: the first line must be the header riddle,clue");
        QTest::newRow("semicolons") << QByteArray("riddle;clue\n")
                                    << QStringLiteral(
                                           "in:1:1: the first line must be the header riddle,clue");
        QTest::newRow("three fields")
            << QByteArray("riddle,clue\nabc,x\n\nabd,x,y\n")
            << QStringLiteral("in:4:1: row 2: expected 2 fields (riddle,clue), found 3");
        QTest::newRow("one field") << QByteArray("riddle,clue\nabc\n")
                                   << QStringLiteral(
                                          "in:2:1: row 1: expected 2 fields (riddle,clue), found 1");
    }
    void csvInputRefusals() {
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        QCOMPARE(RefusalOf([&] { ReadInputCsv(Located(input)); }), expected);
    }
};

// Only a core application is created, since none of these tests opens a window.
QTEST_GUILESS_MAIN(TestHalvixDocParts)
#include "test_halvixdoc_parts.moc"
