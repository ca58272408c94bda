// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON reader of the format table: the shape riddleexchange.h describes, read as a stream of values
// straight into riddle entries. A reader that builds a tree of the whole document first costs many times
// the text (a QJsonDocument of small values takes nine times it); streamed, reading costs the text, the
// entries made of it and a few bytes for each key of an object, whatever the shape of the input.
//
// The stream is RapidJSON's SAX reader (Debian's rapidjson-dev, headers only): it reads in place from
// the bytes, tells the byte offset of every value as it hands it over, parses without recursion, and
// refuses what RFC 8259 refuses. Every refusal keeps only a byte offset; lines and columns are worked
// out at the end, all of them in one walk over the text.
//
// The order in which faults are told is that of a reader that first takes the whole document in: a
// syntax fault anywhere, then a document that is no object, then a key given twice in one object, then
// the keys at the top (author, rules, riddleCount, riddles), and only then the riddles row by row.
#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ansitext.h"
#include "halvixerror.h"
#include "jsonlocator.h"
#include "riddledocument.h"
#include "riddleexchange.h"

namespace {

// A stored text holds at most 65,535 characters of the code page, and one takes at most six bytes of
// the input as a JSON escape: a string beyond that can never be stored and is refused before the text
// is read as JSON.
constexpr qsizetype kMaxJsonStringBytes = 6 * qsizetype(kMaxTextBytes) + 2;
// As deep as objects and arrays may nest; the shape needs four levels.
constexpr std::size_t kMaxNesting = 1024;

enum class JsonType { Null, Bool, Number, String, Array, Object };

QString TypeName(JsonType type) {
    switch (type) {
        case JsonType::Null:
            return QStringLiteral("null");
        case JsonType::Bool:
            return QCoreApplication::translate("Halvix", "a boolean");
        case JsonType::Number:
            return QCoreApplication::translate("Halvix", "a number");
        case JsonType::String:
            return QCoreApplication::translate("Halvix", "a string");
        case JsonType::Array:
            return QCoreApplication::translate("Halvix", "an array");
        case JsonType::Object:
            return QCoreApplication::translate("Halvix", "an object");
    }
    return {};
}

// Qt's own words for the faults of JSON syntax, which this reader's messages have always used; Qt's
// translations give them in the author's language.
QString QtWords(const char* text) { return QCoreApplication::translate("QJsonParseError", text); }

// The input as RapidJSON reads it: from memory, without copying, never past its end (a byte 0 in the
// text reads as the end, and is told as what it is afterwards). Offsets count from the input's start.
class InputBytes {
public:
    using Ch = char;
    InputBytes(const QByteArray& bytes, qsizetype from)
        : begin_(bytes.constData()), p_(begin_ + from), end_(begin_ + bytes.size()) {}
    Ch Peek() const { return p_ < end_ ? *p_ : '\0'; }
    Ch Take() { return p_ < end_ ? *p_++ : '\0'; }
    std::size_t Tell() const { return static_cast<std::size_t>(p_ - begin_); }
    // Only read, never written.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

private:
    const char* begin_;
    const char* p_;
    const char* end_;
};

// A value the reader met: what it was, and where. An object or an array is placed by its bracket, a
// number or a literal by its first character; a string only by its end, its start found when a message
// needs it.
struct SeenValue {
    bool present = false;
    JsonType type = JsonType::Null;
    qsizetype start = -1;
    qsizetype end = -1;
    bool given() const { return present && type != JsonType::Null; }
};

// A refusal of a value of the document, to be told with its path and where it stood.
struct JsonFault {
    JsonPath path;
    QString reason;
    qsizetype at = 0;
};

// What an object of the riddles array gave; judged once it ends, in the order of the checks of a row.
struct RiddleRow {
    int index = 0;
    qsizetype start = 0;
    QString unknownKey;
    qsizetype unknownKeyAt = -1;
    SeenValue riddle, clue, image, extra;
    std::string riddleText, clueText;
    double imageNumber = 0;
    std::size_t extraCount = 0;
    TextList extraItems;
    // The first extra sub-item that cannot be stored: its index, why, and which character.
    int badItem = -1;
    QString badItemReason;
    SeenValue badItemValue;
    qsizetype badItemChar = -1;
};

class JsonRiddleReader {
public:
    JsonRiddleReader(const QByteArray& bytes, const QString& source, std::size_t maxRows)
        : bytes_(bytes), source_(source), maxRows_(maxRows) {}

