// SPDX-License-Identifier: GPL-3.0-or-later
// Riddles in bulk, in the window: import from and export to the CSV and JSON files that halvix-doc
// reads and writes, through the same readers and writers in the core; and export of the answer sheet
// as PDF (exportchoices.h).
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdint>

#include "desktop.h"
#include "document.h"
#include "exportchoices.h"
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
    if (editing_) return;
    const auto path = desktop().openFileName(
        this, QCoreApplication::translate("MainWindow", "Import Riddles"), ImportDialogFilter());
    if (!path || path->isEmpty()) return;
    importRiddlesFrom(*path);
}

void MainWindow::importRiddlesFrom(const QString& path) {
    const auto refuse = [this](const QString& text) {
        desktop().messageBox(this, ImportTitle(), text, BoxIcon::Error, BoxButtons::Ok);
    };
    const std::size_t listed = static_cast<std::size_t>(document_->riddleCount());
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
                .arg(PrintableName(FileNameWithoutFolder(path)));
        const std::size_t shown = std::min(read.refusals.size(), kListedRefusals);
        for (std::size_t i = 0; i < shown; ++i) text += u'\n' + RefusalLine(read.refusals[i]);
        if (read.refusedRows > shown)
            text += QCoreApplication::translate("MainWindow", "\nand %1 more").arg(read.refusedRows - shown);
        return refuse(text);
    }
    if (read.entries.empty())
        return refuse(QCoreApplication::translate("MainWindow", "%1 holds no riddles.")
                          .arg(PrintableName(FileNameWithoutFolder(path))));
    if (!mayImportDuplicates(read.entries, FileNameWithoutFolder(path))) return;
    // As an open does: after the riddles listed before; one step to undo.
    document_->importRiddles(std::move(read.entries));
    hideStartPanel();
    focusRiddleField();
}

bool MainWindow::mayImportDuplicates(const RiddleList& entries, const QString& fileName) {
    // Where each riddle already stands, in the list or earlier in the file: one open table of riddle
    // hashes, looked up once per riddle, so that 65,534 of each are compared in a moment.
    const RiddleList& present = document_->entries();
    const std::size_t total = present.size() + entries.size();
    std::size_t capacity = 16;
    while (capacity < total + total / 2) capacity *= 2;
    // Riddle k is row k of the list, or row k - present.size() of the file. A slot is eight bytes, so
    // that the table stays in the processor's caches.
    struct Slot {
        std::uint32_t tag = 0;     // the hash's upper half
        std::int32_t riddle = -1;  // -1: empty
    };
    std::vector<Slot> table(capacity);
    const auto listed = static_cast<std::int32_t>(present.size());
    const auto caption = [&](std::int32_t k) -> const std::string& {
        return k < listed ? present[static_cast<std::size_t>(k)].caption
                          : entries[static_cast<std::size_t>(k - listed)].caption;
    };
    // Puts riddle k in its place; the riddle standing there already, or -1.
    const auto place = [&](std::int32_t k) -> std::int32_t {
        const std::uint64_t hash = RiddleHash(caption(k));
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        for (std::size_t at = hash & (capacity - 1);; at = (at + 1) & (capacity - 1)) {
            Slot& slot = table[at];
            if (slot.riddle < 0) {
                slot = {tag, k};
                return -1;
            }
            if (slot.tag == tag && SameRiddle(caption(slot.riddle), caption(k))) return slot.riddle;
        }
    };
    for (std::int32_t k = 0; k < listed; ++k) place(k);
    QStringList lines;
    std::size_t duplicates = 0;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        const std::int32_t standing = place(listed + static_cast<std::int32_t>(row));
        if (standing < 0 || ++duplicates > kListedRefusals) continue;
        lines.append((standing < listed
                          ? QCoreApplication::translate("MainWindow", "Row %1: already in the list (row %2)")
                          : QCoreApplication::translate("MainWindow", "Row %1: the same riddle as row %2"))
                         .arg(row + 1)
                         .arg((standing < listed ? standing : standing - listed) + 1));
    }
    if (duplicates == 0) return true;
    QString text =
        QCoreApplication::translate("MainWindow",
                                    "%1 of the riddles in %2 are already in the list or come twice "
                                    "in the file:\n")
            .arg(duplicates)
            .arg(PrintableName(fileName));
    for (const QString& line : lines) text += u'\n' + line;
    if (duplicates > kListedRefusals)
        text += QCoreApplication::translate("MainWindow", "\nand %1 more").arg(duplicates - kListedRefusals);
    text += QCoreApplication::translate("MainWindow", "\n\nImport them all the same?");
    return desktop().messageBox(this, QCoreApplication::translate("MainWindow", "Import Riddles"), text,
                                BoxIcon::Question, BoxButtons::YesNo) == BoxAnswer::Yes;
}

void MainWindow::exportRiddles() {
    if (editing_) return;
    const auto refuse = [this](const QString& text) {
        desktop().messageBox(this, ExportTitle(), text, BoxIcon::Error, BoxButtons::Ok);
    };
    if (document_->riddleCount() == 0)
        return refuse(QCoreApplication::translate("MainWindow", "There are no riddles to export."));
    if (!confirmations_.plainExport) {
        const BoxAnswer answer = desktop().messageBox(
            this, QCoreApplication::translate("MainWindow", "Export Warning"),
            QCoreApplication::translate(
                "MainWindow",
                "The exported file will hold the riddles and their clues in plain text, readable by "
                "anyone who has the file. Export them?"),
            BoxIcon::Warning, BoxButtons::YesNo);
        if (answer != BoxAnswer::Yes) return;
        confirmations_.plainExport = true;
    }
    const QString title = QCoreApplication::translate("MainWindow", "Export Riddles");
    const std::vector<ExportChoice> choices = ExportChoices();
    QString selectedFilter;
    const auto chosen = desktop().saveFileName(this, title, ExportChoiceFilters(choices), &selectedFilter);
    if (!chosen || chosen->isEmpty()) return;
    // A name without the suffix of a kind written gets the one of the kind left chosen in the dialog.
    const ExportChoice* named = ExportChoiceOf(choices, *chosen);
    const ExportChoice& choice = named ? *named : ExportChoiceOfFilter(choices, selectedFilter);
    const QString path = named ? *chosen : *chosen + u'.' + choice.suffix;
    // The dialog cannot ask before replacing a file: the suffix may be added only here.
    if (QFileInfo::exists(path) && !mayReplace(path, title)) return;
    try {
        if (choice.write) {
            // Cancelled, it writes nothing, and there is nothing to tell.
            const std::unique_ptr<ProgressReport> progress = desktop().progress(
                this, title, QCoreApplication::translate("MainWindow", "Writing the answer sheet…"));
            choice.write(*document_, path,
                         [&](qint64 done, qint64 total) { return progress->advance(done, total); });
            return;
        }
        // The header is what a save would write now, so that the export of an opened document is what
        // halvix-doc show prints of it.
        const std::string settings = document_->currentSettingsText();
        const QByteArray bytes =
            WriteRiddles(*choice.format, ExportHeaderOf(ParseAuthorSettings(settings)), document_->entries());
        WriteDocumentFile(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const HalvixError& e) {
        refuse(e.message());
    }
}
