// SPDX-License-Identifier: GPL-3.0-or-later
// Riddles in bulk: the files that halvix-doc creates documents from and prints documents as, and that
// the window imports and exports. Both go through the one table of formats below, so that an export
// read back gives the same riddles, and a new format is one entry of the table and its reader or writer.
//
// JSON: {"author": "...", "rules": [5 booleans], "riddleCount": n or null,
//        "riddles": [{"riddle": "...", "clue": "...", "imageIndex": 0, "extraSubItems": ["..."]}]}
// Written with the keys in alphabetical order (Qt's own order). When read, only "riddles", and in each
// riddle "riddle" and "clue", must be present; "riddleCount" is not used (the count is that of the
// riddles), and unknown keys are refused so that a misspelt key cannot go unnoticed.
// CSV: a header riddle,clue (letter case ignored), then one row of two fields per riddle.
// Texts are UTF-8; line breaks in clues are written as LF.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "authorsettings.h"
#include "documentformat.h"
#include "riddleexport.h"
#include "riddlelist.h"
#include "sourcetext.h"

// --- What an import gives ----------------------------------------------------------------------

// One row that could not become an entry, or (row 0) a fault of the input as a whole.
struct ImportRefusal {
    int row = 0;     // 1-based among the riddles (a CSV header is no row)
    TextPos at;      // where in the input
    QString place;   // "row 3" in a CSV, "riddles[2].clue" in a JSON file; empty for the whole input
    QString reason;  // "the riddle holds " " (U+0020); a riddle is made of ..."

    // "source:line:column: place: reason"
    QString message(const QString& source) const;
};

// How many refusals an import keeps to be shown; the rest are only counted.
inline constexpr std::size_t kKeptRefusals = 100;

struct ImportedRiddles {
    std::optional<QString> author;        // from a JSON file, when it gives one
    QString authorRefusal;                // why that name cannot be stored, with its place; empty when it can
    std::optional<RuleFlags> rules;       // from a JSON file, when it gives them
    RiddleList entries;                   // the rows that became entries, in order
    std::vector<ImportRefusal> refusals;  // the first kKeptRefusals refused rows, in order
    std::size_t refusedRows = 0;          // all refused rows
    std::size_t rows() const { return entries.size() + refusedRows; }
};

// --- The formats -------------------------------------------------------------------------------

// A format's reader takes the input's bytes (UTF-8), `source` names the input in messages. Each row
// goes through MakeRiddleEntry; a row that cannot become an entry is refused and the reading goes on,
// so that every refusal can be told at once. Input that holds no riddles of this shape at all (not
// UTF-8, a syntax fault, a CSV without the header riddle,clue, a JSON document of another shape)
// throws HalvixError(BadInput) naming the line and column. More than `maxRows` rows are refused as a
// whole, at the first row too many. Reading costs the input, the entries made of it and a little
// more, whatever its shape, and a refused row no more time than an accepted one.
using RiddleReader = ImportedRiddles (*)(QByteArray bytes, const QString& source, std::size_t maxRows);
// A format's writer (riddleexport.h).
using RiddleWriter = void (*)(const ExportHeader& header, const RiddleList& riddles, const RiddleSink& sink);

struct ExchangeFormat {
    const char* name;          // "csv": how halvix-doc's --format names it
    const char* suffix;        // "csv": the suffix of its files, without the dot, in any letter case
    const char* dialogFilter;  // "CSV (*.csv)", untranslated: dialogFilterText() is what a dialog shows
    RiddleReader read;         // nullptr for a format that is only written
    RiddleWriter write;        // nullptr for a format that is only read
    // Whether its text shows every control character of a riddle escaped, so that a terminal may take
    // it as it is.
    bool escapesControlCharacters;

    QString dialogFilterText() const;
};

// Every format, in the order the dialogs offer them (the first written one is the export's default).
std::span<const ExchangeFormat> ExchangeFormats();
// The format a file's suffix names; nothing for any other.
const ExchangeFormat* ExchangeFormatOf(const QString& path);
// The format halvix-doc's --format calls `name`; nothing for any other.
const ExchangeFormat* ExchangeFormatNamed(QStringView name);

// The import dialog's filter: every format that is read, "Riddles (*.csv *.json)".
QString ImportDialogFilter();
// The export dialog's filters: one for each format that is written, joined by ";;".
QString ExportDialogFilters();
// The written format whose filter the export dialog had chosen: `filter` as the dialog hands it back,
// else the first written format.
const ExchangeFormat& ExportFormatOfFilter(const QString& filter);

// --- Reading and writing -----------------------------------------------------------------------

// Reads riddles from `bytes` (UTF-8) in `format`, as its reader does (more than `maxRows` refused: "a
// document holds at most 65534 riddles"; the window passes what its list still has room for).
ImportedRiddles ReadRiddles(const QByteArray& bytes, const ExchangeFormat& format, const QString& source,
                            std::size_t maxRows = kMaxRiddles);

// The same for the file at `path`, its format named by its suffix, read as ReadInputFile reads input
// (a regular file, not too large).
ImportedRiddles ReadRiddlesFile(const QString& path, std::size_t maxRows = kMaxRiddles);

// The riddles in plain text in `format`, whole or handed to `sink` a piece at a time.
QByteArray WriteRiddles(const ExchangeFormat& format, const ExportHeader& header, const RiddleList& riddles);
void WriteRiddles(const ExchangeFormat& format, const ExportHeader& header, const RiddleList& riddles,
                  const RiddleSink& sink);

// --- The readers of the table, each in its own file --------------------------------------------

ImportedRiddles ReadCsvRiddles(QByteArray bytes, const QString& source, std::size_t maxRows);
ImportedRiddles ReadJsonRiddles(QByteArray bytes, const QString& source, std::size_t maxRows);

// The refusal of the row after `maxRows`, which `where` places: "a document holds at most 65534
// riddles", or how many more the window's list still takes.
[[noreturn]] void RefuseTooManyRows(const QString& where, std::size_t maxRows);

// Where character `charIndex` of the string at the top-level key `key` of the JSON document `json`
// stood; the document's start when there is no such key.
TextPos JsonKeyPosition(const QByteArray& json, const QString& key, qsizetype charIndex);
