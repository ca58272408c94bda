// SPDX-License-Identifier: GPL-3.0-or-later
// halvix-doc as a user runs it: documents made and shown, byte for byte as the window saves and reads
// them, and the help.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "halvixdocrun.h"

// Each test writes its inputs into the temporary folder from ToolFolder, runs the built tool
// through RunTool and compares what it printed or the bytes it saved. Rows of one test reuse the
// same file names, so each later row overwrites the earlier one's files, and "--force" lets create
// replace the document an earlier row left behind.
class TestHalvixDoc : public QObject, protected ToolFolder {
    Q_OBJECT

private slots:
    // Every path() and writeFile() goes into this folder, so a folder that could not be made would
    // make each later failure misleading; it is checked first.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Each row gives the riddles fed to create, the riddles show is expected to print back, the
    // author and the five rule flags, in the order the "rules" array holds them.
    void roundTripOverJson_data() {
        QTest::addColumn<QJsonArray>("riddles");
        QTest::addColumn<QJsonArray>("shown");  // the riddles as show prints them back
        QTest::addColumn<QString>("author");
        QTest::addColumn<QJsonArray>("rules");
        // Five false flags, one for each rule; the settings text always carries five, as the five
        // "Rules:" lines of the text output show.
        const QJsonArray none{false, false, false, false, false};
        const QJsonArray accented{
            JsonRiddle("Cafe1", QString::fromUtf8("Kaffee mit Milch\nim Caf\xc3\xa9 an der Stra\xc3\x9f"
                                                  "e\nf\xc3\xbcr 3 \xe2\x82\xac")),
            JsonRiddle("Zeta", QString::fromUtf8("\xc2\xbfQu\xc3\xa9? \xe2\x80\x9e"
                                                 "Anf\xc3\xbchrung\xe2\x80\x9c \xe2\x80\x93 \xc5\x92uvre"))};
        // Nothing here is changed on the way, so the input array doubles as the expected output.
        QTest::newRow("multi-line Western accented")
            << accented << accented << QString::fromUtf8("J\xc3\xb6rg Gro\xc3\x9f")
            << QJsonArray{true, false, true, false, false};
        const QJsonArray marks{JsonRiddle("Q", "say \"hi\", then\ttab \\ slash"),
                               JsonRiddle("R2", "line\n\nafter an empty line\n")};
        QTest::newRow("quotes, commas, empty lines") << marks << marks << QString() << none;
        // Line ends are normalised: "\r\n" and a lone "\r" both come back from show as "\n", so
        // "one\r\ntwo\rthree" becomes "one\ntwo\nthree".
        QTest::newRow("CR LF and CR in the input come back as LF")
            << QJsonArray{JsonRiddle("abc", "one\r\ntwo\rthree")}
            << QJsonArray{JsonRiddle("abc", "one\ntwo\nthree")} << QStringLiteral("Ann")
            << QJsonArray{true, true, true, true, true};
        // A clue that is only "\n" must come back as "\n", neither dropped nor turned into an
        // empty clue.
        QTest::newRow("a clue of only a line break")
            << QJsonArray{JsonRiddle("x", "\n")} << QJsonArray{JsonRiddle("x", "\n")} << QString() << none;
    }
    // Creates a document from JSON with a password file, then shows it as JSON and checks the
    // author, the rules, the riddle count from the settings and each riddle field by field.
    void roundTripOverJson() {
        QFETCH(QJsonArray, riddles);
        QFETCH(QJsonArray, shown);
        QFETCH(QString, author);
        QFETCH(QJsonArray, rules);
        const QJsonObject input{{"author", author}, {"rules", rules}, {"riddles", riddles}};
        const QString from = writeFile(QStringLiteral("rt.json"), QJsonDocument(input).toJson());
        const QString doc = path(QStringLiteral("rt-json.rdz"));
        // A password with a non-ASCII letter and a space; passwordFile names the file from the
        // password's hex and ends it with a line break, which the tool has to strip.
        const QString pw = passwordFile("p\xc3\xa4ss w0rd");
        const Result created = RunTool({"create", doc, "--from", from, "--password-file", pw, "--force"});
        QCOMPARE(created.status, 0);
        // A successful create must print nothing on standard error.
        QVERIFY2(created.err.isEmpty(), created.err.constData());

        const Result show = RunTool({"show", doc, "--password-file", pw, "--format", "json"});
        QCOMPARE(show.status, 0);
        QJsonParseError error;
        const QJsonObject back = QJsonDocument::fromJson(show.out, &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QCOMPARE(back.value("author").toString(), author);
        QCOMPARE(back.value("rules").toArray(), rules);
        // toInt(-1) makes a missing "riddleCount" fail the comparison instead of reading as 0.
        QCOMPARE(back.value("riddleCount").toInt(-1), riddles.size());
        const QJsonArray got = back.value("riddles").toArray();
        QCOMPARE(got.size(), shown.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            const QJsonObject r = got.at(i).toObject();
            QCOMPARE(r.value("riddle").toString(), shown.at(i).toObject().value("riddle").toString());
            QCOMPARE(r.value("clue").toString(), shown.at(i).toObject().value("clue").toString());
            // Riddles made from plain input get image index 0 and no sub-items beyond the clue.
            QCOMPARE(r.value("imageIndex").toInt(-1), 0);
            QCOMPARE(r.value("extraSubItems").toArray(), QJsonArray());
        }
    }

    // Each row pairs the CSV fed to create with the exact bytes show prints: a lowercase header,
    // CR LF after every record (a final one added when missing), and LF for a line break inside a
    // quoted clue, even one that was CR LF in the input.
    void roundTripOverCsv_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("quotes, commas and line breaks inside a clue")
            << Utf8(
                   "riddle,clue\nabc,\"He said \"\"no, never\"\"\nand left, \"\"quietly\"\".\"\nxyz9,plain "
                   "clue\n")
            << Utf8(
                   "riddle,clue\r\nabc,\"He said \"\"no, never\"\"\nand left, "
                   "\"\"quietly\"\".\"\r\nxyz9,plain clue\r\n");
        QTest::newRow("accented, CR LF file without a final break")
            << Utf8(
                   "riddle,clue\r\nMotor,\"Stra\xc3\x9f"
                   "e\r\nf\xc3\xbcr \xe2\x82\xac und Caf\xc3\xa9\"\r\nB,\xc3\xa9t\xc3\xa9")
            << Utf8(
                   "riddle,clue\r\nMotor,\"Stra\xc3\x9f"
                   "e\nf\xc3\xbcr \xe2\x82\xac und Caf\xc3\xa9\"\r\nB,\xc3\xa9t\xc3\xa9\r\n");
        // The UTF-8 byte-order mark is dropped and the header is matched regardless of case.
        QTest::newRow("byte-order mark and header in capitals")
            << Utf8("\xef\xbb\xbfRIDDLE,Clue\nq1,a\n") << Utf8("riddle,clue\r\nq1,a\r\n");
    }
    // Besides checking show's CSV byte for byte, feeds that output back to create; comparing the
    // two documents relies on create writing the same bytes for the same riddles and password.
    void roundTripOverCsv() {
        QFETCH(QByteArray, csv);
        QFETCH(QByteArray, shown);
        const QString from = writeFile(QStringLiteral("rt.csv"), csv);
        const QString doc = path(QStringLiteral("rt-csv.rdz"));
        const QString pw = passwordFile("csv");
        const Result created = RunTool({"create", doc, "--from", from, "--password-file", pw, "--force"});
        QCOMPARE(created.status, 0);
        const Result show = RunTool({"show", doc, "--password-file", pw, "--format", "csv"});
        QCOMPARE(show.status, 0);
        QCOMPARE(show.out, shown);
        // and what show printed creates the same document again
        const QString again = writeFile(QStringLiteral("again.csv"), show.out);
        // A second name, so both documents are on disk to be compared.
        const QString doc2 = path(QStringLiteral("rt-csv2.rdz"));
        QCOMPARE(RunTool({"create", doc2, "--from", again, "--password-file", pw, "--force"}).status, 0);
        QCOMPARE(ReadBytes(doc2), ReadBytes(doc));
    }

