// SPDX-License-Identifier: GPL-3.0-or-later
// Riddles in bulk through the window: import and export.
#include "documentstest.h"

// Exercises the main window's bulk riddle exchange: importing CSV or JSON files into the riddle
// list, exporting the list as CSV, JSON or a PDF answer sheet, and dropping files onto the window.
// Each test drives the window through the fixture f and queues answers for file dialogs and
// message boxes through d(). It then checks the boxes shown, the list's rows and the bytes on
// disk. Two tests run the halvix-doc tool at HALVIXDOC_PATH on the same inputs and require
// identical output, so the window and the tool must stay byte-for-byte alike. Each _data method
// declares columns and rows that its test fetches in the same order.
class TestDocumentsExchange : public DocumentsTest {
    Q_OBJECT

private slots:
    // --- Riddles in bulk: import and export -------------------------------------------------------

    QString writeText(const QString& name, const QByteArray& bytes) {
        // The file is placed under path(name). A failed open or a short write stops the whole run
        // with qFatal, because write returns the number of bytes written and any count other than
        // the full size counts as failure.
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
        // The full path is returned, so callers can queue it as a dialog answer or pass it
        // straight to importRiddlesFrom.
        return path(name);
    }

    // Imported riddles follow those listed, each the entry Add makes of it; the document is changed.
    void importAppendsWhatAddWouldMake_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // The first clue is quoted and spans a newline, and the second holds multi-byte UTF-8
        // text. Both rows must decode to the same entries as the JSON row.
        QTest::newRow("CSV")
            << "week.csv"
            << QByteArray("riddle,clue\nSun,\"It shines\nby day\"\nCafe7,caf\xc3\xa9 \xe2\x82\xac\n");
        QTest::newRow("JSON")
            << "week.json"
            << QByteArray(
                   "{\"author\": \"ignored\", \"riddles\": [{\"riddle\": \"Sun\", \"clue\": \"It shines\\nby "
                   "day\"}, {\"riddle\": \"Cafe7\", \"clue\": \"caf\\u00e9 \xe2\x82\xac\"}]}");
    }
    void importAppendsWhatAddWouldMake() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        MainWindow& w = f->w();
        f->startNewDocument();
        addRiddles(1);
        // Saving before the import lets the two checks after it show that the import itself left
        // the document unsaved and modified.
        f->saveToScratch();
        d().openAnswers.push_back(writeText(name, content));
        QTest::keyClick(ui(w).riddleTable, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(d().fileDialogs.size(), 1);
        QCOMPARE(d().fileDialogs[0].title, QStringLiteral("Import Riddles"));
        QVERIFY(d().boxes.isEmpty());
        // One riddle was listed before and two are imported, giving 3 rows. The imported riddles
        // take rows 1 and 2 in file order.
        QCOMPARE(w.riddleModel()->rowCount(), 3);
        // MakeRiddleEntry yields a variant. std::get throws bad_variant_access if it holds
        // anything but a RiddleEntry, which fails the test.
        QCOMPARE(w.riddleModel()->entry(1),
                 std::get<RiddleEntry>(MakeRiddleEntry("Sun", "It shines\nby day")));
        QCOMPARE(w.riddleModel()->entry(2), std::get<RiddleEntry>(MakeRiddleEntry(
                                                "Cafe7", QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac"))));
        QVERIFY(!w.document().isSaved());
        QVERIFY(w.document().isModified());
        QCOMPARE(ui(w).authorNameEdit->text(), QString());  // riddles only: the author box is the window's
    }

    // All or nothing: any refused row and nothing is added; one box names the rows and reasons.
    void importRefusesRowsAndAddsNothing() {
        MainWindow& w = f->w();
        f->startNewDocument();
        addRiddles(1);
        // There are 30 data rows after the header. Rows 10, 20 and 30 are "ok,fine". The other 27
        // have a space in the riddle, which gives the expected "27 of the 30 rows".
        QByteArray csv("riddle,clue\n");
        for (int i = 1; i <= 30; ++i)
            csv += i % 10 == 0 ? QByteArray("ok,fine\n") : "bad " + QByteArray::number(i) + ",x\n";
        d().openAnswers.push_back(writeText("bad.csv", csv));
        click(ui(w).newButton);  // (no effect on import: only to show the list stays as it is)
        // Clearing here makes the box count below count only what the import shows.
        d().boxes.clear();
        d().boxAnswers.clear();
        w.importRiddles();
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Import Error"));
        const QStringList lines = d().boxes[0].text.split(u'\n');
        QCOMPARE(lines.first(),
                 QStringLiteral("27 of the 30 rows of bad.csv cannot be imported, so nothing was imported:"));
        QCOMPARE(lines.at(2),
                 QStringLiteral("Row 1 (line 2): the riddle holds \" \" (U+0020); a riddle is made of the "
                                "letters A to Z, a to z and the digits 0 to 9 only"));
        // The count is the heading and one more line, then 20 listed refusals, then a summary.
        // With 27 refusals, 27 − 20 = 7 remain for "and 7 more".
        QCOMPARE(lines.size(), 2 + 20 + 1);
        QCOMPARE(lines.last(), QStringLiteral("and 7 more"));
        // Still the single riddle from before, since one refused row blocks all 30.
        QCOMPARE(w.riddleModel()->rowCount(), 1);
    }

    // listed is how many entries fill the list before the import. message must end the box text.
    void importRefusalsAsAWhole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a CSV") << "x.csv" << QByteArray("name;clue\n") << 0
                                   << "x.csv:1:1: the first line must be the header riddle,clue";
        QTest::newRow("JSON syntax") << "x.json" << QByteArray("{\"riddles\": [}") << 0
                                     << "x.json:1:15: object is missing after a comma";
        QTest::newRow("no riddles") << "x.csv" << QByteArray("riddle,clue\n") << 0
                                    << "x.csv holds no riddles.";
        QTest::newRow("more than the list has room for")
            << "x.csv" << QByteArray("riddle,clue\na,b\nc,d\n") << 65533
            << "x.csv:3:1: row 2: the document can take only 1 more riddles "
               "(at most 65534 in all)";
        // With 65534 listed the import is refused as a whole, even though the file holds a valid
        // row.
        QTest::newRow("the list full")
            << "x.csv" << QByteArray("riddle,clue\na,b\n") << 65534
            << "The list already holds 65534 riddles, as many as a document can hold.";
    }
    void importRefusalsAsAWhole() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(int, listed);
        QFETCH(QString, message);
        MainWindow& w = f->w();
        // appendEntries fills the list directly with listed copies of one riddle, without going
        // through the window.
        if (listed > 0)
            w.riddleModel()->appendEntries(RiddleList(std::size_t(listed), AddedRiddle("a", "b")));
        w.importRiddlesFrom(writeText(name, content));
        QCOMPARE(d().boxes.size(), 1);
        // endsWith allows text before the expected message. QVERIFY2 prints the actual box text
        // when it fails.
        QVERIFY2(d().boxes[0].text.endsWith(message), qPrintable(d().boxes[0].text));
        QCOMPARE(w.riddleModel()->rowCount(), listed);
    }

    // An import followed by Save writes what halvix-doc create writes from the same file, author, rules and
    // password.
    void importThenSaveIsWhatCreateWrites() {
        MainWindow& w = f->w();
        // The quoted clue holds a CRLF, and the second clue holds UTF-8 text. The tool reads the
        // same file.
        const QString from = writeText(
            "many.csv", "riddle,clue\nSun,\"two\r\nlines\"\nMoon7,\"\xe2\x82\xac \xc3\xa9t\xc3\xa9\"\n");
        f->startNewDocument();
        w.importRiddlesFrom(from);
        ui(w).authorNameEdit->setText(QString::fromUtf8("J\xc3\xb6rg"));
        // The five flags match the "10101" passed to the tool as --rules.
        setRules(w, {true, false, true, false, true});
        type(ui(w).newPasswordEdit, QStringLiteral("Pa55word!"));
        // The answer has no suffix, and the check below expects the saved file to end in .rdz.
        d().saveAnswers.push_back(path("window"));
        click(ui(w).saveSettingsButton);
        QVERIFY(QFile::exists(path("window.rdz")));

        // The tool reads the password from this file, given with a trailing newline.
        QFile pw(path("pw.txt"));
        QVERIFY(pw.open(QIODevice::WriteOnly));
        pw.write("Pa55word!\n");
        pw.close();
        QProcess tool;
        tool.start(QStringLiteral(HALVIXDOC_PATH),
                   {"create", path("tool.rdz"), "--from", from, "--password-file", path("pw.txt"), "--author",
                    QString::fromUtf8("J\xc3\xb6rg"), "--rules", "10101"});
        // waitForFinished returns false if the tool runs past 30 seconds.
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        // The whole files must match, so the window's save must produce the tool's exact bytes
        // from the same inputs.
        QCOMPARE(ReadBytes(path("window.rdz")), ReadBytes(path("tool.rdz")));
    }

    // An export of an opened document is what halvix-doc show prints of it, in either format.
    void exportIsWhatShowPrints_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("CSV") << "csv";
        QTest::newRow("JSON") << "json";
    }
    void exportIsWhatShowPrints() {
        QFETCH(QString, format);
        MainWindow& w = f->w();
        // The second clue holds a CRLF, quotes and a comma. Together with the lone CR in an extra
        // sub-item and a negative image index, these are the edge cases an export must carry.
        RiddleList riddles{AddedRiddle("alpha1", "first clue"),
                           AddedRiddle("Beta2", "line one\r\nline \"two\", too")};
        riddles[0].subItems.push_back("an extra\rsub-item");
        riddles[1].imageIndex = -3;
        writeDocument(path("doc.rdz"), riddles, kDocSettings, "pw");
        open("loadRiddleChoice", path("doc.rdz"), QStringLiteral("pw"));
        // Yes answers the Export Warning, the one box expected below.
        d().boxAnswers.push_back(BoxAnswer::Yes);
        d().saveAnswers.push_back(path("out.") + format);
        // Ctrl+E is sent to the author line edit to show the shortcut works away from the table.
        QTest::keyClick(ui(w).authorNameEdit, Qt::Key_E, Qt::ControlModifier);  // from a line edit too
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Export Warning"));

        QFile pw(path("pw.txt"));
        QVERIFY(pw.open(QIODevice::WriteOnly));
        pw.write("pw\n");
        pw.close();
        QProcess tool;
        tool.start(QStringLiteral(HALVIXDOC_PATH),
                   {"show", path("doc.rdz"), "--password-file", path("pw.txt"), "--format", format});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        const QByteArray shown = tool.readAllStandardOutput();
        QVERIFY(!shown.isEmpty());
        // ReadBytes gives a std::string, which is converted so it can be compared with the tool's
        // stdout bytes.
        QCOMPARE(QByteArray::fromStdString(ReadBytes(path("out.") + format)), shown);
        // And read back, the same riddles: the import asks first, for they are in the list already.
        const qsizetype boxes = d().boxes.size();
        d().boxAnswers.push_back(BoxAnswer::Yes);
        w.importRiddlesFrom(path("out.") + format);
        QCOMPARE(d().boxes.size(), boxes + 1);
        QCOMPARE(d().boxes.back().title, QStringLiteral("Import Riddles"));
        // Two riddles came from the document and two are imported, so the copies sit at rows 2 and
        // 3.
        QCOMPARE(w.riddleModel()->rowCount(), 4);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(w.riddleModel()->entry(2 + i).caption, riddles[std::size_t(i)].caption);
            QCOMPARE(w.riddleModel()->entry(2 + i).subItems.front(),
                     riddles[std::size_t(i)].subItems.front());
        }
        // For CSV only the caption and first sub-item are compared. JSON must reproduce the whole
        // entry.
        if (format == "json") QCOMPARE(w.riddleModel()->entry(2), riddles[0]);  // extras and image index too
    }

    void exportAsksOnceAndWantsRiddles() {
        MainWindow& w = f->w();
        f->startNewDocument();
        // The list is empty, so the call only reports that there is nothing to export, and the
        // action stays disabled.
        w.exportRiddles();
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].text, QStringLiteral("There are no riddles to export."));
        QVERIFY(!ui(w).exportAction->isEnabled());
        addRiddles(2);
        QVERIFY(ui(w).exportAction->isEnabled());
        // No to the warning ends the export before any file dialog opens.
        d().boxAnswers.push_back(BoxAnswer::No);
        w.exportRiddles();
        QCOMPARE(d().boxes.size(), 2);
        QCOMPARE(d().boxes[1].title, QStringLiteral("Export Warning"));
        QVERIFY(d().fileDialogs.isEmpty());
        d().boxAnswers.push_back(BoxAnswer::Yes);
        d().saveAnswers.push_back(path("first"));  // no suffix: CSV
        // The warning is accepted once here. The later export to second.json adds no box, so the
        // count stays at 3.
        w.exportRiddles();
        QVERIFY(QFile::exists(path("first.csv")));
        d().saveAnswers.push_back(path("second.json"));
        w.exportRiddles();
        QVERIFY(QFile::exists(path("second.json")));
        QCOMPARE(d().boxes.size(), 3);  // asked once only
        // Neither while a riddle is being edited.
        f->select({0});
        w.editRiddle();
        QVERIFY(!ui(w).importAction->isEnabled());
        QVERIFY(!ui(w).exportAction->isEnabled());
        QTest::keyClick(ui(w).riddleEdit, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(d().fileDialogs.size(), 2);
    }

    // The kind of an export: the name's suffix, else the kind chosen in the dialog; an existing file is
    // replaced only when the author says so.
    void exportNameAndReplace_data() {
        QTest::addColumn<QString>("typed");
        // An empty value leaves the dialog's first filter chosen, which is CSV.
        QTest::addColumn<QString>("filter");  // left chosen in the dialog, empty: the first
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("answer");  // to "replace it?", -1: not asked
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("kind");
        QTest::newRow("no suffix, CSV chosen") << "a"
                                               << "" << false << -1 << "a.csv"
                                               << "csv";
        QTest::newRow("no suffix, JSON chosen") << "a"
                                                << "JSON (*.json)" << false << -1 << "a.json"
                                                << "json";
        QTest::newRow("no suffix, PDF chosen") << "a"
                                               << "PDF answer sheet (*.pdf)" << false << -1 << "a.pdf"
                                               << "pdf";
        QTest::newRow("suffix wins over the kind") << "a.csv"
                                                   << "JSON (*.json)" << false << -1 << "a.csv"
                                                   << "csv";
        QTest::newRow("PDF suffix, any letter case") << "a.PDF"
                                                     << "" << false << -1 << "a.PDF"
                                                     << "pdf";
        // An unknown suffix does not count, so the chosen kind's suffix is appended after it.
        QTest::newRow("another suffix, JSON chosen") << "a.txt"
                                                     << "JSON (*.json)" << false << -1 << "a.txt.json"
                                                     << "json";
        QTest::newRow("exists, replaced") << "a.json"
                                          << "" << true << int(BoxAnswer::Yes) << "a.json"
                                          << "json";
        QTest::newRow("exists, kept") << "a.csv"
                                      << "" << true << int(BoxAnswer::No) << "a.csv"
                                      << "csv";
        QTest::newRow("PDF exists, replaced") << "a.pdf"
                                              << "" << true << int(BoxAnswer::Yes) << "a.pdf"
                                              << "pdf";
        QTest::newRow("PDF exists, kept")
            << "a"
            << "PDF answer sheet (*.pdf)" << true << int(BoxAnswer::No) << "a.pdf"
            << "pdf";
        // The appended .csv names an existing file, so the replace question is asked about a.csv.
        QTest::newRow("suffix added names an existing file") << "a"
                                                             << "" << true << int(BoxAnswer::No) << "a.csv"
                                                             << "csv";
    }
    void exportNameAndReplace() {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(bool, exists);
        QFETCH(int, answer);
        QFETCH(QString, written);
        QFETCH(QString, kind);
        MainWindow& w = f->w();
        f->startNewDocument();
        addRiddles(2);
        // Turning the warning off leaves the replace question as the only box that can appear.
        w.confirmations().plainExport = true;
        const std::string before = "what was there before";
        // The old content is written at the final name, which is where the replace question must
        // arise.
        if (exists) writeText(written, QByteArray::fromStdString(before));
        d().saveAnswers.push_back(path(typed));
        if (!filter.isEmpty()) d().saveFilterAnswers.push_back(filter);
        if (answer >= 0) d().boxAnswers.push_back(BoxAnswer(answer));
        w.exportRiddles();
        QCOMPARE(d().fileDialogs.size(), 1);
        // The filters are listed CSV, JSON, PDF. An empty filter answer selects the first.
        QCOMPARE(d().fileDialogs[0].filter,
                 QStringLiteral("CSV (*.csv);;JSON (*.json);;PDF answer sheet (*.pdf)"));
        QCOMPARE(d().boxes.size(), answer >= 0 ? 1 : 0);
        if (answer >= 0)
            QCOMPARE(d().boxes[0].text,
                     written + QStringLiteral(" already exists. Do you want to replace it?"));
        const std::string bytes = ReadBytes(path(written));
        if (answer == int(BoxAnswer::No)) {
            QCOMPARE(bytes, before);
        } else if (kind == "pdf") {
            // A PDF is checked only by its header and trailer.
            QVERIFY(QByteArray::fromStdString(bytes).startsWith("%PDF-1.4\n"));
            QVERIFY(QByteArray::fromStdString(bytes).endsWith("%%EOF\n"));
        } else {
            QVERIFY(bytes != before);
            // JSON output starts with '{' and CSV output does not.
            QCOMPARE(bytes.front() == '{', kind == "json");
            // Yes answers the import's question about riddles already listed. Two plus two gives 4
            // rows.
            d().boxAnswers.push_back(BoxAnswer::Yes);  // they are in the list already
            w.importRiddlesFrom(path(written));
            QCOMPARE(w.riddleModel()->rowCount(), 4);
        }
    }

    void droppedRiddlesAreImported() {
        MainWindow& w = f->w();
        const QString from =
            writeText("drop.json", "{\"riddles\": [{\"riddle\": \"Sun\", \"clue\": \"bright\"}]}");
        // A dropped JSON file is imported with no box shown.
        w.dropFiles({QUrl::fromLocalFile(from)});
        QVERIFY(d().boxes.isEmpty());
        QCOMPARE(w.riddleModel()->rowCount(), 1);
        // After a drop, the start panel is hidden.
        QVERIFY(!ui(w).startPanel->isVisible());
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestDocumentsExchange)
#include "test_documents_exchange.moc"
