// The document the file and window benchmarks share, so their figures compare: riddles of 8 to 12
// letters with clues of about 200 bytes, the trailer last, under a 12-character password.
#pragma once

#include <random>
#include <string>

#include "riddlefile.h"

inline const std::string kBenchPassword = "Tr0ub4dor&3x";

inline RiddleList MakeBenchDocument(std::size_t riddles) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> letter(0, 25), length(8, 12), clueLength(180, 220);
    RiddleList list;
    list.reserve(riddles + 1);
    for (std::size_t i = 0; i < riddles; ++i) {
        std::string riddle(static_cast<std::size_t>(length(rng)), 'a');
        for (char& c : riddle) c = static_cast<char>('a' + letter(rng));
        std::string clue(static_cast<std::size_t>(clueLength(rng)), 'c');
        for (char& c : clue) c = static_cast<char>(' ' + letter(rng) * 3);
        list.push_back(RiddleEntry{ScrambleRiddle(riddle), {ToStoredClue(clue)}, 0});
    }
    list.push_back(MakeTrailer(BuildAuthorSettings("Author", {true, false, true, false, true}, riddles)));
    return list;
}