    ImportedRiddles read() {
        const qsizetype bom = bytes_.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        InputBytes input(bytes_, bom);
        stream_ = &input;
        rapidjson::Reader reader;
        const rapidjson::ParseResult result =
            reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(input,
                                                                                                 *this);
        if (result.IsError()) {
            if (result.Code() == rapidjson::kParseErrorTermination && syntax_)
                throwAt(syntax_->second, syntax_->first);
            throwSyntax(result.Code(), static_cast<qsizetype>(result.Offset()));
        }
        // A byte 0 after the document read as its end.
        if (static_cast<qsizetype>(input.Tell()) < bytes_.size())
            throwAt(static_cast<qsizetype>(input.Tell()), QtWords("garbage at the end of the document"));
        if (!rootIsObject_)
            throwAt(rootStart_,
                    QCoreApplication::translate("Halvix", "the document must be an object, not an array"));
        if (repeatedKeyAt_ >= 0)
            throwAt(repeatedKeyAt_,
                    QCoreApplication::translate("Halvix", "the key \"%1\" appears twice in this object")
                        .arg(repeatedKey_));
        judgeHead();
        checkAuthor();

        const std::vector<TextPos> places = PositionsOfBytes(bytes_, rowFaultOffsets_);
        for (std::size_t k = 0; k < places.size(); ++k) out_.refusals[k].at = places[k];
        return std::move(out_);
    }

    // --- RapidJSON's handler ---------------------------------------------------------------------

