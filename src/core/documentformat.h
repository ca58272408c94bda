// SPDX-License-Identifier: GPL-3.0-or-later
// The riddle document file (.rdz): its writer and its reader. The author settings text its trailer
// carries is authorsettings.h.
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
#include <cstdint>
#include <string>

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
// one larger than kMaxOpenBytes are thrown as HalvixError, and so is a file whose records do not fill
// it exactly (fewer than its count says, or bytes after the last): the structure shows it damaged,
// whatever the password. The file is read a piece at a time into the memory the list keeps its texts
// in, so that it is never held twice, and shared with other readers.
void LoadRiddleList(RiddleList& list, const QString& path, const std::string& password);

// The same reader over bytes already in memory, with the same refusals but those of opening a file;
// `fileName` only names the file in messages.
RiddleList ParseRiddleDocument(const char* data, std::size_t size, const std::string& password,
                               const QString& fileName);
// The bytes SaveRiddleList writes for `list`, which ends with its trailer (after the format's limits
// are checked).
std::string SerializeRiddleList(const RiddleList& list, const std::string& password);
// The same for `riddles` followed by `trailer`, without copying the riddles into one list.
std::string SerializeDocument(const RiddleList& riddles, const RiddleEntry& trailer,
                              const std::string& password);
// Writes those bytes to `path` as SaveRiddleList writes a list, with WriteDocumentFile's `mode`.
void SaveDocument(const QString& path, const RiddleList& riddles, const RiddleEntry& trailer,
                  const std::string& password, WriteMode mode = WriteMode::Replace);

// The name of a file without its folder (the part after the last "/", "\" or ":"), as messages and
// the password prompt name a document; a path that ends in one of them, whole.
QString FileNameWithoutFolder(const QString& path);

// True when the last entry is a trailer: its caption equals the signature byte for byte.
bool HasValidTrailer(const RiddleList& list);
RiddleEntry MakeTrailer(const std::string& authorSettings);
