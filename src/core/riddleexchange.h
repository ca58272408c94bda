// SPDX-License-Identifier: GPL-3.0-or-later
// Riddles in bulk: the JSON and CSV files that halvix-doc creates documents from and prints documents
// as, and that the window imports and exports. Both sides use these readers and writers, so that an
// export read back gives the same riddles.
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
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "authorsettings.h"
#include "documentformat.h"
#include "riddlelist.h"
#include "sourcetext.h"

enum class ExchangeFormat { Json, Csv };

// The format a file's suffix names (.json or .csv, in any letter case); nothing for any other.
std::optional<ExchangeFormat> ExchangeFormatOf(const QString& path);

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

// Reads riddles from `bytes` (UTF-8) in `format`; `source` names the input in messages. Each row goes
// through MakeRiddleEntry (and a JSON row's extraSubItems must fit a document too); a row that cannot
// become an entry is refused and the reading goes on, so that every refusal can be told at once.
// Input that holds no riddles of this shape at all (not UTF-8, a CSV or JSON syntax fault, a CSV
// without the header riddle,clue, a JSON document of another shape) throws HalvixError(BadInput) naming
// the line and column.
// More than `maxRows` rows are refused as a whole, at the first row too many ("a document holds at most
// 65534 riddles"; the window passes what its list still has room for).
ImportedRiddles ReadRiddles(const QByteArray& bytes, ExchangeFormat format, const QString& source,
                            std::size_t maxRows = kMaxRiddles);

// The same for the file at `path`, its format named by its suffix, read as ReadInputFile reads input
// (a regular file, not too large). A JSON file's text is let go once Qt's reader has made its document,
// so that the riddles are built without the text beside them.
ImportedRiddles ReadRiddlesFile(const QString& path, std::size_t maxRows = kMaxRiddles);

// Where character `charIndex` of the string at the top-level key `key` of the JSON document `json`
// stood; the document's start when there is no such key.
TextPos JsonKeyPosition(const QByteArray& json, const QString& key, qsizetype charIndex);

// What the author settings of a document say, as an export prints them.
struct ExportHeader {
    QString author;
    RuleFlags rules{};
    std::optional<std::uint64_t> riddleCount;  // the count the settings text stores, when it is a number
};
ExportHeader ExportHeaderOf(const AuthorSettings& settings);

// The riddles in plain text in `format`: the JSON shape above (four-space indent, UTF-8, control
// characters escaped), or the CSV header riddle,clue and one row per riddle, rows ended by CR LF.
QByteArray WriteRiddles(ExchangeFormat format, const ExportHeader& header, const RiddleList& riddles);
// The same text handed out a piece at a time (a CSV record, a JSON riddle), so that a large document
// is never held twice in memory on its way out.
using RiddleSink = std::function<void(const QByteArray&)>;
void WriteRiddles(ExchangeFormat format, const ExportHeader& header, const RiddleList& riddles,
                  const RiddleSink& sink);
