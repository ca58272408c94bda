/*
 * A strict JSON parser that builds JsonNode trees, keeping numbers as their source text and giving
 * each string character a source position. It also has helpers that name node kinds and write text
 * as a JSON string literal. JsonReader makes one pass with a single index: readValue picks a
 * reader by the first character, and each object or array level adds one to the depth. Objects
 * keep keys and items as parallel vectors. Every error throws ToolError with kExitUsage and a line
 * and column, falling back to the position after the end when the input runs out.
 */
#include "halvixdoc_json.h"

namespace halvixdoc {

// A linear scan in which keys[i] pairs with items[i]. The parser refuses duplicate keys, so at
// most one key can match.
const JsonNode* JsonNode::member(const QString& key) const {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].text == key) return &items[i];
    return nullptr;
}

QString JsonKindName(JsonNode::Kind kind) {
    switch (kind) {
        case JsonNode::Kind::Null:
            return QStringLiteral("null");
        case JsonNode::Kind::Bool:
            return QStringLiteral("a boolean");
        case JsonNode::Kind::Number:
            return QStringLiteral("a number");
        case JsonNode::Kind::String:
            return QStringLiteral("a string");
        case JsonNode::Kind::Array:
            return QStringLiteral("an array");
        case JsonNode::Kind::Object:
            return QStringLiteral("an object");
    }
    // Reached only for a value outside the enumerators, which gives an empty name.
    return {};
}

namespace {

// Input nests only two levels deep; the limit keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 64;

class JsonReader {
public:
    explicit JsonReader(const LocatedText& input) : in_(input) {}

    // The input must hold exactly one value with blanks around it; "{} x" is refused at x.
    JsonNode readDocument() {
        skipBlanks();
        JsonNode root = readValue(0);
        skipBlanks();
        if (i_ < size()) refuse(i_, QStringLiteral("unexpected text after the JSON value"));
        return root;
    }

private:
    qsizetype size() const { return in_.text.size(); }
    QChar ch() const { return in_.text.at(i_); }
    // Past the end there is no character to locate, so endPos stands in for in_.at(i_).
    TextPos pos() const { return i_ < size() ? in_.at(i_) : endPos(); }
    // If the last character sits at 3:7, this gives 3:8; if that last character is a line break,
    // it gives 4:1. Empty text gives in_.start.
    TextPos endPos() const {
        if (in_.where.empty()) return in_.start;
        TextPos p = in_.where.back();
        const QChar last = in_.text.back();
        if (last == u'\n' || last == u'\r') return TextPos{p.line + 1, 1};
        return TextPos{p.line, p.column + 1};
    }
    [[noreturn]] void refuse(qsizetype index, const QString& reason) const {
        const TextPos at = index < size() ? in_.at(index) : endPos();
        throw ToolError(kExitUsage, Where(in_.source, at) + reason);
    }
    [[noreturn]] void refuseHere(const QString& expected) const {
        // Running out of input gets its own message, distinct from meeting the wrong character.
        if (i_ >= size()) refuse(i_, QStringLiteral("the JSON ends where %1 should follow").arg(expected));
        refuse(i_, QStringLiteral("expected %1 here").arg(expected));
    }

    // Only JSON's four blank characters are skipped.
    void skipBlanks() {
        while (i_ < size() && (ch() == u' ' || ch() == u'\t' || ch() == u'\n' || ch() == u'\r')) ++i_;
    }
    void expect(char16_t c) {
        if (i_ >= size() || ch() != c) refuseHere(QStringLiteral("'%1'").arg(QChar(c)));
        ++i_;
    }
    bool consumeWord(const QString& word) {
        // mid stops at the end of the text, so a short tail just fails to match. Text glued to a
        // word, as in "truex", is refused by the caller's next-character check.
        if (in_.text.mid(i_, word.size()) != word) return false;
        i_ += word.size();
        return true;
    }

