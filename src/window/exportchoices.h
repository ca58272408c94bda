// SPDX-License-Identifier: GPL-3.0-or-later
// What Export writes: every format of the core's table that has a writer (riddleexchange.h), in the
// table's order, and after them the window's own writers. The core's table stays the one table of
// riddle formats: halvix-doc and the window read it, and a new text format is one entry there that
// Export offers at once. The answer sheet cannot be an entry of it: it is drawn with QtGui's fonts,
// which the core (QtCore only) and halvix-doc (on the core alone) do without; and it is written, never
// read. So the window keeps a table of its own for such writers, which this list joins to the core's.
#pragma once

#include <QString>
#include <vector>

#include "sheetlayout.h"

class Document;
struct ExchangeFormat;

// A writer of the window's own: writes what `document` holds to `path`, telling `progress` how far it
// has come. False when the progress stopped it: nothing is written then. Throws HalvixError as the core's
// writers do.
using DocumentWriter = bool (*)(const Document& document, const QString& path, const SheetProgress& progress);

struct ExportChoice {
    QString suffix;                          // "pdf": without the dot, in any letter case
    QString filter;                          // as the dialog shows it: "PDF answer sheet (*.pdf)"
    const ExchangeFormat* format = nullptr;  // a format of the core's table, or
    DocumentWriter write = nullptr;          // a writer of the window's
};

// Every choice, in the order the dialog offers them: the first is the default.
std::vector<ExportChoice> ExportChoices();
// The dialog's filters, joined by ";;".
QString ExportChoiceFilters(const std::vector<ExportChoice>& choices);
// The choice the suffix of `path` names; nothing for any other.
const ExportChoice* ExportChoiceOf(const std::vector<ExportChoice>& choices, const QString& path);
// The choice whose filter the dialog had chosen, else the first.
const ExportChoice& ExportChoiceOfFilter(const std::vector<ExportChoice>& choices, const QString& filter);

// The window's writer of the answer sheet: a PDF on the locale's paper (sheetpdf.h), safely written.
bool WriteAnswerSheetFile(const Document& document, const QString& path, const SheetProgress& progress);
