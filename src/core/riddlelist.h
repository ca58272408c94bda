// The riddle list: what the window's list shows and what a document file stores.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RiddleEntry {
    std::string caption;                // the riddle scrambled with the display key, or a trailer's signature
    std::vector<std::string> subItems;  // the clue in stored clue form; further ones only come from files
    std::int32_t imageIndex = 0;        // 0 for every entry the program makes; kept as read from a file

    bool operator==(const RiddleEntry&) const = default;
};

using RiddleList = std::vector<RiddleEntry>;

// The fixed key that scrambles riddles for display in the list, always with shift 3.
inline constexpr const char* kDisplayKey = "lumtor";
inline constexpr int kDisplayShift = 3;

// Each CR of a clue is stored as CR ", " so a line break CR LF becomes the four bytes 13 44 32 10.
std::string ToStoredClue(const std::string& clue);
// The reverse: every run of CR ", " becomes a single CR again.
std::string FromStoredClue(const std::string& stored);

// Scrambles / unscrambles a riddle with the display key and shift 3.
std::string ScrambleRiddle(const std::string& riddle);
std::string UnscrambleRiddle(const std::string& caption);