    bool Null() { return scalar(JsonType::Null, here() - 4); }
    bool Bool(bool b) {
        flag_ = b;
        return scalar(JsonType::Bool, here() - (b ? 4 : 5));
    }
    bool Int(int i) { return number(i); }
    bool Uint(unsigned u) { return number(u); }
    bool Int64(std::int64_t i) { return number(static_cast<double>(i)); }
    bool Uint64(std::uint64_t u) { return number(static_cast<double>(u)); }
    bool Double(double d) { return number(d); }
    // Numbers come as their text, read as Qt reads a number of JSON (correctly rounded), and so never
    // through RapidJSON's own conversion.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        return number(QByteArray::fromRawData(text, static_cast<qsizetype>(length)).toDouble());
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        text_ = std::string_view(text, length);
        return scalar(JsonType::String, -1);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        Frame& frame = frames_.back();
        const std::string_view key(text, length);
        const qsizetype quote = JsonStringStart(bytes_, here());
        if (!frame.keys.add(bytes_, key, quote) && repeatedKeyAt_ < 0) {
            repeatedKeyAt_ = quote;
            repeatedKey_ = JsonTextToString(key);
        }
        frame.key.assign(key);
        frame.keyQuote = quote;
        return true;
    }
    bool StartObject() { return open(JsonType::Object); }
    bool StartArray() { return open(JsonType::Array); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    // What a container is in the shape.
    enum class Role { Root, Rules, Riddles, Riddle, Extra, Other };

    struct Frame {
        Role role;
        JsonType type;
        JsonKeySet keys;  // an object's
        std::string key;  // an object's key whose value comes next
        qsizetype keyQuote = -1;
        std::size_t count = 0;  // an array's elements so far
    };

    qsizetype here() const { return static_cast<qsizetype>(stream_->Tell()); }

    [[noreturn]] void throwAt(qsizetype offset, const QString& reason) const {
        throw HalvixError(HalvixError::Kind::BadInput,
                          Where(source_, PositionOfByte(bytes_, offset)) + reason);
    }

    [[noreturn]] void throwSyntax(rapidjson::ParseErrorCode code, qsizetype at) const {
        const bool atEnd = at >= bytes_.size();
        const char c = atEnd ? '\0' : bytes_.at(at);
        // A separator that is missing is told, as it always was, just after the character found instead.
        const qsizetype after = atEnd ? at : at + 1;
        QString reason;
        switch (code) {
            case rapidjson::kParseErrorObjectMissName:
                if (c == '}') throwAt(after, QtWords("object is missing after a comma"));
                reason = atEnd ? QtWords("unterminated object") : QtWords("illegal value");
                break;
            case rapidjson::kParseErrorValueInvalid:
                // Where a value should be: the end of an object or an array after a comma, a word that
                // is none of true, false and null, or what is no number.
                if (c == '}' || c == ']') throwAt(after, QtWords("object is missing after a comma"));
                reason = atEnd || std::string_view("tfn,").find(c) != std::string_view::npos
                             ? QtWords("illegal value")
                             : QtWords("illegal number");
                break;
            case rapidjson::kParseErrorObjectMissColon:
                throwAt(after, atEnd ? QtWords("unterminated object") : QtWords("missing name separator"));
            case rapidjson::kParseErrorObjectMissCommaOrCurlyBracket:
                throwAt(after, atEnd ? QtWords("unterminated object") : QtWords("missing value separator"));
            case rapidjson::kParseErrorArrayMissCommaOrSquareBracket:
                throwAt(after, atEnd ? QtWords("unterminated array") : QtWords("missing value separator"));
            case rapidjson::kParseErrorStringMissQuotationMark:
            case rapidjson::kParseErrorStringEscapeInvalid:
                // A line break, a tab or another control character written as it is inside a string.
                if (!atEnd && static_cast<unsigned char>(c) < 0x20)
                    reason = QCoreApplication::translate(
                        "Halvix",
                        "a control character inside a string must be written as an escape, such as \\n");
                else if (code == rapidjson::kParseErrorStringMissQuotationMark)
                    reason = QtWords("unterminated string");
                else
                    reason = QtWords("invalid escape sequence");
                break;
            case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex:
            case rapidjson::kParseErrorStringUnicodeSurrogateInvalid:
                reason = QtWords("invalid escape sequence");
                break;
            case rapidjson::kParseErrorStringInvalidEncoding:
                reason = QtWords("invalid UTF8 string");
                break;
            case rapidjson::kParseErrorNumberTooBig:
            case rapidjson::kParseErrorNumberMissFraction:
            case rapidjson::kParseErrorNumberMissExponent:
                reason = QtWords("illegal number");
                break;
            case rapidjson::kParseErrorDocumentRootNotSingular:
                reason = QtWords("garbage at the end of the document");
                break;
            default:  // an empty document, a value that is none
                reason = QtWords("illegal value");
                break;
        }
        throwAt(at, reason);
    }

    // Where the value `v` begins.
    qsizetype startOf(const SeenValue& v) const {
        return v.start >= 0 ? v.start : JsonStringStart(bytes_, v.end);
    }

    // Where the value that begins now belongs: the top container and, in an object, the key before it.
    bool scalar(JsonType type, qsizetype start) {
        SeenValue value{true, type, start, here()};
        if (type == JsonType::Number) {
            // Back over the number's characters to its first.
            qsizetype s = value.end;
            while (s > 0 &&
                   std::string_view("0123456789+-.eE").find(bytes_.at(s - 1)) != std::string_view::npos)
                --s;
            value.start = s;
        }
        if (frames_.empty()) {
            // Only an object or an array makes a document.
            syntax_ = std::make_pair(QtWords("illegal value"), startOf(value));
            return false;
        }
        place(value);
        return true;
    }

    bool number(double d) {
        number_ = d;
        return scalar(JsonType::Number, -1);
    }

    bool open(JsonType type) {
        const SeenValue value{true, type, here(), -1};
        if (frames_.size() >= kMaxNesting) {
            syntax_ = std::make_pair(QtWords("too deeply nested document"), value.start);
            return false;
        }
        if (frames_.empty()) {
            rootStart_ = value.start;
            rootIsObject_ = type == JsonType::Object;
            frames_.push_back(Frame{rootIsObject_ ? Role::Root : Role::Other, type, {}, {}, -1, 0});
            return true;
        }
        frames_.push_back(Frame{place(value), type, {}, {}, -1, 0});
        return true;
    }

    bool close() {
        const Role role = frames_.back().role;
        frames_.pop_back();
        if (role == Role::Riddle) endRow();
        return true;
    }

    // Takes the value that begins now where it stands in the shape; a container's role is returned.
    Role place(const SeenValue& value) {
        Frame& frame = frames_.back();
        const std::size_t index = frame.count++;
        switch (frame.role) {
            case Role::Root:
                return placeInRoot(frame, value);
            case Role::Rules:
                ++ruleCount_;
                if (value.type == JsonType::Bool && index < 5) {
                    rules_[index] = flag_;
                } else if (value.type != JsonType::Bool && firstNonBoolRule_ < 0) {
                    firstNonBoolRule_ = static_cast<int>(index);
                    firstNonBool_ = value;
                }
                return Role::Other;
            case Role::Riddles:
                return placeRow(index, value);
            case Role::Riddle:
                return placeInRow(frame, value);
            case Role::Extra:
                placeItem(index, value);
                return Role::Other;
            case Role::Other:
                break;
        }
        return Role::Other;
    }

    Role placeInRoot(const Frame& frame, const SeenValue& value) {
        const std::string& key = frame.key;
        if (key == "author") {
            author_ = value;
            if (value.type == JsonType::String) authorText_.assign(text_);
        } else if (key == "rules") {
            rules_ = {};
            ruleCount_ = 0;
            firstNonBoolRule_ = -1;
            rulesValue_ = value;
            if (value.type == JsonType::Array) return Role::Rules;
        } else if (key == "riddleCount") {
            riddleCount_ = value;
        } else if (key == "riddles") {
            riddles_ = value;
            if (value.type == JsonType::Array) return Role::Riddles;
        } else {
            noteUnknown(key, frame.keyQuote, rootUnknownKey_, rootUnknownKeyAt_);
        }
        return Role::Other;
    }

    static void noteUnknown(const std::string& key, qsizetype quote, QString& first, qsizetype& firstAt) {
        // Told in the order of the keys' texts, as a reader that sorts an object's keys tells them.
        const QString text = JsonTextToString(key);
        if (firstAt < 0 || text < first) {
            first = text;
            firstAt = quote;
        }
    }

    Role placeRow(std::size_t index, const SeenValue& value) {
        if (index >= maxRows_) {
            if (!tooMany_.present) tooMany_ = value;
            return Role::Other;
        }
        // A key given twice refuses the whole input: no row is built after it (a "riddles" given many
        // times would otherwise build rows without end).
        if (repeatedKeyAt_ >= 0) return Role::Other;
        if (value.type != JsonType::Object) {
            // The value may be a string, placed only once its start is looked for.
            rowFault(static_cast<int>(index),
                     JsonFault{{QStringLiteral("riddles"), static_cast<int>(index)},
                               mustBe(JsonType::Object, value.type),
                               0},
                     value, -1);
            return Role::Other;
        }
        row_.emplace();
        row_->index = static_cast<int>(index);
        row_->start = value.start;
        return Role::Riddle;
    }

    Role placeInRow(const Frame& frame, const SeenValue& value) {
        RiddleRow& row = *row_;
        const std::string& key = frame.key;
        if (key == "riddle") {
            row.riddle = value;
            row.riddleText.assign(value.type == JsonType::String ? text_ : std::string_view());
        } else if (key == "clue") {
            row.clue = value;
            row.clueText.assign(value.type == JsonType::String ? text_ : std::string_view());
        } else if (key == "imageIndex") {
            row.image = value;
            row.imageNumber = number_;
        } else if (key == "extraSubItems") {
            row.extra = value;
            row.extraCount = 0;
            row.extraItems.clear();
            row.badItem = -1;
            if (value.type == JsonType::Array) return Role::Extra;
        } else {
            noteUnknown(key, frame.keyQuote, row.unknownKey, row.unknownKeyAt);
        }
        return Role::Other;
    }

    void placeItem(std::size_t index, const SeenValue& value) {
        RiddleRow& row = *row_;
        ++row.extraCount;
        // Once the row is refused, or has more items than an entry holds, the items only count.
        if (row.badItem >= 0 || row.extraCount + 1 > kMaxSubItems) return;
        const auto refuseItem = [&](QString reason, qsizetype charIndex) {
            row.badItem = static_cast<int>(index);
            row.badItemReason = std::move(reason);
            row.badItemValue = value;
            row.badItemChar = charIndex;
        };
        if (value.type != JsonType::String) return refuseItem(mustBe(JsonType::String, value.type), -1);
        // An extra sub-item is stored exactly as given.
        if (AsciiPrefixLength(text_.data(), static_cast<qsizetype>(text_.size())) ==
                static_cast<qsizetype>(text_.size()) &&
            text_.find('\0') == std::string_view::npos) {
            if (text_.size() > kMaxTextBytes) return refuseItem(itemTooLong(text_.size()), -1);
            row.extraItems.push_back(text_);
            return;
        }
        auto checked = CheckStorable(JsonTextToString(text_), LineBreaks::Allowed);
        if (const auto* refusal = std::get_if<StorableTextRefusal>(&checked))
            return refuseItem(refusal->describe(QCoreApplication::translate("Halvix", "the extra sub-item")),
                              refusal->index);
        const std::string& stored = std::get<std::string>(checked);
        if (stored.size() > kMaxTextBytes) return refuseItem(itemTooLong(stored.size()), -1);
        row.extraItems.push_back(stored);
    }

    static QString itemTooLong(std::size_t bytes) {
        return QCoreApplication::translate(
                   "Halvix",
                   "the extra sub-item takes %1 bytes in the document, more than the %2 a text can hold")
            .arg(bytes)
            .arg(kMaxTextBytes);
    }

    static QString mustBe(JsonType wanted, JsonType got) {
        return QCoreApplication::translate("Halvix", "must be %1, not %2")
            .arg(TypeName(wanted), TypeName(got));
    }

    // --- A row, judged when its object ends --------------------------------------------------------

    void endRow() {
        RiddleRow row = std::move(*row_);
        row_.reset();
        const JsonPath at{QStringLiteral("riddles"), row.index};
        const auto path = [&](const char* key) {
            JsonPath p = at;
            p.push_back(QString::fromLatin1(key));
            return p;
        };
        const auto refuse = [&](JsonPath where, QString reason, const SeenValue& value, qsizetype charIndex) {
            rowFault(row.index, JsonFault{std::move(where), std::move(reason), 0}, value, charIndex);
        };
        if (row.unknownKeyAt >= 0) {
            const SeenValue key{true, JsonType::String, row.unknownKeyAt, -1};
            return refuse(at, unknownKey(row.unknownKey, kRowKeys), key, -1);
        }
        if (row.riddle.present && row.riddle.type != JsonType::String)
            return refuse(path("riddle"), mustBe(JsonType::String, row.riddle.type), row.riddle, -1);
        if (row.clue.given() && row.clue.type != JsonType::String)
            return refuse(path("clue"), mustBe(JsonType::String, row.clue.type), row.clue, -1);

        const bool ascii = isAscii(row.riddleText) && isAscii(row.clueText);
        auto made = ascii ? MakeRiddleEntryFromAscii(row.riddleText, row.clueText)
                          : MakeRiddleEntry(JsonTextToString(row.riddleText), JsonTextToString(row.clueText));
        if (const auto* refusal = std::get_if<EntryRefusal>(&made)) {
            const bool onRiddle = refusal->field == EntryRefusal::Field::Riddle;
            const QString text = JsonTextToString(onRiddle ? row.riddleText : row.clueText);
            if (refusal->reason == EntryRefusal::Reason::Empty) {
                const SeenValue object{true, JsonType::Object, row.start, -1};
                return refuse(at, refusal->describe(text), object, -1);
            }
            return refuse(path(onRiddle ? "riddle" : "clue"), refusal->describe(text),
                          onRiddle ? row.riddle : row.clue, refusal->index);
        }
        RiddleEntry entry = std::get<RiddleEntry>(std::move(made));

        if (row.image.present) {
            if (row.image.type != JsonType::Number)
                return refuse(path("imageIndex"), mustBe(JsonType::Number, row.image.type), row.image, -1);
            const double n = row.imageNumber;
            if (n != std::floor(n) || n < std::numeric_limits<std::int32_t>::min() ||
                n > std::numeric_limits<std::int32_t>::max())
                return refuse(path("imageIndex"),
                              QCoreApplication::translate(
                                  "Halvix", "must be a whole number from -2147483648 to 2147483647"),
                              row.image, -1);
            entry.imageIndex = static_cast<std::int32_t>(n);
        }
        if (row.extra.present) {
            if (row.extra.type != JsonType::Array)
                return refuse(path("extraSubItems"), mustBe(JsonType::Array, row.extra.type), row.extra, -1);
            if (row.extraCount + 1 > kMaxSubItems)
                return refuse(
                    path("extraSubItems"),
                    QCoreApplication::translate("Halvix", "a riddle holds at most %1 extra sub-items")
                        .arg(kMaxSubItems - 1),
                    row.extra, -1);
            if (row.badItem >= 0) {
                JsonPath item = path("extraSubItems");
                item.push_back(row.badItem);
                return refuse(std::move(item), row.badItemReason, row.badItemValue, row.badItemChar);
            }
            for (const std::string_view item : row.extraItems) entry.subItems.push_back(item);
            entry.subItems.shrink();
        }
        out_.entries.push_back(std::move(entry));
    }

    static bool isAscii(const std::string& text) {
        return AsciiPrefixLength(text.data(), static_cast<qsizetype>(text.size())) ==
               static_cast<qsizetype>(text.size());
    }

    // Keeps the first refusals with the byte offset they are told at.
    void rowFault(int index, JsonFault fault, const SeenValue& value, qsizetype charIndex) {
        ++out_.refusedRows;
        if (out_.refusals.size() >= kKeptRefusals) return;
        qsizetype offset = startOf(value);
        if (charIndex >= 0 && value.type == JsonType::String)
            offset = JsonCharacterOffset(bytes_, offset, charIndex);
        out_.refusals.push_back(ImportRefusal{index + 1, {}, PathText(fault.path), std::move(fault.reason)});
        rowFaultOffsets_.push_back(offset);
    }

    // --- The keys at the top, judged once the document is read ---------------------------------

    static inline const QStringList kRootKeys{QStringLiteral("author"), QStringLiteral("rules"),
                                              QStringLiteral("riddleCount"), QStringLiteral("riddles")};
    static inline const QStringList kRowKeys{QStringLiteral("riddle"), QStringLiteral("clue"),
                                             QStringLiteral("imageIndex"), QStringLiteral("extraSubItems")};

    static QString unknownKey(const QString& key, const QStringList& known) {
        return QCoreApplication::translate("Halvix", "unknown key \"%1\" (known keys: %2)")
            .arg(key, known.join(QStringLiteral(", ")));
    }

    [[noreturn]] void throwHeadFault(const JsonPath& path, qsizetype at, const QString& reason) const {
        const QString place = PathText(path);
        throwAt(at, (place.isEmpty() ? QString() : place + QStringLiteral(": ")) + reason);
    }

    void judgeHead() {
        if (rootUnknownKeyAt_ >= 0)
            throwHeadFault({}, rootUnknownKeyAt_, unknownKey(rootUnknownKey_, kRootKeys));
        if (author_.given() && author_.type != JsonType::String)
            throwHeadFault({QStringLiteral("author")}, startOf(author_),
                           mustBe(JsonType::String, author_.type));
        if (author_.given()) out_.author = JsonTextToString(authorText_);
        if (rulesValue_.given()) {
            const JsonPath path{QStringLiteral("rules")};
            if (rulesValue_.type != JsonType::Array)
                throwHeadFault(path, startOf(rulesValue_), mustBe(JsonType::Array, rulesValue_.type));
            if (ruleCount_ != 5)
                throwHeadFault(path, rulesValue_.start,
                               QCoreApplication::translate("Halvix", "must hold five booleans, not %1 values")
                                   .arg(ruleCount_));
            if (firstNonBoolRule_ >= 0)
                throwHeadFault({QStringLiteral("rules"), firstNonBoolRule_}, startOf(firstNonBool_),
                               mustBe(JsonType::Bool, firstNonBool_.type));
            out_.rules = rules_;
        }
        if (riddleCount_.given() && riddleCount_.type != JsonType::Number)
            throwHeadFault({QStringLiteral("riddleCount")}, startOf(riddleCount_),
                           mustBe(JsonType::Number, riddleCount_.type));
        if (!riddles_.present)
            throwAt(rootStart_, QCoreApplication::translate("Halvix", "the key \"riddles\" is missing"));
        if (riddles_.type != JsonType::Array)
            throwHeadFault({QStringLiteral("riddles")}, startOf(riddles_),
                           mustBe(JsonType::Array, riddles_.type));
        if (tooMany_.present) {
            const JsonPath path{QStringLiteral("riddles"), static_cast<int>(maxRows_)};
            RefuseTooManyRows(Where(source_, PositionOfByte(bytes_, startOf(tooMany_))) + PathText(path) +
                                  QStringLiteral(": "),
                              maxRows_);
        }
    }

    // The author name is checked here, so that its refusal names the very place.
    void checkAuthor() {
        if (!out_.author) return;
        const qsizetype quote = startOf(author_);
        try {
            AuthorNameToStore(*out_.author, [&](qsizetype i) {
                return Where(source_, PositionOfByte(bytes_, JsonCharacterOffset(bytes_, quote, i)));
            });
        } catch (const HalvixError& e) {
            out_.authorRefusal = e.message();
        }
    }

    const QByteArray& bytes_;
    const QString& source_;
    const std::size_t maxRows_;
    InputBytes* stream_ = nullptr;

    std::vector<Frame> frames_;
    // What the last scalar carried.
    std::string_view text_;
    double number_ = 0;
    bool flag_ = false;

    std::optional<std::pair<QString, qsizetype>> syntax_;  // a fault the reader was stopped for
    qsizetype rootStart_ = 0;
    bool rootIsObject_ = false;
    qsizetype repeatedKeyAt_ = -1;
    QString repeatedKey_;

    QString rootUnknownKey_;
    qsizetype rootUnknownKeyAt_ = -1;
    SeenValue author_, rulesValue_, riddleCount_, riddles_;
    std::string authorText_;
    RuleFlags rules_{};
    std::size_t ruleCount_ = 0;
    int firstNonBoolRule_ = -1;
    SeenValue firstNonBool_;
    SeenValue tooMany_;  // the first row past the most the document can take

    std::optional<RiddleRow> row_;
    std::vector<qsizetype> rowFaultOffsets_;
    ImportedRiddles out_;
};

[[noreturn]] void RefuseLongJsonString(const QByteArray& bytes, qsizetype at, const QString& source) {
    throw HalvixError(HalvixError::Kind::BadInput,
                      Where(source, PositionOfByte(bytes, at)) +
                          QCoreApplication::translate(
                              "Halvix",
                              "the text that starts here is longer than %1 bytes, far more than a document "
                              "can store in a text")
                              .arg(kMaxJsonStringBytes));
}

}  // namespace

ImportedRiddles ReadJsonRiddles(QByteArray bytes, const QString& source, std::size_t maxRows) {
    // Checked strictly first, so that a fault of the encoding is told with its place whatever follows.
    CheckUtf8(bytes, source);
    if (const qsizetype at = FirstLongJsonString(bytes, kMaxJsonStringBytes); at >= 0)
        RefuseLongJsonString(bytes, at, source);
    return JsonRiddleReader(bytes, source, maxRows).read();
}

TextPos JsonKeyPosition(const QByteArray& json, const QString& key, qsizetype charIndex) {
    JsonLocator locator(json);
    return PositionOfByte(json, locator.offsetOf({key}, charIndex));
}
