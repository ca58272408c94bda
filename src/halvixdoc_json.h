// halvix-doc: a small JSON reader that remembers where every value and every character of a string
// stood, and the quoting of strings for the JSON the tool writes.
#pragma once

#include <QString>
#include <vector>

#include "halvixdoc_text.h"

namespace halvixdoc {

struct JsonNode {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    TextPos at;
    bool boolean = false;
    QString number;                 // the number as written
    LocatedText string;             // escapes resolved; each character placed where it (or its escape) stood
    std::vector<JsonNode> items;    // array items, or object values
    std::vector<LocatedText> keys;  // object keys, parallel to items

    const JsonNode* member(const QString& key) const;
};

// Reads one JSON value (RFC 8259) filling the whole input. Syntax errors, duplicate keys, lone
// surrogates in escapes and nesting deeper than 64 levels are refused with their line and column.
JsonNode ParseJson(const LocatedText& input);

// `text` as a JSON string literal: quotes, backslashes and control characters escaped, the rest as is.
QString JsonQuoted(const QString& text);

QString JsonKindName(JsonNode::Kind kind);

}  // namespace halvixdoc
