// SPDX-License-Identifier: GPL-3.0-or-later
#include "riddledocument.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <new>

#include "ansitext.h"
#include "halvixerror.h"

namespace {

QString FieldName(EntryRefusal::Field field) {
    return field == EntryRefusal::Field::Riddle ? QCoreApplication::translate("Halvix", "the riddle")
                                                : QCoreApplication::translate("Halvix", "the clue");
}

// The stored clue form in one pass: every line break (CR LF, LF or a lone CR) as the clue field hands it
// out, CR LF, with the CR then stored as CR ", " (ToStoredClue): "\r, \n".
std::string StoredClueForm(std::string text) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // The next CR and the next LF, each found by memchr and looked for again only once passed.
    const auto find = [end](const char* from, char c) {
        const void* hit = std::memchr(from, c, static_cast<std::size_t>(end - from));
        return hit ? static_cast<const char*>(hit) : end;
    };
    const char* from = begin;
    const char* cr = find(from, '\r');
    const char* lf = find(from, '\n');
    // Most clues are one line: kept as they are, without a copy.
    if (cr == end && lf == end) return text;
    std::string out;
    out.reserve(text.size() + 16);
    while (cr != end || lf != end) {
        const char* at = std::min(cr, lf);
        out.append(from, static_cast<std::size_t>(at - from));
        out += "\r, \n";
        from = at + 1;
        if (at == cr && from < end && *from == '\n') ++from;  // CR LF is one break
        if (cr < from) cr = find(from, '\r');
        if (lf < from) lf = find(from, '\n');
    }
    out.append(from, static_cast<std::size_t>(end - from));
    return out;
}

// And back, in one pass over the stored bytes: each CR, with the ", " the stored form puts after it
// and then an LF where one follows, becomes one LF; so do a lone CR and a CR LF in a foreign file.
std::string WithLfBreaks(std::string_view stored) {
    std::string out;
    out.reserve(stored.size());
    std::size_t from = 0;
    for (std::size_t cr = stored.find('\r'); cr != std::string_view::npos; cr = stored.find('\r', from)) {
        out.append(stored.substr(from, cr - from));
        out += '\n';
        from = cr + 1;
        if (stored.substr(from, 2) == ", ") from += 2;
        if (from < stored.size() && stored[from] == '\n') ++from;
    }
    out.append(stored.substr(from));
    return out;
}

// The text in the document's code page, or the refusal of its first character that a document
// cannot store. A clue spans lines.
std::variant<std::string, EntryRefusal> ToDocumentText(const QString& text, EntryRefusal::Field field) {
    auto checked = CheckStorable(text, LineBreaks::Allowed);
    if (const auto* refusal = std::get_if<StorableTextRefusal>(&checked)) {
        const auto reason = refusal->reason == StorableTextRefusal::Reason::NulCharacter
                                ? EntryRefusal::Reason::NulCharacter
                                : EntryRefusal::Reason::NotInCodePage;
        return EntryRefusal{field, reason, refusal->index, 0};
    }
    return std::get<std::string>(std::move(checked));
}

// The entry of a riddle whose characters are checked (letters and digits, as bytes) and of a clue in
// the code page without U+0000: the clue's stored form may still be too long.
std::variant<RiddleEntry, EntryRefusal> EntryOfCheckedTexts(const std::string& riddle, std::string clue) {
    std::string stored = StoredClueForm(std::move(clue));
    if (stored.size() > kMaxTextBytes)
        return EntryRefusal{EntryRefusal::Field::Clue, EntryRefusal::Reason::TooLong, -1, stored.size()};
    return RiddleEntry{ScrambleRiddle(riddle), TextList::of(std::move(stored)), 0};
}

}  // namespace

bool IsRiddleCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