    // --- The window's bytes ----------------------------------------------------------------------

    // Assembled by hand, independent of the writer: one riddle "abc" (display-scrambled "def") with
    // the clue "x" LF "y", stored as x CR ", " LF y; no password, so every text is stored plain.
    void createWritesTheDocumentByteForByte() {
        // The quoted clue holds a single LF between x and y, the case the stored CR ", " LF form
        // comes from.
        const QString from = writeFile(QStringLiteral("one.csv"), "riddle,clue\nabc,\"x\ny\"\n");
        const QString doc = path(QStringLiteral("one.rdz"));
        const Result r = RunTool(
            {"create", doc, "--from", from, "--no-password", "--author", "A", "--rules", "10100", "--force"});
        QCOMPARE(r.status, 0);
        // The settings text: the author, then the five rules from "10100" as -1 for set and 0 for
        // clear (-1, 0, -1, 0, 0), then the riddle count 1, all separated by CR.
        const std::string settings = "A\r-1\r0\r-1\r0\r0\r1";
        // Le16 writes low byte first, so Le16(6) is "\x06\x00"; it counts the six bytes x, CR,
        // comma, space, LF, y. Le16(2) counts the two entries, the riddle and the trailer whose
        // caption is the 12-byte "VORNEKRIDDLE".
        const std::string expected = std::string("VORNEKRIDDLE") + Le16(2) + Le16(1) + std::string(4, '\0') +
                                     Le16(3) + "def" + Le16(6) + "x\r, \ny" + Le16(1) + std::string(4, '\0') +
                                     Le16(12) + "VORNEKRIDDLE" + Le16(settings.size()) + settings;
        QCOMPARE(ReadBytes(doc), expected);
    }

