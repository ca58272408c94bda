// SPDX-License-Identifier: GPL-3.0-or-later
// The riddle document file (.rdz): writer, reader and the author settings text of its trailer.
//
// Layout, all numbers little-endian:
//   12 bytes  signature "VORNEKRIDDLE", plain
//    2 bytes  record count (riddles + 1 for the trailer)
//   records:  u16 sub-item count, i32 image index, caption text field, sub-item text fields
//   text field: u16 length L, then L enciphered bytes (EncryptText under the password, shift = its length)
// The last record is the trailer: caption "VORNEKRIDDLE", one sub-item holding the author settings.
//
// Failures are thrown as HalvixError with the user's text.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "riddlelist.h"
#include "safewrite.h"

inline constexpr const char* kSignature = "VORNEKRIDDLE";
inline constexpr std::size_t kMaxRiddles = 65534;    // records are counted in 16 bits, one is the trailer
inline constexpr std::size_t kMaxTextBytes = 65535;  // text lengths are 16-bit
inline constexpr std::size_t kMaxSubItems = 65535;
// The largest document the reader takes in: far beyond any real document (65,534 riddles with long clues
// take some tens of megabytes), and still within the memory of an ordinary machine.
inline constexpr std::uint64_t kMaxOpenBytes = 1024ull * 1024 * 1024;

// Writes every entry of `list` in order, each text enciphered under `password`. The list is
// expected to end with the trailer entry. A list the format cannot hold is refused before anything
// is written; the file is written as WriteDocumentFile (safewrite.h) writes it: atomically
// where it can, and on any failure with the old file as it was and no temporary file left.
void SaveRiddleList(const RiddleList& list, const QString& path, const std::string& password);

// Reads the file at `path` into `list`, deciphering with `password`. The list is replaced only on
// success; after any failure it holds what it held before. Missing file, bad signature, a file that
// ends early, a file that cannot be opened, one that is no regular file (a named pipe, a device) and
// one larger than kMaxOpenBytes are thrown as HalvixError. Bytes after the last record are not read;
// the file is read a piece at a time, never held whole.
void LoadRiddleList(RiddleList& list, const QString& path, const std::string& password);

// The same reader over bytes already in memory, with the same refusals but those of opening a file;
// `fileName` only names the file in messages.
RiddleList ParseRiddleDocument(const char* data, std::size_t size, const std::string& password,
                               const QString& fileName);
// The bytes SaveRiddleList writes for `list` (after the format's limits are checked).
std::string SerializeRiddleDocument(const RiddleList& list, const std::string& password);
// The same for `riddles` followed by `trailer`, without copying the riddles into one list.
std::string SerializeRiddleDocument(const RiddleList& riddles, const RiddleEntry& trailer,
                                    const std::string& password);

// The name of a file without its folder (the part after the last "/", "\" or ":"), as messages and
// the password prompt name a document.
QString FileNameWithoutFolder(const QString& path);

// True when the last entry is a trailer: its caption equals the signature byte for byte.
bool HasValidTrailer(const RiddleList& list);
RiddleEntry MakeTrailer(const std::string& authorSettings);

// --- The author settings text ---------------------------------------------------------------
// Seven lines joined by CR: the author name, five rule flags ("-1" set, "0" clear), the number of
// riddles. No line break after the last line.
using RuleFlags = std::array<bool, 5>;
// What each rule allows the loader, in the order of the flags (the window's rule list, top to bottom).
std::array<QString, 5> RuleTexts();
std::string BuildAuthorSettings(const std::string& authorName, const RuleFlags& rules,
                                std::size_t riddleCount);

// Splits at CR, LF or CR LF. An empty text has no lines; a break at the very end starts no new line.
std::vector<std::string> SplitSettingsLines(const std::string& text);

// A rule flag: a decimal number ("." as separator, blanks, sign, fraction, exponent) is set when
// not zero; else "True"/"False" in any case; anything else is no flag.
std::optional<bool> ReadRuleFlag(const std::string& line);

struct AuthorSettings {
    std::string authorName;
    RuleFlags rules{};
    std::optional<std::string> riddleCountLine;  // line 7 as stored, when present
};
// The whole text at once: at least six lines with five readable flags, or HalvixError(BadSettings)
// naming the line that fails.
AuthorSettings ParseAuthorSettings(const std::string& text);