QString EntryRefusal::describe(const QString& text) const {
    const QString what = FieldName(field);
    switch (reason) {
        case Reason::Empty:
            return QCoreApplication::translate("Halvix", "Riddle or Clue cannot be empty");
        case Reason::NotRiddleCharacter:
            return what + QCoreApplication::translate("Halvix", " holds ") +
                   DescribeCharacter(CodePointAt(text, index)) +
                   QCoreApplication::translate(
                       "Halvix",
                       "; a riddle is made of the letters A to Z, a to z and the digits 0 to 9 only");
        case Reason::NotInCodePage:
        case Reason::NulCharacter: {
            const auto storable = reason == Reason::NulCharacter ? StorableTextRefusal::Reason::NulCharacter
                                                                 : StorableTextRefusal::Reason::NotInCodePage;
            return StorableTextRefusal{storable, index, CodePointAt(text, index)}.describe(what);
        }
        case Reason::TooLong:
            return QCoreApplication::translate(
                       "Halvix", "%1 takes %2 bytes in the document, more than the %3 a text can hold")
                .arg(what)
                .arg(bytes)
                .arg(kMaxTextBytes);
    }
    return {};
}

std::variant<RiddleEntry, EntryRefusal> MakeRiddleEntry(const QString& riddle, const QString& clue) {
    using Field = EntryRefusal::Field;
    using Reason = EntryRefusal::Reason;
    if (riddle.isEmpty() || clue.isEmpty())
        return EntryRefusal{riddle.isEmpty() ? Field::Riddle : Field::Clue};

    for (qsizetype i = 0; i < riddle.size(); ++i) {
        if (!IsRiddleCharacter(riddle.at(i)))
            return EntryRefusal{Field::Riddle, Reason::NotRiddleCharacter, i, 0};
    }
    // Letters and digits take one byte each.
    if (static_cast<std::size_t>(riddle.size()) > kMaxTextBytes)
        return EntryRefusal{Field::Riddle, Reason::TooLong, -1, static_cast<std::size_t>(riddle.size())};

    // A clue's text needs at least a byte per UTF-16 unit, so one far too long is refused before it is
    // converted at all.
    if (static_cast<std::size_t>(clue.size()) > kMaxTextBytes)
        return EntryRefusal{Field::Clue, Reason::TooLong, -1, static_cast<std::size_t>(clue.size())};
    auto clueBytes = ToDocumentText(clue, Field::Clue);
    if (auto* refusal = std::get_if<EntryRefusal>(&clueBytes)) return *refusal;

    // Letters and digits only, so one byte each, as they are.
    std::string plain(static_cast<std::size_t>(riddle.size()), '\0');
    for (qsizetype i = 0; i < riddle.size(); ++i)
        plain[static_cast<std::size_t>(i)] = static_cast<char>(riddle.at(i).unicode());
    return EntryOfCheckedTexts(plain, std::get<std::string>(std::move(clueBytes)));
}

std::variant<RiddleEntry, EntryRefusal> MakeRiddleEntryFromAscii(std::string_view riddle,
                                                                 std::string_view clue) {
    using Field = EntryRefusal::Field;
    using Reason = EntryRefusal::Reason;
    // As MakeRiddleEntry, in its order: in ASCII a byte is a character, so indexes and lengths agree.
    if (riddle.empty() || clue.empty()) return EntryRefusal{riddle.empty() ? Field::Riddle : Field::Clue};
    for (std::size_t i = 0; i < riddle.size(); ++i) {
        if (!IsRiddleCharacter(QChar(static_cast<char16_t>(static_cast<unsigned char>(riddle[i])))))
            return EntryRefusal{Field::Riddle, Reason::NotRiddleCharacter, static_cast<qsizetype>(i), 0};
    }
    if (riddle.size() > kMaxTextBytes) return EntryRefusal{Field::Riddle, Reason::TooLong, -1, riddle.size()};
    if (clue.size() > kMaxTextBytes) return EntryRefusal{Field::Clue, Reason::TooLong, -1, clue.size()};
    if (const std::size_t nul = clue.find('\0'); nul != std::string_view::npos)
        return EntryRefusal{Field::Clue, Reason::NulCharacter, static_cast<qsizetype>(nul), 0};
    return EntryOfCheckedTexts(std::string(riddle), std::string(clue));
}

