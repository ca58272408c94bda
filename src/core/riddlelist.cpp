#include "riddlelist.h"

#include "usancaes.h"

namespace {

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = text.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(text, pos, hit - pos);
        out += to;
        pos = hit + from.size();
    }
    out.append(text, pos, std::string::npos);
    return out;
}

}  // namespace

std::string ToStoredClue(const std::string& clue) { return ReplaceAll(clue, "\r", "\r, "); }

std::string FromStoredClue(const std::string& stored) { return ReplaceAll(stored, "\r, ", "\r"); }

std::string ScrambleRiddle(const std::string& riddle) {
    return EncryptText(riddle, kDisplayKey, kDisplayShift);
}

std::string UnscrambleRiddle(const std::string& caption) {
    return DecryptText(caption, kDisplayKey, kDisplayShift);
}