    // The same password in two forms: UTF-8 bytes in the file, single bytes in the window, so "ß"
    // is C3 9F in the file and DF for the window.
    void createMatchesTheWindowsSave_data() {
        QTest::addColumn<QByteArray>("password");         // UTF-8, as in the password file
        QTest::addColumn<std::string>("windowPassword");  // as the window holds it
        QTest::newRow("no password") << QByteArray() << std::string();
        QTest::newRow("letters") << QByteArray("lumtor") << std::string("lumtor");
        QTest::newRow("mixed with accents")
            << Utf8("Pa\xc3\x9fwort \xc3\xa9t\xc3\xa9!") << std::string("Pa\xdfwort \xe9t\xe9!");
    }
    // The tool's create from JSON must equal byte for byte what SaveRiddleList writes for the same
    // riddles, author and rules; the repeated "Sun" checks that duplicates are kept, not merged.
    void createMatchesTheWindowsSave() {
        QFETCH(QByteArray, password);
        QFETCH(std::string, windowPassword);
        const QJsonObject input{
            {"author", QString::fromUtf8("Ren\xc3\xa9 M\xc3\xbcller")},
            {"rules", QJsonArray{false, true, false, true, true}},
            {"riddles",
             QJsonArray{JsonRiddle("Sun", "It shines\nby day"),
                        JsonRiddle("Moon7", QString::fromUtf8("\xe2\x82\xac 5 \xe2\x80\x93 gro\xc3\x9f")),
                        JsonRiddle("Sun", "It shines\nby day")}}};
        const QString from = writeFile(QStringLiteral("window.json"), QJsonDocument(input).toJson());
        const QString doc = path(QStringLiteral("tool.rdz"));
        // An empty password is given as "--no-password" rather than an empty password file.
        const QStringList howPassword = password.isEmpty()
                                            ? QStringList{"--no-password"}
                                            : QStringList{"--password-file", passwordFile(password)};
        const Result r = RunTool(QStringList{"create", doc, "--from", from, "--force"} + howPassword);
        QCOMPARE(r.status, 0);

        // The window's form of the JSON input: LF in a clue becomes CR LF, and UTF-8 text becomes
        // single bytes, "€" as 0x80 and "–" as 0x96.
        const RiddleList window = WindowList(
            {AddedRiddle("Sun", "It shines\r\nby day"), AddedRiddle("Moon7", "\x80 5 \x96 gro\xdf"),
             AddedRiddle("Sun", "It shines\r\nby day")},
            "Ren\xe9 M\xfcller", {false, true, false, true, true});
        const QString windowDoc = path(QStringLiteral("window.rdz"));
        SaveRiddleList(window, windowDoc, windowPassword);
        QCOMPARE(ReadBytes(doc), ReadBytes(windowDoc));
    }

