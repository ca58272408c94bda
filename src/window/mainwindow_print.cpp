// SPDX-License-Identifier: GPL-3.0-or-later
// The answer sheet on paper: Print with Qt's print dialog, and its preview. Both paint the layout the
// PDF export writes (sheetlayout.h), on the locale's paper with the sheet's margins as the dialog's
// starting point.
#include <QCoreApplication>
#include <QLocale>

#include "desktop.h"
#include "document.h"
#include "halvixerror.h"
#include "mainwindow.h"

#ifdef HALVIX_HAS_PRINTING
#include <QPainter>
#include <QPrinter>

#include "sheetpainter.h"
#endif

bool MainWindow::mayShowSheet() {
    if (editing_) return false;
    if (document_->riddleCount() == 0) {
        desktop().messageBox(this, tr("Print Error"), tr("There are no riddles to print."), BoxIcon::Error,
                             BoxButtons::Ok);
        return false;
    }
    if (confirmations_.plainPrint) return true;
    const BoxAnswer answer = desktop().messageBox(this, tr("Print Warning"),
                                                  tr("The answer sheet shows the riddles and their clues in "
                                                     "plain text, readable by anyone who sees it, "
                                                     "on paper or on the screen. Go on?"),
                                                  BoxIcon::Warning, BoxButtons::YesNo);
    if (answer != BoxAnswer::Yes) return false;
    confirmations_.plainPrint = true;
    return true;
}

#ifdef HALVIX_HAS_PRINTING

namespace {

void SetUpSheetPrinter(QPrinter& printer, const QString& title) {
    printer.setPageSize(SheetPageSizeFor(QLocale()));
    printer.setPageMargins(QMarginsF(kSheetMargin, kSheetMargin, kSheetMargin, kSheetMargin),
                           QPageLayout::Point);
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("Halvix"));
}

}  // namespace

void MainWindow::paintSheet(QPrinter& printer) {
    SheetFonts fonts;
    const SheetContent content = SheetContentOf(*document_);
    QPainter painter;
    if (!painter.begin(&printer))
        throw HalvixError(HalvixError::Kind::Other, tr("The printer could not be started."));
    // The print dialog's page range, counted from 1; none prints every page.
    const int first = printer.printRange() == QPrinter::PageRange ? printer.fromPage() - 1 : 0;
    const int last = printer.printRange() == QPrinter::PageRange ? printer.toPage() - 1 : -1;
    const std::unique_ptr<ProgressReport> progress =
        desktop().progress(this, tr("Print"), tr("Preparing the answer sheet…"));
    if (!PaintSheet(printer, painter, content, fonts, first, last,
                    [&](qint64 done, qint64 total) { return progress->advance(done, total); }))
        printer.abort();  // cancelled: nothing goes to the printer
    painter.end();
}

void MainWindow::printSheet() {
    if (!mayShowSheet()) return;
    QPrinter printer(QPrinter::HighResolution);
    SetUpSheetPrinter(printer, SheetContentOf(*document_).title);
    if (!desktop().printDialog(this, printer)) return;
    paintSheet(printer);
}

void MainWindow::previewSheet() {
    if (!mayShowSheet()) return;
    QPrinter printer(QPrinter::HighResolution);
    SetUpSheetPrinter(printer, SheetContentOf(*document_).title);
    desktop().printPreview(this, printer, [this](QPrinter& onto) {
        // The preview asks from within its own event handling: a failure is told here, not thrown
        // through Qt.
        try {
            paintSheet(onto);
        } catch (const HalvixError& e) {
            desktop().showErrorReport(e.message());
        }
    });
}

#else

void MainWindow::paintSheet(QPrinter&) {}
void MainWindow::printSheet() {}
void MainWindow::previewSheet() {}

#endif