QString RiddleOf(const RiddleEntry& entry) { return FromAnsi(UnscrambleRiddle(entry.caption)); }

QString ClueOf(const RiddleEntry& entry) {
    if (entry.subItems.empty()) return {};
    return FromAnsi(WithLfBreaks(entry.subItems.front()));
}

std::optional<QString> PasswordRefusal(std::size_t length) {
    if (length > kMaxPasswordLength)
        return QCoreApplication::translate(
                   "Halvix",
                   "The password is longer than %1 characters (it has %2): the password prompt of the "
                   "open takes no more")
            .arg(kMaxPasswordLength)
            .arg(length);
    if (length > 0 && length % 255 == 0)
        return QCoreApplication::translate(
                   "Halvix",
                   "A password of %1 characters would leave the document unenciphered: the cipher moves "
                   "each character as many places as the password has characters, and %1 places bring "
                   "every character back to itself. Please choose a password of another length")
            .arg(length);
    return std::nullopt;
}

namespace {

// What makes the records read from a document an opened document, wherever they were read from: at least
// one record, the last a trailer that deciphers to the signature (which proves the password), and author
// settings in it that can be read. The riddles are the records before the trailer.
OpenedDocument ProveDocument(RiddleList list, const QString& fileName) {
    if (list.empty())
        throw HalvixError(
            HalvixError::Kind::NoRecords,
            QCoreApplication::translate("Halvix", "File %1 holds no records, probably file is corrupted")
                .arg(fileName));
    if (!HasValidTrailer(list))
        throw HalvixError(HalvixError::Kind::WrongPassword,
                          QCoreApplication::translate("Halvix", "Password is incorrect"));
    if (list.back().subItems.empty())
        throw HalvixError(HalvixError::Kind::BadSettings,
                          QCoreApplication::translate(
                              "Halvix", "File %1 carries no author settings, probably file is corrupted")
                              .arg(fileName));

    OpenedDocument doc;
    // Every line is read before the caller applies anything, so settings that fail part way
    // change nothing.
    doc.settingsText = std::string(list.back().subItems.front());
    try {
        doc.settings = ParseAuthorSettings(doc.settingsText);
    } catch (const HalvixError& e) {
        // Said in words what is wrong with the document, then the detail.
        throw HalvixError(HalvixError::Kind::BadSettings,
                          QCoreApplication::translate(
                              "Halvix", "File %1 cannot be opened: its author settings are damaged. %2")
                              .arg(fileName, e.message()));
    }
    list.pop_back();
    doc.riddles = std::move(list);
    return doc;
}

// `read` reads the records; running out of memory on the way is told as a document too large.
template <typename Read>
OpenedDocument Open(const QString& name, const Read& read) {
    const QString fileName = PrintableName(name);
    try {
        return ProveDocument(read(), fileName);
    } catch (const std::bad_alloc&) {
        throw HalvixError(
            HalvixError::Kind::TooLarge,
            QCoreApplication::translate("Halvix", "File %1 is too large to open").arg(fileName));
    }
}

}  // namespace

OpenedDocument OpenRiddleDocument(const QString& path, const std::string& password) {
    // Read a piece at a time from the file into the memory the list keeps its texts in.
    return Open(FileNameWithoutFolder(path), [&] {
        RiddleList list;
        LoadRiddleList(list, path, password);
        return list;
    });
}

OpenedDocument OpenRiddleDocument(const char* data, std::size_t size, const std::string& password,
                                  const QString& fileName) {
    return Open(fileName, [&] { return ParseRiddleDocument(data, size, password, fileName); });
}

std::string SerializeRiddleDocument(const RiddleList& riddles, const std::string& settingsText,
                                    const std::string& password) {
    return SerializeDocument(riddles, MakeTrailer(settingsText), password);
}

void SaveRiddleDocument(const QString& path, const RiddleList& riddles, const std::string& settingsText,
                        const std::string& password, WriteMode mode) {
    SaveDocument(path, riddles, MakeTrailer(settingsText), password, mode);
}