    // The reverse direction: a document saved by SaveRiddleList with the password "geheim" must be
    // read by show, its single bytes turned into UTF-8 and its CR LF into LF.
    void theToolReadsWhatTheWindowWrote() {
        const RiddleList window =
            WindowList({AddedRiddle("Ab12", "Erste Zeile\r\nzweite \"Zeile\", mit Komma\r\n\xe9\xdf\x80"),
                        AddedRiddle("z", "kurz")},
                       "Fran\xe7oise", {true, true, false, false, true});
        const QString doc = path(QStringLiteral("from-window.rdz"));
        SaveRiddleList(window, doc, "geheim");
        const QString pw = passwordFile("geheim");

        const Result json = RunTool({"show", doc, "--password-file", pw, "--format", "json"});
        QCOMPARE(json.status, 0);
        const QJsonObject o = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(o.value("author").toString(), QString::fromUtf8("Fran\xc3\xa7oise"));
        QCOMPARE(o.value("rules").toArray(), (QJsonArray{true, true, false, false, true}));
        QCOMPARE(o.value("riddleCount").toInt(), 2);
        const QJsonArray riddles = o.value("riddles").toArray();
        QCOMPARE(riddles.size(), 2);
        QCOMPARE(riddles[0].toObject().value("riddle").toString(), QStringLiteral("Ab12"));
        QCOMPARE(riddles[0].toObject().value("clue").toString(),
                 QString::fromUtf8("Erste Zeile\nzweite \"Zeile\", mit Komma\n\xc3\xa9\xc3\x9f\xe2\x82\xac"));
        QCOMPARE(riddles[1].toObject().value("riddle").toString(), QStringLiteral("z"));

        // Without --format the output is text: the author, one [x] or [ ] line for each rule, both
        // counts, then the riddles numbered from 1, each after a blank line with its clue lines
        // indented by three spaces.
        const Result text = RunTool({"show", doc, "--password-file", pw});
        QCOMPARE(text.status, 0);
        QCOMPARE(
            QString::fromUtf8(text.out),
            QString::fromUtf8(
                "Author: Fran\xc3\xa7oise\n"
                "Rules:\n"
                "  [x] Allow loader, to peek the riddle\n"
                "  [x] Allow loader, to choose depend clue\n"
                "  [ ] Allow Fifty-fifty helper\n"
                "  [ ] Allow One Letter helper\n"
                "  [x] Allow 1 UP helper\n"
                "Riddle count in the settings: 2\n"
                "Riddles: 2\n"
                "\n1. Ab12\n   Erste Zeile\n   zweite \"Zeile\", mit Komma\n   \xc3\xa9\xc3\x9f\xe2\x82\xac\n"
                "\n2. z\n   kurz\n"));
    }

