// SPDX-License-Identifier: GPL-3.0-or-later
// The answer sheet through the window: exported as PDF, printed and previewed, each read back with
// poppler's pdftotext.
#include <QApplication>
#include <QPainter>
#include <QTimer>

#include "documentstest.h"
#include "popplertools.h"
#include "sheetlayout.h"

#ifdef HALVIX_HAS_PRINTING
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#endif

namespace {

// What the sheet of fillDocument() reads as, line by line.
QStringList ExpectedSheet(const QString& title) {
    return {
        title,
        QString::fromUtf8("Author: J\xc3\xb6rg"),
        "Rules:",
        QString::fromUtf8("\xe2\x98\x91 Allow loader, to peek the riddle"),
        QString::fromUtf8("\xe2\x98\x90 Allow loader, to choose depend clue"),
        QString::fromUtf8("\xe2\x98\x90 Allow Fifty-fifty helper"),
        QString::fromUtf8("\xe2\x98\x91 Allow One Letter helper"),
        QString::fromUtf8("\xe2\x98\x90 Allow 1 UP helper"),
        "3 riddles",
        "No. Riddle Clue",
        "1 Sun It shines by day",
        QString::fromUtf8("2 Cafe7 caf\xc3\xa9 cr\xc3\xa8me \xe2\x82\xac"),
        "and a second line",
        "3 Moon It shines by night",
        "Page 1 of 1",
    };
}

}  // namespace

class TestDocumentsSheet : public DocumentsTest {
    Q_OBJECT

    // Three riddles, one with accents and a clue of two lines, an author and two rules, saved as
    // saved.rdz.
    void fillDocument() {
        MainWindow& w = f->w();
        f->startNewDocument();
        for (const auto& [riddle, clue] :
             {std::pair{"Sun", "It shines by day"},
              std::pair{"Cafe7", "caf\xc3\xa9 cr\xc3\xa8me \xe2\x82\xac\nand a second line"},
              std::pair{"Moon", "It shines by night"}})
            w.document().addRiddle(std::get<RiddleEntry>(MakeRiddleEntry(riddle, QString::fromUtf8(clue))));
        ui(w).authorNameEdit->setText(QString::fromUtf8("J\xc3\xb6rg"));
        setRules(w, {true, false, false, true, false});
        f->saveToScratch();
    }

