// SPDX-License-Identifier: GPL-3.0-or-later
// The document the file and window benchmarks share, so their figures compare: riddles of 8 to 12
// letters with clues of about 200 bytes, under a 12-character password.
#pragma once

#include <random>
#include <string>

#include "riddledocument.h"

inline const std::string kBenchPassword = "Tr0ub4dor&3x";

inline std::string BenchSettings(std::size_t riddles) {
    return BuildAuthorSettings("Author", {true, false, true, false, true}, riddles);
}

// The riddles, each made as the window makes what the author typed.
inline RiddleList MakeBenchRiddles(std::size_t riddles) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> letter(0, 25), length(8, 12), clueLength(180, 220);
    RiddleList list;
    list.reserve(riddles);
    for (std::size_t i = 0; i < riddles; ++i) {
        std::string riddle(static_cast<std::size_t>(length(rng)), 'a');
        for (char& c : riddle) c = static_cast<char>('a' + letter(rng));
        std::string clue(static_cast<std::size_t>(clueLength(rng)), 'c');
        for (char& c : clue) c = static_cast<char>(' ' + letter(rng) * 3);
        list.push_back(
            std::get<RiddleEntry>(MakeRiddleEntry(QString::fromLatin1(riddle), QString::fromLatin1(clue))));
    }
    return list;
}
