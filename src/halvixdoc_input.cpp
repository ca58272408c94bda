/*
 * Turns a JSON or CSV input file into an InputDocument of located riddles, then checks each riddle
 * and builds the RiddleList the window would save. The two readers check only structure: value
 * kinds, keys and field counts. The content rules are applied later in BuildRiddleList through
 * buildEntry, so both input forms share them. These are emptiness, allowed characters, stored
 * lengths and count limits. Every refusal throws ToolError with kExitUsage, prefixed by a source
 * position and, where a riddle is involved, "row N: ".
 */
#include "halvixdoc_input.h"

#include <limits>

#include "halvixdoc_csv.h"
#include "halvixdoc_json.h"

namespace halvixdoc {

namespace {

// Never returns. Every refusal here shares the usage exit code and a position prefix from Where.
[[noreturn]] void refuseAt(const QString& source, TextPos pos, const QString& reason) {
    throw ToolError(kExitUsage, Where(source, pos) + reason);
}

// rowPrefix(3) gives "row 3: ".
QString rowPrefix(int row) { return QStringLiteral("row %1: ").arg(row); }

// --- JSON ------------------------------------------------------------------------------------

void requireKind(const QString& source, const JsonNode& node, JsonNode::Kind kind, const QString& what) {
    // Reported at the node itself, for example "\"clue\" must be a string, not a number".
    if (node.kind != kind)
        refuseAt(
            source, node.at,
            QStringLiteral("%1 must be %2, not %3").arg(what, JsonKindName(kind), JsonKindName(node.kind)));
}

void refuseUnknownKeys(const QString& source, const JsonNode& object, const QStringList& known,
                       const QString& prefix) {
    // Keys are checked in document order, so the first unknown key is the one reported, along with
    // the full list of known keys.
    for (const LocatedText& key : object.keys) {
        if (!known.contains(key.text))
            refuseAt(source, key.start,
                     prefix + QStringLiteral("unknown key %1 (known keys: %2)")
                                  .arg(JsonQuoted(key.text), known.join(u", ")));
    }
}

std::int32_t readImageIndex(const QString& source, const JsonNode& node, const QString& prefix) {
    requireKind(source, node, JsonNode::Kind::Number, prefix + QStringLiteral("\"imageIndex\""));
    bool ok = false;
    const qlonglong value = node.number.toLongLong(&ok);  // refuses fractions and exponents
    // The range check keeps the cast below lossless; 2147483648, for example, is refused at the
    // number.
    if (!ok || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        refuseAt(
            source, node.at,
            prefix + QStringLiteral("\"imageIndex\" must be a whole number from -2147483648 to 2147483647"));
    return static_cast<std::int32_t>(value);
}

InputRiddle readJsonRiddle(const QString& source, const JsonNode& node, int row) {
    const QString prefix = rowPrefix(row);
    requireKind(source, node, JsonNode::Kind::Object, prefix + QStringLiteral("a riddle"));
    refuseUnknownKeys(source, node,
                      {QStringLiteral("riddle"), QStringLiteral("clue"), QStringLiteral("imageIndex"),
                       QStringLiteral("extraSubItems")},
                      prefix);
    InputRiddle riddle;
    riddle.row = row;
    riddle.at = node.at;
    // The riddle text starts out empty but located at the object, so a missing "riddle" can still
    // be refused at a real position in buildEntry.
    riddle.riddle.source = source;
    riddle.riddle.start = node.at;
    if (const JsonNode* text = node.member(QStringLiteral("riddle"))) {
        requireKind(source, *text, JsonNode::Kind::String, prefix + QStringLiteral("\"riddle\""));
        riddle.riddle = text->string;
    }
    // A null clue counts as absent and leaves clue empty; buildEntry then refuses the riddle.
    if (const JsonNode* clue = node.member(QStringLiteral("clue"));
        clue && clue->kind != JsonNode::Kind::Null) {
        requireKind(source, *clue, JsonNode::Kind::String, prefix + QStringLiteral("\"clue\""));
        riddle.clue = clue->string;
    }
    // Without "imageIndex" the default 0 stays.
    if (const JsonNode* index = node.member(QStringLiteral("imageIndex")))
        riddle.imageIndex = readImageIndex(source, *index, prefix);
    if (const JsonNode* extra = node.member(QStringLiteral("extraSubItems"))) {
        requireKind(source, *extra, JsonNode::Kind::Array, prefix + QStringLiteral("\"extraSubItems\""));
        for (const JsonNode& item : extra->items) {
            requireKind(source, item, JsonNode::Kind::String,
                        prefix + QStringLiteral("each of \"extraSubItems\""));
            riddle.extraSubItems.push_back(item.string);
        }
    }
    return riddle;
}

// --- Building the list -------------------------------------------------------------------------

bool isRiddleCharacter(QChar c) {
    // Only ASCII letters and digits pass; spaces, punctuation and non-ASCII letters fail.
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// The clue field hands out every line break as CR LF, so any other break in the input becomes one.
std::string withWindowLineBreaks(const std::string& text) {
    std::string out;
    // The extra eighth is only a capacity hint; out grows past it if more breaks need a CR added.
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            // A CR LF pair is consumed as one break, so it does not turn into two; "a\rb\nc\r\nd"
            // becomes "a\r\nb\r\nc\r\nd".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

void checkStoredLength(const LocatedText& text, std::size_t bytes, const QString& what) {
    // Callers pass the size in stored form, after any conversion, and the refusal points at the
    // start of the text.
    if (bytes > kMaxTextBytes)
        refuseAt(text.source, text.start,
                 QStringLiteral("%1 takes %2 bytes in the document, more than the %3 a text can hold")
                     .arg(what)
                     .arg(bytes)
                     .arg(kMaxTextBytes));
}

RiddleEntry buildEntry(const InputRiddle& in) {
    const QString prefix = rowPrefix(in.row);
    // A missing clue, an empty clue and an empty riddle all get the same refusal, placed at the
    // start of the row.
    if (in.riddle.text.isEmpty() || !in.clue || in.clue->text.isEmpty())
        refuseAt(in.riddle.source, in.at, prefix + QStringLiteral("Riddle or Clue cannot be empty"));

    const QString& riddle = in.riddle.text;
    for (qsizetype i = 0; i < riddle.size(); ++i) {
        // The index of the first offending character goes to Where, so the message points at that
        // exact character.
        if (!isRiddleCharacter(riddle.at(i)))
            throw ToolError(
                kExitUsage,
                Where(in.riddle, i) + prefix + QStringLiteral("the riddle holds ") +
                    DescribeChar(CodePointAt(riddle, i)) +
                    QStringLiteral(
                        "; a riddle is made of the letters A to Z, a to z and the digits 0 to 9 only"));
    }
    // After the check above the riddle is pure ASCII, so its UTF-16 length equals its byte count.
    checkStoredLength(in.riddle, static_cast<std::size_t>(riddle.size()),
                      prefix + QStringLiteral("the riddle"));

    RiddleEntry entry;
    entry.caption = ScrambleRiddle(riddle.toStdString());
    entry.imageIndex = in.imageIndex;
    // Line breaks are normalised on the converted bytes, and the length is checked only after the
    // stored-clue step, since that is the size actually saved.
    std::string clue =
        ToStoredClue(withWindowLineBreaks(ToCodePage(*in.clue, prefix + QStringLiteral("the clue"))));
    checkStoredLength(*in.clue, clue.size(), prefix + QStringLiteral("the clue"));
    // The clue is always the first sub-item; any extras follow in input order.
    entry.subItems.push_back(std::move(clue));

    // The clue counts toward kMaxSubItems, which leaves room for at most kMaxSubItems - 1 extras.
    if (in.extraSubItems.size() + 1 > kMaxSubItems)
        refuseAt(in.riddle.source, in.at,
                 prefix + QStringLiteral("a riddle holds at most %1 extra sub-items").arg(kMaxSubItems - 1));
    for (const LocatedText& extra : in.extraSubItems) {
        // Extras go through the code-page conversion only; there is no line-break or stored-clue
        // step for them.
        std::string bytes = ToCodePage(extra, prefix + QStringLiteral("an extra sub-item"));
        checkStoredLength(extra, bytes.size(), prefix + QStringLiteral("an extra sub-item"));
        entry.subItems.push_back(std::move(bytes));
    }
    return entry;
}

}  // namespace

// Checks shape and kinds only; the content rules wait for BuildRiddleList.
InputDocument ReadInputJson(const LocatedText& input) {
    const QString& source = input.source;
    const JsonNode root = ParseJson(input);
    requireKind(source, root, JsonNode::Kind::Object, QStringLiteral("the document"));
    refuseUnknownKeys(source, root,
                      {QStringLiteral("author"), QStringLiteral("rules"), QStringLiteral("riddleCount"),
                       QStringLiteral("riddles")},
                      QString());

    InputDocument doc;
    // A null author counts as absent, as do null rules and a null riddleCount.
    if (const JsonNode* author = root.member(QStringLiteral("author"));
        author && author->kind != JsonNode::Kind::Null) {
        requireKind(source, *author, JsonNode::Kind::String, QStringLiteral("\"author\""));
        doc.author = author->string;
    }
    if (const JsonNode* rules = root.member(QStringLiteral("rules"));
        rules && rules->kind != JsonNode::Kind::Null) {
        requireKind(source, *rules, JsonNode::Kind::Array, QStringLiteral("\"rules\""));
        // Exactly five entries are needed, otherwise the refusal points at the array.
        if (rules->items.size() != 5)
            refuseAt(
                source, rules->at,
                QStringLiteral("\"rules\" must hold five booleans, not %1 values").arg(rules->items.size()));
        RuleFlags flags{};
        for (std::size_t k = 0; k < 5; ++k) {
            requireKind(source, rules->items[k], JsonNode::Kind::Bool, QStringLiteral("each rule"));
            flags[k] = rules->items[k].boolean;
        }
        doc.rules = flags;
    }
    // riddleCount is only kind-checked and its value is never read.
    if (const JsonNode* count = root.member(QStringLiteral("riddleCount"));
        count && count->kind != JsonNode::Kind::Null)
        requireKind(source, *count, JsonNode::Kind::Number, QStringLiteral("\"riddleCount\""));

    const JsonNode* riddles = root.member(QStringLiteral("riddles"));
    // "riddles" is the only key the document must hold.
    if (!riddles) refuseAt(source, root.at, QStringLiteral("the key \"riddles\" is missing"));
    requireKind(source, *riddles, JsonNode::Kind::Array, QStringLiteral("\"riddles\""));
    int row = 0;
    // Rows are numbered from 1 by the pre-increment.
    for (const JsonNode& item : riddles->items) doc.riddles.push_back(readJsonRiddle(source, item, ++row));
    return doc;
}

InputDocument ReadInputCsv(const LocatedText& input) {
    const QString& source = input.source;
    // Reading with a header makes ReadCsv label record 0 "the header" and record r "row r", the
    // same numbering used below.
    const std::vector<CsvRecord> records = ReadCsv(input, /*firstIsHeader=*/true);
    if (records.empty())
        refuseAt(source, input.start,
                 QStringLiteral("the CSV is empty; its first line must be the header riddle,clue"));

    const CsvRecord& header = records.front();
    // The comparison is exact apart from letter case: "Riddle,CLUE" passes, but "riddle, clue"
    // fails because the space stays in the field.
    const bool headerFits =
        header.fields.size() == 2 &&
        header.fields[0].text.compare(QStringLiteral("riddle"), Qt::CaseInsensitive) == 0 &&
        header.fields[1].text.compare(QStringLiteral("clue"), Qt::CaseInsensitive) == 0;
    if (!headerFits)
        refuseAt(source, header.at, QStringLiteral("the first line must be the header riddle,clue"));

    InputDocument doc;
    // r starts at 1 to skip the header, so the first data record is row 1.
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        const int row = static_cast<int>(r);
        // A line holding only "abc" has one field and is refused here; a stray comma gives three
        // fields and is refused too.
        if (record.fields.size() != 2)
            refuseAt(
                source, record.at,
                rowPrefix(row) +
                    QStringLiteral("expected 2 fields (riddle,clue), found %1").arg(record.fields.size()));
        InputRiddle riddle;
        riddle.row = row;
        riddle.at = record.at;
        riddle.riddle = record.fields[0];
        // In CSV the clue is always present; an empty one is refused later in buildEntry.
        riddle.clue = record.fields[1];
        doc.riddles.push_back(std::move(riddle));
    }
    return doc;
}

RiddleList BuildRiddleList(const InputDocument& input, const LocatedText& authorName,
                           const RuleFlags& rules) {
    // No position is given, because an empty list has nothing to point at.
    if (input.riddles.empty())
        throw ToolError(kExitUsage, QStringLiteral("Please add at least one riddle to continue saving"));
    if (input.riddles.size() > kMaxRiddles) {
        // The refusal points at the first riddle past the limit, at 0-based index kMaxRiddles.
        const InputRiddle& first = input.riddles[kMaxRiddles];
        refuseAt(
            first.riddle.source, first.at,
            rowPrefix(first.row) + QStringLiteral("a document holds at most %1 riddles").arg(kMaxRiddles));
    }

    const qsizetype lineBreak = [&] {
        const qsizetype cr = authorName.text.indexOf(u'\r');
        const qsizetype lf = authorName.text.indexOf(u'\n');
        // Takes the earliest break of either kind: in "Ann\r\nB", CR is at 3 and LF at 4, which
        // gives 3.
        return cr < 0 ? lf : (lf < 0 ? cr : std::min(cr, lf));
    }();
    if (lineBreak >= 0)
        throw ToolError(kExitUsage,
                        Where(authorName, lineBreak) +
                            QStringLiteral("the author name holds a line break; it is a single line"));
    const std::string author = ToCodePage(authorName, QStringLiteral("the author name"));

    RiddleList list;
    // One extra slot for the trailer appended after the entries.
    list.reserve(input.riddles.size() + 1);
    // Entries are built in input order, and the first failing riddle aborts the whole list.
    for (const InputRiddle& riddle : input.riddles) list.push_back(buildEntry(riddle));

    // The riddle count comes from the riddles themselves, never from "riddleCount".
    const std::string settings = BuildAuthorSettings(author, rules, input.riddles.size());
    // The whole settings text is measured against the text limit and reported at the author name.
    checkStoredLength(authorName, settings.size(), QStringLiteral("the author settings with this name"));
    list.push_back(MakeTrailer(settings));
    return list;
}

std::optional<RuleFlags> ParseRuleDigits(const QString& digits) {
    // "10100" yields true, false, true, false, false; "1010" and "10102" yield nothing.
    if (digits.size() != 5) return std::nullopt;
    RuleFlags flags{};
    for (qsizetype k = 0; k < 5; ++k) {
        if (digits.at(k) != u'0' && digits.at(k) != u'1') return std::nullopt;
        flags[static_cast<std::size_t>(k)] = digits.at(k) == u'1';
    }
    return flags;
}

}  // namespace halvixdoc
