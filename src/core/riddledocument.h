// SPDX-License-Identifier: GPL-3.0-or-later
// The one document API: riddle entries made from what the author typed, a document opened with its
// password, and a document saved with its author settings. The window, halvix-doc and the tests all go
// through it, so that a riddle means the same and a document reads and writes the same everywhere.
// The file format underneath is documentformat.h.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "ansitext.h"
#include "authorsettings.h"
#include "documentformat.h"
#include "riddlelist.h"

// --- Entries ---------------------------------------------------------------------------------

// The characters a riddle is made of: the letters A to Z and a to z and the digits 0 to 9.
bool IsRiddleCharacter(QChar c);

// Why a typed riddle or clue cannot become an entry, and where.
struct EntryRefusal {
    enum class Field { Riddle, Clue };
    enum class Reason {
        Empty,               // the riddle or the clue is empty ("Riddle or Clue cannot be empty")
        NotRiddleCharacter,  // a riddle character outside the letters and digits
        NotInCodePage,       // a character the document's code page cannot hold
        NulCharacter,        // U+0000, which a document never stores
        TooLong,             // more bytes than a text field holds
    };
    Field field = Field::Riddle;
    Reason reason = Reason::Empty;
    qsizetype index = -1;   // the offending character (UTF-16 index in the typed text); -1: the whole text
    std::size_t bytes = 0;  // TooLong: the bytes the text would take in the document

    // "the riddle holds " " (U+0020); a riddle is made of ...", in the words halvix-doc and the import
    // report use; `text` is the typed text the index points into.
    QString describe(const QString& text) const;
};

// The entry the riddle list holds for a riddle and its clue as typed: the riddle scrambled with the
// display key, the clue with every line break (CR LF, LF or a lone CR) as CR LF in stored clue form,
// image index 0. Refuses, before anything is made: an empty riddle or clue, a riddle character outside
// the letters and digits, a character the code page cannot hold, U+0000, and texts longer than a
// document can store.
std::variant<RiddleEntry, EntryRefusal> MakeRiddleEntry(const QString& riddle, const QString& clue);
// The same entry or refusal for a riddle and clue given as ASCII bytes (none above 0x7F), made without
// converting them: an import's rows are mostly such text.
std::variant<RiddleEntry, EntryRefusal> MakeRiddleEntryFromAscii(std::string_view riddle,
                                                                 std::string_view clue);

// The riddle of an entry as the author typed it (unscrambled).
QString RiddleOf(const RiddleEntry& entry);
// The clue of an entry as the author typed it: the stored clue form undone, every line break as LF.
// Empty for an entry without a sub-item (only a foreign file holds one).
QString ClueOf(const RiddleEntry& entry);

// --- Passwords -------------------------------------------------------------------------------

// The longest document password: the open's password prompt takes no more.
inline constexpr std::size_t kMaxPasswordLength = 255;

// Why a password of `length` characters cannot be set for a document, or nothing when it can (the empty
// password included). The cipher moves each character as many places as the password is long, through
// an alphabet of 255: a password of 255 characters (a multiple of 255) moves every character onto
// itself and leaves the document readable by anyone; a longer one could never be typed at the open.
std::optional<QString> PasswordRefusal(std::size_t length);

// --- Documents -----------------------------------------------------------------------------

// A document as the open reads it: its riddles (the trailer taken off), the trailer's author settings
// text as stored, and that text read.
struct OpenedDocument {
    RiddleList riddles;
    std::string settingsText;
    AuthorSettings settings;
};

// Reads the document at `path` under `password` and proves the password by the trailer. Throws
// HalvixError: FileMissing, CannotOpen, BadSignature, Truncated, Damaged and NoRecords for a file that cannot
// be read as a document; WrongPassword ("Password is incorrect") when the trailer does not decipher to
// the signature; BadSettings for a trailer whose author settings cannot be applied.
OpenedDocument OpenRiddleDocument(const QString& path, const std::string& password);
// The same open over a document's bytes already in memory (`fileName` names it in messages): the same
// document, or the same failures but those of a file that cannot be opened.
OpenedDocument OpenRiddleDocument(const char* data, std::size_t size, const std::string& password,
                                  const QString& fileName);

// Writes `riddles` followed by the trailer that carries `settingsText` to `path`, every text
// enciphered under `password`, as WriteDocumentFile writes (with CreateNew only where no file has
// the name). The list itself is not touched.
void SaveRiddleDocument(const QString& path, const RiddleList& riddles, const std::string& settingsText,
                        const std::string& password, WriteMode mode = WriteMode::Replace);
// The bytes SaveRiddleDocument writes.
std::string SerializeRiddleDocument(const RiddleList& riddles, const std::string& settingsText,
                                    const std::string& password);
