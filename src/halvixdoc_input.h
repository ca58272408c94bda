// halvix-doc create: the riddles a JSON or CSV file brings, and the riddle list the window would
// save for them.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "halvixdoc_text.h"
#include "riddlefile.h"
#include "riddlelist.h"

namespace halvixdoc {

struct InputRiddle {
    int row = 0;  // 1-based, counted among the riddles (a CSV header is no row)
    TextPos at;   // where the row begins
    LocatedText riddle;
    std::optional<LocatedText> clue;
    std::int32_t imageIndex = 0;
    std::vector<LocatedText> extraSubItems;  // stored exactly as given, after the clue
};

struct InputDocument {
    std::optional<LocatedText> author;
    std::optional<RuleFlags> rules;
    std::vector<InputRiddle> riddles;
};

// {"author": "...", "rules": [5 booleans], "riddleCount": n or null (not used: the count is that of
// the riddles), "riddles": [{"riddle": "...", "clue": "...", "imageIndex": 0, "extraSubItems": []}]}.
// Only "riddles", and in each riddle "riddle" and "clue", must be present; unknown keys are refused,
// so that a misspelt key cannot go unnoticed.
InputDocument ReadInputJson(const LocatedText& input);

// A header "riddle,clue" (letter case ignored), then one row of two fields per riddle.
InputDocument ReadInputCsv(const LocatedText& input);

// The riddle list with its trailer last, entry for entry what the window saves after the same riddles
// were added in the same order and the author settings saved with `authorName` and `rules`: each
// caption the riddle scrambled for display, the clue's line breaks as CR LF in stored clue form, and
// the trailer holding the author settings text with the number of riddles. The window's input rules
// and the format's limits are checked first; a refusal names the row and where it stands.
RiddleList BuildRiddleList(const InputDocument& input, const LocatedText& authorName, const RuleFlags& rules);

// "10100" as five rule flags, or nothing when the text is not five digits 0 or 1.
std::optional<RuleFlags> ParseRuleDigits(const QString& digits);

}  // namespace halvixdoc