    // The sheet as Export writes it, into `name`.
    void exportSheet(const QString& name) {
        f->w().confirmations().plainExport = true;
        d().saveAnswers.push_back(path(name));
        f->w().exportRiddles();
    }

private slots:
    // Export as PDF: asked once, as Export asks, with the progress told; the sheet reads back whole.
    void exportedSheetReadsBack() {
        MainWindow& w = f->w();
        fillDocument();
        d().boxAnswers.push_back(BoxAnswer::Yes);
        d().saveAnswers.push_back(path("sheet"));
        d().saveFilterAnswers.push_back("PDF answer sheet (*.pdf)");
        QTest::keyClick(ui(w).riddleTable, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Export Warning"));
        QVERIFY(QFile::exists(path("sheet.pdf")));
        QCOMPARE(d().progresses.size(), std::size_t(1));
        const ScriptedDesktop::Progress& progress = d().progresses.front();
        QCOMPARE(progress.title, QStringLiteral("Export Riddles"));
        QCOMPARE(progress.label, QStringLiteral("Writing the answer sheet…"));
        QVERIFY(!progress.steps.isEmpty());
        QCOMPARE(progress.steps.back().first, progress.steps.back().second);
        QVERIFY(!progress.open);
        QVERIFY(d().errorReports.isEmpty());
        NEED_POPPLER();
        QCOMPARE(PdfLines(path("sheet.pdf")), ExpectedSheet("saved.rdz"));
    }

    // Cancelled while it is written, the export leaves no file behind, and a file it was to replace
    // as it was.
    void cancelledExportWritesNothing_data() {
        QTest::addColumn<bool>("exists");
        QTest::newRow("a new file") << false;
        QTest::newRow("replacing a file") << true;
    }
    void cancelledExportWritesNothing() {
        QFETCH(bool, exists);
        MainWindow& w = f->w();
        fillDocument();
        const std::string before = "an earlier sheet";
        if (exists) {
            QVERIFY(WriteBytes(path("sheet.pdf"), before));
            d().boxAnswers.push_back(BoxAnswer::Yes);  // replace it
        }
        const QStringList files = QDir(dir->path()).entryList(QDir::Files | QDir::Hidden);
        d().cancelProgressAt = 2;
        exportSheet("sheet.pdf");
        QCOMPARE(d().progresses.size(), std::size_t(1));
        QVERIFY(d().progresses.front().cancelled);
        QCOMPARE(d().progresses.front().steps.size(), 2);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), files);
        if (exists) QCOMPARE(ReadBytes(path("sheet.pdf")), before);
        QCOMPARE(d().boxes.size(), exists ? 1 : 0);
        QVERIFY(d().errorReports.isEmpty());
        QVERIFY(!w.document().isModified());
    }

    // Print and preview wait for riddles and for an edit to end; the list's menu offers both.
    void printWaitsForRiddles() {
#ifndef HALVIX_HAS_PRINTING
        QVERIFY(!ui(f->w()).riddleMenu->actions().contains(ui(f->w()).printAction));
        QSKIP("built without print support");
#else
        MainWindow& w = f->w();
        f->startNewDocument();
        QVERIFY(ui(w).riddleMenu->actions().contains(ui(w).printAction));
        QVERIFY(ui(w).riddleMenu->actions().contains(ui(w).printPreviewAction));
        QVERIFY(!ui(w).printAction->isEnabled());
        QVERIFY(!ui(w).printPreviewAction->isEnabled());
        w.printSheet();
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Print Error"));
        QCOMPARE(d().boxes[0].text, QStringLiteral("There are no riddles to print."));
        addRiddles(2);
        QVERIFY(ui(w).printAction->isEnabled());
        QVERIFY(ui(w).printPreviewAction->isEnabled());
        f->select({0});
        w.editRiddle();
        QVERIFY(!ui(w).printAction->isEnabled());
        QVERIFY(!ui(w).printPreviewAction->isEnabled());
        QTest::keyClick(ui(w).riddleEdit, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(d().boxes.size(), 1);
        QVERIFY(d().printDialogs.isEmpty());
#endif
    }

#ifdef HALVIX_HAS_PRINTING
    // Ctrl+P asks once a run, then shows the print dialog; what is printed is the sheet Export writes.
    void printAsksOnceAndPrintsTheSheet() {
        MainWindow& w = f->w();
        fillDocument();
        d().boxAnswers.push_back(BoxAnswer::No);
        QTest::keyClick(ui(w).authorNameEdit, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Print Warning"));
        QVERIFY(d().printDialogs.isEmpty());

        d().boxAnswers.push_back(BoxAnswer::Yes);
        d().printAnswers.push_back(true);
        d().printToFile = path("printed.pdf");
        QTest::keyClick(ui(w).riddleTable, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(d().boxes.size(), 2);
        QCOMPARE(d().printDialogs.size(), 1);
        QVERIFY(QFile::exists(path("printed.pdf")));
        QCOMPARE(d().progresses.size(), std::size_t(1));
        QCOMPARE(d().progresses.front().title, QStringLiteral("Print"));

        // Asked once: the dialog comes at once; cancelled, nothing is printed.
        d().printToFile = path("again.pdf");
        d().printAnswers.push_back(false);
        ui(w).printAction->trigger();
        QCOMPARE(d().boxes.size(), 2);
        QCOMPARE(d().printDialogs.size(), 2);
        QVERIFY(!QFile::exists(path("again.pdf")));
        QCOMPARE(d().progresses.size(), std::size_t(1));

        NEED_POPPLER();
        exportSheet("exported.pdf");
        QCOMPARE(PdfLines(path("printed.pdf")), ExpectedSheet("saved.rdz"));
        QCOMPARE(PdfText(path("printed.pdf")), PdfText(path("exported.pdf")));
    }

    // The paper is the locale's and the margins are the sheet's when the dialog opens; the page range
    // chosen in it is what is printed.
    void printHonoursThePageRange() {
        MainWindow& w = f->w();
        f->startNewDocument();
        for (int i = 0; i < 150; ++i)
            w.document().addRiddle(std::get<RiddleEntry>(MakeRiddleEntry(
                QStringLiteral("R%1").arg(i), QStringLiteral("clue %1\nsecond line").arg(i))));
        w.confirmations().plainPrint = true;
        d().printAnswers.push_back(true);
        d().printToFile = path("range.pdf");
        d().whilePrintDialogShown = [](QPrinter& printer) {
            QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);  // the C locale's
            QCOMPARE(printer.pageLayout().margins(QPageLayout::Point),
                     QMarginsF(kSheetMargin, kSheetMargin, kSheetMargin, kSheetMargin));
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 2);
        };
        w.printSheet();
        NEED_POPPLER();
        const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {path("range.pdf")});
        QVERIFY2(info.out.contains("\nPages:           1\n"), info.out.constData());
        const QString text = PdfText(path("range.pdf"));
        QVERIFY2(QRegularExpression(QStringLiteral("Page 2 of [3-9]")).match(text).hasMatch(),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("No.")));      // the header on every page
        QVERIFY(!text.contains(QStringLiteral("Rules:")));  // the heading is the first page's
        QVERIFY(!text.contains(QStringLiteral(" R0 ")));    // the first riddles are on page 1
        QVERIFY(!text.contains(QStringLiteral(" R149 ")));  // the last ones on a later page
    }

    // Cancelled while it is painted, the print goes nowhere.
    void cancelledPrintIsAborted() {
        MainWindow& w = f->w();
        fillDocument();
        w.confirmations().plainPrint = true;
        d().printAnswers.push_back(true);
        d().printToFile = path("cancelled.pdf");
        d().cancelProgressAt = 1;
        w.printSheet();
        QVERIFY(d().progresses.front().cancelled);
        QVERIFY(d().errorReports.isEmpty());
        NEED_POPPLER();
        // Qt leaves the output file of an aborted print behind; no page of the sheet is in it.
        if (QFile::exists(path("cancelled.pdf")))
            QVERIFY(!PdfText(path("cancelled.pdf")).contains(QStringLiteral("Sun")));
    }

    // The preview paints the same sheet, asked once like Print.
    void previewPaintsTheSheet() {
        MainWindow& w = f->w();
        fillDocument();
        d().boxAnswers.push_back(BoxAnswer::Yes);
        d().whilePreviewShown = [this](QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path("preview.pdf"));
            paint(printer);
        };
        ui(w).printPreviewAction->trigger();
        QCOMPARE(d().boxes.size(), 1);
        QCOMPARE(d().boxes[0].title, QStringLiteral("Print Warning"));
        QCOMPARE(d().printPreviews.size(), 1);
        QVERIFY(d().printDialogs.isEmpty());
        NEED_POPPLER();
        QCOMPARE(PdfLines(path("preview.pdf")), ExpectedSheet("saved.rdz"));
    }

    // Qt's own preview, under the offscreen platform and without a printer, opens with the sheet's page
    // and closes again.
    void realPreviewOpensAndCloses() {
        MainWindow& w = f->w();
        fillDocument();
        w.confirmations().plainPrint = true;
        int pages = -1;
        QString title;
        auto* poll = new QTimer(&w);
        connect(poll, &QTimer::timeout, [&, poll] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!preview) return;
            poll->stop();
            title = preview->windowTitle();
            if (auto* widget = preview->findChild<QPrintPreviewWidget*>()) pages = widget->pageCount();
            preview->reject();
        });
        poll->start(20);
        setDesktop(nullptr);  // Qt's own dialogs
        w.previewSheet();
        setDesktop(&d());
        delete poll;
        QCOMPARE(pages, 1);
        QVERIFY(!title.isEmpty());
        QVERIFY(d().errorReports.isEmpty());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
#endif
};

QTEST_MAIN(TestDocumentsSheet)
#include "test_documents_sheet.moc"