    JsonNode readValue(int depth) {
        // The root is depth 0, and going beyond kMaxDepth is refused before any further recursion.
        if (depth > kMaxDepth)
            refuse(i_, QStringLiteral("the JSON nests deeper than %1 levels").arg(kMaxDepth));
        JsonNode node;
        // The position is taken before reading, so it marks the first character of the value.
        node.at = pos();
        if (i_ >= size()) refuseHere(QStringLiteral("a value"));
        const QChar c = ch();
        if (c == u'{') {
            readObject(node, depth);
        } else if (c == u'[') {
            readArray(node, depth);
        } else if (c == u'"') {
            node.kind = JsonNode::Kind::String;
            node.string = readString();
        } else if (c == u'-' || (c >= u'0' && c <= u'9')) {
            node.kind = JsonNode::Kind::Number;
            node.number = readNumber();
        } else if (consumeWord(QStringLiteral("true"))) {
            node.kind = JsonNode::Kind::Bool;
            node.boolean = true;
        } else if (consumeWord(QStringLiteral("false"))) {
            node.kind = JsonNode::Kind::Bool;
        } else if (consumeWord(QStringLiteral("null"))) {
            node.kind = JsonNode::Kind::Null;
        } else {
            refuseHere(QStringLiteral("a value"));
        }
        return node;
    }

    void readObject(JsonNode& node, int depth) {
        node.kind = JsonNode::Kind::Object;
        ++i_;
        skipBlanks();
        if (i_ < size() && ch() == u'}') {
            ++i_;
            return;
        }
        for (;;) {
            skipBlanks();
            if (i_ >= size() || ch() != u'"') refuseHere(QStringLiteral("a key in double quotes"));
            const qsizetype keyStart = i_;
            LocatedText key = readString();
            // A duplicate is refused at its opening quote; the lookup runs on the keys read so
            // far.
            if (node.member(key.text))
                refuse(keyStart, QStringLiteral("the key \"%1\" appears twice in this object").arg(key.text));
            skipBlanks();
            expect(u':');
            skipBlanks();
            // The key is pushed just before its value, keeping keys and items the same length. A
            // throw inside readValue abandons the whole parse.
            node.keys.push_back(std::move(key));
            node.items.push_back(readValue(depth + 1));
            skipBlanks();
            if (i_ < size() && ch() == u',') {
                ++i_;
                continue;
            }
            if (i_ < size() && ch() == u'}') {
                ++i_;
                return;
            }
            // A trailing comma fails on the next pass: in {"a":1,} the '}' is met where a key in
            // double quotes is expected.
            refuseHere(QStringLiteral("',' or '}'"));
        }
    }

    void readArray(JsonNode& node, int depth) {
        node.kind = JsonNode::Kind::Array;
        ++i_;
        skipBlanks();
        if (i_ < size() && ch() == u']') {
            ++i_;
            return;
        }
        for (;;) {
            skipBlanks();
            node.items.push_back(readValue(depth + 1));
            skipBlanks();
            if (i_ < size() && ch() == u',') {
                ++i_;
                continue;
            }
            if (i_ < size() && ch() == u']') {
                ++i_;
                return;
            }
            refuseHere(QStringLiteral("',' or ']'"));
        }
    }

    // Returns -1 past the end or for a character that is not hexadecimal.
    int hexDigit(qsizetype index) const {
        if (index >= size()) return -1;
        const char16_t c = in_.text.at(index).unicode();
        if (c >= u'0' && c <= u'9') return c - u'0';
        if (c >= u'a' && c <= u'f') return c - u'a' + 10;
        if (c >= u'A' && c <= u'F') return c - u'A' + 10;
        return -1;
    }
    // The four hex digits of a \u escape starting at `index` (its backslash).
    char16_t readUnicodeEscape(qsizetype index) const {
        int value = 0;
        // The digits sit at index+2 to index+5; a missing or bad one is reported at the backslash.
        for (qsizetype k = index + 2; k < index + 6; ++k) {
            const int d = hexDigit(k);
            if (d < 0) refuse(index, QStringLiteral("\\u must be followed by four hexadecimal digits"));
            value = value * 16 + d;
        }
        return static_cast<char16_t>(value);
    }

