// SPDX-License-Identifier: GPL-3.0-or-later
// Riddles written out in plain text, as halvix-doc show prints them and the window exports them: the
// JSON and CSV shapes that the readers of riddleexchange.h take in again. Each writer hands its text
// out a piece at a time (a CSV record, a JSON riddle), so that a large document is never held twice in
// memory on its way out.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "authorsettings.h"
#include "riddlelist.h"

// What the author settings of a document say, as an export prints them.
struct ExportHeader {
    QString author;
    RuleFlags rules{};
    std::optional<std::uint64_t> riddleCount;  // the count the settings text stores, when it is a number
};
ExportHeader ExportHeaderOf(const AuthorSettings& settings);

// Where a writer's pieces go.
using RiddleSink = std::function<void(const QByteArray&)>;

// The JSON shape of riddleexchange.h with the keys in alphabetical order (Qt's own order), four-space
// indent, UTF-8, control characters escaped.
void WriteJsonRiddles(const ExportHeader& header, const RiddleList& riddles, const RiddleSink& sink);
// The CSV header riddle,clue and one row per riddle, rows ended by CR LF. The header carries nothing
// of `header`: a CSV file holds the riddles alone.
void WriteCsvRiddles(const ExportHeader& header, const RiddleList& riddles, const RiddleSink& sink);
