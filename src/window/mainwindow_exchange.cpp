// SPDX-License-Identifier: GPL-3.0-or-later
// Riddles in bulk, in the window: import from and export to the CSV and JSON files that halvix-doc
// reads and writes, through the same readers and writers in the core.
#include <QCoreApplication>
#include <QFileInfo>

#include "desktop.h"
#include "documentoperations.h"
#include "halvixerror.h"
#include "mainwindow.h"
#include "riddledocument.h"
#include "riddleexchange.h"
#include "riddlemodel.h"
#include "ui_mainwindow.h"

namespace {

// How many refused rows the box lists; the rest are counted.
constexpr std::size_t kListedRefusals = 20;

QString ImportTitle() { return QCoreApplication::translate("MainWindow", "Import Error"); }
QString ExportTitle() { return QCoreApplication::translate("MainWindow", "Export Error"); }

QString RefusalLine(const ImportRefusal& refusal) {
    return QCoreApplication::translate("MainWindow", "Row %1 (line %2): %3")
        .arg(refusal.row)
        .arg(refusal.at.line)
        .arg(refusal.reason);
}

}  // namespace

void MainWindow::importRiddles() {
    if (editing) return;
    const auto path = desktop().openFileName(
        this, QCoreApplication::translate("MainWindow", "Import Riddles"), ImportDialogFilter());
    if (!path || path->isEmpty()) return;
    importRiddlesFrom(*path);
}

void MainWindow::importRiddlesFrom(const QString& path) {
    const auto refuse = [this](const QString& text) {
        desktop().messageBox(this, ImportTitle(), text, BoxIcon::Error, BoxButtons::Ok);
    };
    const std::size_t listed = static_cast<std::size_t>(riddleModel_->rowCount());
    if (listed >= kMaxRiddles)
        return refuse(QCoreApplication::translate(
                          "MainWindow", "The list already holds %1 riddles, as many as a document can hold.")
                          .arg(kMaxRiddles));
    ImportedRiddles read;
    try {
        read = ReadRiddlesFile(path, kMaxRiddles - listed);
    } catch (const HalvixError& e) {
        return refuse(e.message());
    }
    // All or nothing: one refused row and the list stays as it was, with every reason told at once.
    if (read.refusedRows > 0) {
        QString text =
            QCoreApplication::translate(
                "MainWindow", "%1 of the %2 rows of %3 cannot be imported, so nothing was imported:\n")
                .arg(read.refusedRows)
                .arg(read.rows())
                .arg(Printable(FileNameWithoutFolder(path)));
        const std::size_t shown = std::min(read.refusals.size(), kListedRefusals);
        for (std::size_t i = 0; i < shown; ++i) text += u'\n' + RefusalLine(read.refusals[i]);
        if (read.refusedRows > shown)
            text += QCoreApplication::translate("MainWindow", "\nand %1 more").arg(read.refusedRows - shown);
        return refuse(text);
    }
    if (read.entries.empty())
        return refuse(QCoreApplication::translate("MainWindow", "%1 holds no riddles.")
                          .arg(Printable(FileNameWithoutFolder(path))));
    // As an open does: after the riddles listed before.
    riddleModel_->appendEntries(std::move(read.entries));
    hideStartPanel();
    document_.unchangedSinceSave = false;
    document_.changed = true;
    updateCommands();
}

void MainWindow::exportRiddles() {
    if (editing) return;
    const auto refuse = [this](const QString& text) {
        desktop().messageBox(this, ExportTitle(), text, BoxIcon::Error, BoxButtons::Ok);
    };
    if (riddleModel_->rowCount() == 0)
        return refuse(QCoreApplication::translate("MainWindow", "There are no riddles to export."));
    if (!document_.exportConfirmed) {
        const BoxAnswer answer = desktop().messageBox(
            this, QCoreApplication::translate("MainWindow", "Export Warning"),
            QCoreApplication::translate(
                "MainWindow",
                "The exported file will hold the riddles and their clues in plain text, readable by "
                "anyone who has the file. Export them?"),
            BoxIcon::Warning, BoxButtons::YesNo);
        if (answer != BoxAnswer::Yes) return;
        document_.exportConfirmed = true;
    }
    const QString title = QCoreApplication::translate("MainWindow", "Export Riddles");
    QString selectedFilter;
    const auto chosen = desktop().saveFileName(this, title, ExportDialogFilters(), &selectedFilter);
    if (!chosen || chosen->isEmpty()) return;
    // A name without the suffix of a format written gets the one of the kind left chosen in the dialog.
    const ExchangeFormat* named = ExchangeFormatOf(*chosen);
    const QString path = named && named->write
                             ? *chosen
                             : *chosen + u'.' + QLatin1String(ExportFormatOfFilter(selectedFilter).suffix);
    // The dialog cannot ask before replacing a file: the suffix may be added only here.
    if (QFileInfo::exists(path)) {
        const BoxAnswer answer = desktop().messageBox(
            this, title,
            QCoreApplication::translate("MainWindow", "%1 already exists. Do you want to replace it?")
                .arg(Printable(FileNameWithoutFolder(path))),
            BoxIcon::Warning, BoxButtons::YesNo);
        if (answer != BoxAnswer::Yes) return;
    }
    try {
        // The header is what a save would write now, so that the export of an opened document is what
        // halvix-doc show prints of it.
        const std::string settings = SplitSettingsLines(document_.settingsText).size() >= 6
                                         ? document_.settingsText
                                         : AuthorSettingsFromWindow(*this);
        const QByteArray bytes = WriteRiddles(
            *ExchangeFormatOf(path), ExportHeaderOf(ParseAuthorSettings(settings)), riddleModel_->entries());
        WriteDocumentFile(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const HalvixError& e) {
        refuse(e.message());
    }
}