    LocatedText readString() {
        LocatedText out;
        out.source = in_.source;
        const qsizetype opening = i_++;
        // start points just inside the opening quote, and at the quote itself only when the text
        // ends right after it.
        out.start = in_.at(i_ < size() ? i_ : opening);
        for (;;) {
            if (i_ >= size()) refuse(opening, QStringLiteral("the string that starts here never ends"));
            const QChar c = ch();
            if (c == u'"') {
                ++i_;
                return out;
            }
            // Raw control characters below 0x20 are refused; only their escaped forms are
            // accepted.
            if (c.unicode() < 0x20)
                refuse(i_, QStringLiteral("a control character inside a string must be written as an escape "
                                          "(a line break as \\n)"));
            if (c != u'\\') {
                out.text.append(c);
                out.where.push_back(in_.at(i_));
                ++i_;
                continue;
            }
            const qsizetype escape = i_;
            // Every character produced by an escape is given the backslash's position, so later
            // messages point at the escape.
            const TextPos at = in_.at(escape);
            if (i_ + 1 >= size()) refuse(escape, QStringLiteral("the string ends inside an escape"));
            const QChar kind = in_.text.at(i_ + 1);
            char16_t plain = 0;
            switch (kind.unicode()) {
                case u'"':
                    plain = u'"';
                    break;
                case u'\\':
                    plain = u'\\';
                    break;
                case u'/':
                    plain = u'/';
                    break;
                case u'b':
                    plain = u'\b';
                    break;
                case u'f':
                    plain = u'\f';
                    break;
                case u'n':
                    plain = u'\n';
                    break;
                case u'r':
                    plain = u'\r';
                    break;
                case u't':
                    plain = u'\t';
                    break;
                case u'u':
                    break;
                default:
                    refuse(escape, QStringLiteral("unknown escape \\%1").arg(kind));
            }
            // A simple escape takes two input characters and yields one output character.
            if (kind != u'u') {
                out.text.append(QChar(plain));
                out.where.push_back(at);
                i_ += 2;
                continue;
            }
            const char16_t unit = readUnicodeEscape(escape);
            i_ += 6;
            if (QChar::isLowSurrogate(unit))
                refuse(escape, QStringLiteral("\\u%1 is half a surrogate pair without its first half")
                                   .arg(static_cast<uint>(unit), 4, 16, QLatin1Char('0')));
            if (QChar::isHighSurrogate(unit)) {
                const bool pairFollows = i_ + 1 < size() && ch() == u'\\' && in_.text.at(i_ + 1) == u'u';
                const char16_t low = pairFollows ? readUnicodeEscape(i_) : 0;
                if (!QChar::isLowSurrogate(low))
                    refuse(escape, QStringLiteral("\\u%1 is half a surrogate pair without its second half")
                                       .arg(static_cast<uint>(unit), 4, 16, QLatin1Char('0')));
                out.text.append(QChar(unit));
                out.text.append(QChar(low));
                out.where.push_back(at);
                out.where.push_back(at);
                i_ += 6;
                continue;
            }
            out.text.append(QChar(unit));
            out.where.push_back(at);
        }
    }

    // Follows the JSON number grammar: an optional minus, then a lone 0 or a run of digits, then
    // an optional fraction and exponent. The raw text is returned; "01" stops after the 0 and
    // leaves the 1 for the caller to refuse, while "-" or "1." is refused here.
    QString readNumber() {
        const qsizetype begin = i_;
        const auto digits = [&] {
            const qsizetype from = i_;
            while (i_ < size() && ch() >= u'0' && ch() <= u'9') ++i_;
            return i_ > from;
        };
        // readValue calls this only when the current character is a minus or a digit, so ch() is
        // in range.
        if (ch() == u'-') ++i_;
        if (i_ < size() && ch() == u'0') {
            ++i_;
        } else if (!digits()) {
            refuseHere(QStringLiteral("a digit"));
        }
        if (i_ < size() && ch() == u'.') {
            ++i_;
            if (!digits()) refuseHere(QStringLiteral("a digit"));
        }
        if (i_ < size() && (ch() == u'e' || ch() == u'E')) {
            ++i_;
            if (i_ < size() && (ch() == u'+' || ch() == u'-')) ++i_;
            if (!digits()) refuseHere(QStringLiteral("a digit"));
        }
        return in_.text.mid(begin, i_ - begin);
    }

    const LocatedText& in_;
    qsizetype i_ = 0;
};

}  // namespace

JsonNode ParseJson(const LocatedText& input) { return JsonReader(input).readDocument(); }

QString JsonQuoted(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out.append(u'"');
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'"':
                out.append(QStringLiteral("\\\""));
                break;
            case u'\\':
                out.append(QStringLiteral("\\\\"));
                break;
            case u'\n':
                out.append(QStringLiteral("\\n"));
                break;
            case u'\r':
                out.append(QStringLiteral("\\r"));
                break;
            case u'\t':
                out.append(QStringLiteral("\\t"));
                break;
            case u'\b':
                out.append(QStringLiteral("\\b"));
                break;
            case u'\f':
                out.append(QStringLiteral("\\f"));
                break;
            default:
                if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                    out.append(QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
                else
                    out.append(c);
        }
    }
    out.append(u'"');
    return out;
}

}  // namespace halvixdoc
