#include "usancaes.h"

#include <array>
#include <cstdint>

#include "collation.h"

namespace {

constexpr int kAlphabetSize = 255;

// The effective number of places to move: 0 stands for the key's length, and whole turns of the
// alphabet change nothing, so keys longer than the alphabet still round-trip.
int EffectiveShift(const std::string& key, int shift) {
    long long s = shift == 0 ? static_cast<long long>(key.size()) : shift;
    s %= kAlphabetSize;
    if (s < 0) s += kAlphabetSize;
    return static_cast<int>(s);
}

// The mapping of one key and one effective shift, both directions. Index 0 maps to 0.
struct ShiftTables {
    std::string key;
    int shift = -1;
    std::array<unsigned char, 256> forward{};
    std::array<unsigned char, 256> backward{};
};

void BuildTables(ShiftTables& t, const std::string& key, int shift) {
    const std::string alphabet = KeyAlphabet(key);
    for (int i = 0; i < kAlphabetSize; ++i) {
        const auto from = static_cast<unsigned char>(alphabet[i]);
        const auto to = static_cast<unsigned char>(alphabet[(i + shift) % kAlphabetSize]);
        t.forward[from] = to;
        t.backward[to] = from;
    }
    t.forward[0] = 0;
    t.backward[0] = 0;
    t.key = key;
    t.shift = shift;
}

// A document enciphers thousands of texts under one password, and the riddle list scrambles every
// riddle under the display key: keeping the last tables saves rebuilding an alphabet per text.
const ShiftTables& TablesFor(const std::string& key, int shift) {
    thread_local ShiftTables cached;
    const int effective = EffectiveShift(key, shift);
    if (cached.shift != effective || cached.key != key) BuildTables(cached, key, effective);
    return cached;
}

void MapBytes(const std::array<unsigned char, 256>& table, const char* in, char* out, std::size_t size) {
    const auto* src = reinterpret_cast<const unsigned char*>(in);
    auto* dst = reinterpret_cast<unsigned char*>(out);
    for (std::size_t i = 0; i < size; ++i) dst[i] = table[src[i]];
}

}  // namespace

std::string UniqueChars(std::string text) {
    // A sorted list that drops any character comparing equal to one already in it, filled by
    // binary-search insertion in the order of the text: of each group of equal characters the one
    // met first stays.
    std::string list;
    list.reserve(kAlphabetSize);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0) continue;
        std::size_t low = 0;
        std::size_t high = list.size();
        bool found = false;
        while (low < high) {
            const std::size_t mid = (low + high) / 2;
            const int cmp = CompareCharsIgnoreCase(static_cast<unsigned char>(list[mid]), c);
            if (cmp < 0) {
                low = mid + 1;
            } else {
                high = mid;
                if (cmp == 0) found = true;
            }
        }
        if (!found) list.insert(list.begin() + static_cast<std::ptrdiff_t>(low), ch);
    }
    return list;
}

std::string KeyAlphabet(std::string key) {
    const std::string unique = UniqueChars(std::move(key));
    std::array<bool, 256> inKey{};
    for (const char ch : unique) inKey[static_cast<unsigned char>(ch)] = true;

    std::string alphabet = unique;
    alphabet.reserve(kAlphabetSize);
    for (int c = 1; c <= 255; ++c) {
        if (!inKey[static_cast<std::size_t>(c)]) alphabet.push_back(static_cast<char>(c));
    }
    return alphabet;
}

void EncryptBytes(const char* in, char* out, std::size_t size, const std::string& key, int shift) {
    MapBytes(TablesFor(key, shift).forward, in, out, size);
}

void DecryptBytes(const char* in, char* out, std::size_t size, const std::string& key, int shift) {
    MapBytes(TablesFor(key, shift).backward, in, out, size);
}

std::string EncryptText(std::string text, std::string key, int shift) {
    EncryptBytes(text.data(), text.data(), text.size(), key, shift);
    return text;
}

std::string DecryptText(std::string text, std::string key, int shift) {
    DecryptBytes(text.data(), text.data(), text.size(), key, shift);
    return text;
}
