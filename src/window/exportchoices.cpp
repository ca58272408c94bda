// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportchoices.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include "document.h"
#include "riddleexchange.h"
#include "safewrite.h"
#include "sheetpdf.h"

namespace {

// The window's own writers, after the core's formats.
struct WindowWriter {
    const char* suffix;
    const char* dialogFilter;  // untranslated
    DocumentWriter write;
};
// The window's own writers: ExportChoices appends them after every core format that has a writer,
// so the dialog lists them last, and its default, the first choice, always comes from the core's
// table when that table has any writer.
constexpr WindowWriter kWindowWriters[] = {
    {"pdf", QT_TRANSLATE_NOOP("MainWindow", "PDF answer sheet (*.pdf)"), WriteAnswerSheetFile},
};

}  // namespace

std::vector<ExportChoice> ExportChoices() {
    std::vector<ExportChoice> choices;
    // A core format without a `write` is read-only and is never offered; each choice sets exactly
    // one of `format` and `write`.
    for (const ExchangeFormat& format : ExchangeFormats()) {
        if (format.write)
            choices.push_back({QLatin1String(format.suffix), format.dialogFilterText(), &format, nullptr});
    }
    for (const WindowWriter& writer : kWindowWriters) {
        // Translated at each call, in the "MainWindow" context that QT_TRANSLATE_NOOP marked it
        // with.
        choices.push_back({QLatin1String(writer.suffix),
                           QCoreApplication::translate("MainWindow", writer.dialogFilter), nullptr,
                           writer.write});
    }
    return choices;
}

QString ExportChoiceFilters(const std::vector<ExportChoice>& choices) {
    QStringList filters;
    for (const ExportChoice& choice : choices) filters.append(choice.filter);
    return filters.join(QStringLiteral(";;"));
}

const ExportChoice* ExportChoiceOf(const std::vector<ExportChoice>& choices, const QString& path) {
    // QFileInfo::suffix is the text after the last dot: "sheet.v2.PDF" gives "PDF", which matches
    // "pdf" here; the first matching choice wins.
    const QString suffix = QFileInfo(path).suffix();
    for (const ExportChoice& choice : choices) {
        if (suffix.compare(choice.suffix, Qt::CaseInsensitive) == 0) return &choice;
    }
    return nullptr;
}

const ExportChoice& ExportChoiceOfFilter(const std::vector<ExportChoice>& choices, const QString& filter) {
    for (const ExportChoice& choice : choices) {
        if (choice.filter == filter) return choice;
    }
    // Fallback for a filter matching no choice; `choices` must not be empty.
    return choices.front();
}

bool WriteAnswerSheetFile(const Document& document, const QString& path, const SheetProgress& progress) {
    SheetFonts fonts;
    const SheetContent content = SheetContentOf(document);
    const std::optional<std::string> pdf =
        WriteSheetPdf(content, fonts, SheetPageSizeFor(QLocale()), progress);
    // An empty result means the progress stopped it; the path is not touched then.
    if (!pdf) return false;
    WriteDocumentFile(path, *pdf);
    return true;
}