    // Entries only a foreign file can bring (another image index, more sub-items) and a settings text
    // without the count survive show and create: the window would save them back unchanged.
    void foreignEntriesSurviveShowAndCreate() {
        // The third argument sets the image index, here -7, a value create never gives a riddle of
        // its own.
        RiddleEntry odd = AddedRiddle("abc", "c1", -7);
        odd.subItems.push_back("extra\rwith CR");
        odd.subItems.push_back("");
        RiddleList list{odd, AddedRiddle("d", "e", 3)};
        list.push_back(MakeTrailer(BuildAuthorSettings("Al", {true, false, false, false, false}, 2)));
        const QString doc = path(QStringLiteral("foreign.rdz"));
        SaveRiddleList(list, doc, "k");
        const QString pw = passwordFile("k");

        const Result json = RunTool({"show", doc, "--password-file", pw, "--format", "json"});
        QCOMPARE(json.status, 0);
        const QJsonObject first =
            QJsonDocument::fromJson(json.out).object().value("riddles").toArray().at(0).toObject();
        QCOMPARE(first.value("imageIndex").toInt(), -7);
        QCOMPARE(first.value("extraSubItems").toArray(), (QJsonArray{"extra\rwith CR", ""}));

        // show's JSON output goes to create unchanged, with the same password file; the new name
        // needs no --force.
        const QString from = writeFile(QStringLiteral("foreign.json"), json.out);
        const QString again = path(QStringLiteral("foreign-again.rdz"));
        QCOMPARE(RunTool({"create", again, "--from", from, "--password-file", pw}).status, 0);
        QCOMPARE(ReadBytes(again), ReadBytes(doc));
    }

    // An entry with a caption and no sub-items at all: show must print its clue as JSON null, not
    // as an empty string.
    void entryWithoutClueShowsNull() {
        RiddleEntry bare;
        // The caption is stored scrambled; show unscrambles it back to "bare".
        bare.caption = ScrambleRiddle("bare");
        RiddleList list{bare};
        list.push_back(MakeTrailer(BuildAuthorSettings("", {}, 1)));
        const QString doc = path(QStringLiteral("bare.rdz"));
        // Saved with an empty password and opened with an empty password file, which the tool has
        // to read as that same empty password.
        SaveRiddleList(list, doc, "");
        const Result json =
            RunTool({"show", doc, "--password-file", writeFile("empty.txt", ""), "--format", "json"});
        QCOMPARE(json.status, 0);
        const QJsonObject r =
            QJsonDocument::fromJson(json.out).object().value("riddles").toArray().at(0).toObject();
        QCOMPARE(r.value("riddle").toString(), QStringLiteral("bare"));
        QVERIFY(r.value("clue").isNull());
    }

    // --- Help and version ---------------------------------------------------------------------------

    void help_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("first");
        // Each row gives the arguments and the text standard output must start with.
        QTest::newRow("program") << QStringList{"--help"} << "Usage: halvix-doc COMMAND [OPTIONS]\n";
        QTest::newRow("program, -h") << QStringList{"-h"} << "Usage: halvix-doc COMMAND [OPTIONS]\n";
        QTest::newRow("show")
            << QStringList{"show", "--help"}
            << "Usage: halvix-doc show FILE [--password-file PATH] [--format text|json|csv]\n";
        QTest::newRow("check") << QStringList{"check", "-h"}
                               << "Usage: halvix-doc check FILE [--password-file PATH]\n";
        // "--help" anywhere wins over an unknown option and a missing "--from": the tool still
        // prints create's usage and exits 0.
        QTest::newRow("create") << QStringList{"create", "x.rdz", "--bogus", "--help"}
                                << "Usage: halvix-doc create FILE --from INPUT";
        // "help create" prints the same usage as "create --help".
        QTest::newRow("help create") << QStringList{"help", "create"}
                                     << "Usage: halvix-doc create FILE --from INPUT";
    }
    // Help goes to standard output with exit status 0 and nothing on standard error.
    void help() {
        QFETCH(QStringList, args);
        QFETCH(QString, first);
        const Result r = RunTool(args);
        QCOMPARE(r.status, 0);
        QVERIFY2(QString::fromUtf8(r.out).startsWith(first), r.out.constData());
        QVERIFY(r.err.isEmpty());
    }

    // The whole output must be one line, the program name and a three-part version number.
    void version() {
        const Result r = RunTool({"--version"});
        QCOMPARE(r.status, 0);
        QVERIFY2(QRegularExpression("^halvix-doc \\d+\\.\\d+\\.\\d+\n$")
                     .match(QString::fromUtf8(r.out))
                     .hasMatch(),
                 r.out.constData());
    }
};

// Runs the tests with a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestHalvixDoc)
#include "test_halvixdoc.moc"
