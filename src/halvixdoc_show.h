// halvix-doc show and check: a document opened as the window opens it, and its contents as text,
// JSON or CSV.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "riddlefile.h"

namespace halvixdoc {

struct ShownRiddle {
    QString riddle;               // unscrambled with the display key
    std::optional<QString> clue;  // the stored clue form undone, line breaks as LF; none without sub-items
    std::int32_t imageIndex = 0;
    QStringList extraSubItems;  // exactly as stored
};

struct ShownDocument {
    QString author;
    RuleFlags rules{};
    std::optional<std::uint64_t> riddleCount;  // the count the settings text stores, when it is a number
    std::vector<ShownRiddle> riddles;
};

// Reads the document at `path` under `password` and proves the password by its trailer, as the
// window's open does; then reads the author settings. Throws ToolError: kExitWrongPassword for a
// password that does not open it, kExitDocument for a file that cannot be read (missing, held, bad
// signature, truncated, no trailer, settings that cannot be read), with the window's texts.
ShownDocument OpenDocumentForShow(const QString& path, const std::string& password);

// The rule texts of the window's rule list, in the order of the flags.
const QStringList& RuleTexts();

QByteArray FormatText(const ShownDocument& doc);
QByteArray FormatJson(const ShownDocument& doc);
QByteArray FormatCsv(const ShownDocument& doc);

}  // namespace halvixdoc
