// SPDX-License-Identifier: GPL-3.0-or-later
#include "shiftcipher.h"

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

// A document enciphers thousands of texts under one password, and the riddle list scrambles every
// riddle under the display key: keeping the last tables saves rebuilding an alphabet per text.
const ShiftCipher& CipherFor(const std::string& key, int shift) {
    thread_local ShiftCipher cached("", 0);
    if (cached.shift() != EffectiveShift(key, shift) || cached.key() != key) cached = ShiftCipher(key, shift);
    return cached;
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

ShiftCipher::ShiftCipher(const std::string& key, int shift) : key_(key), shift_(EffectiveShift(key, shift)) {
    const std::string alphabet = KeyAlphabet(key);
    for (int i = 0; i < kAlphabetSize; ++i) {
        const auto from = static_cast<unsigned char>(alphabet[static_cast<std::size_t>(i)]);
        const auto to =
            static_cast<unsigned char>(alphabet[static_cast<std::size_t>((i + shift_) % kAlphabetSize)]);
        forward_[from] = to;
        backward_[to] = from;
    }
    // Byte 0 is in no alphabet and stays itself.
    forward_[0] = 0;
    backward_[0] = 0;
}

std::string EncryptText(std::string text, std::string key, int shift) {
    CipherFor(key, shift).encrypt(text.data(), text.data(), text.size());
    return text;
}

std::string DecryptText(std::string text, std::string key, int shift) {
    CipherFor(key, shift).decrypt(text.data(), text.data(), text.size());
    return text;
}
