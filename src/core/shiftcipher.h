// SPDX-License-Identifier: GPL-3.0-or-later
// The mapping tables of one key and shift, built once, for callers that map many texts under the
// same key (the document writer and reader). The same results as EncryptText and DecryptText.
#pragma once

#include <array>
#include <cstddef>
#include <string>

class ShiftCipher {
public:
    ShiftCipher(const std::string& key, int shift);

    // Map `size` bytes from `in` to `out`; `out` may equal `in`.
    void encrypt(const char* in, char* out, std::size_t size) const { map(forward_, in, out, size); }
    void decrypt(const char* in, char* out, std::size_t size) const { map(backward_, in, out, size); }

    const std::string& key() const { return key_; }
    int shift() const { return shift_; }  // the effective shift, 0..254

private:
    static void map(const std::array<unsigned char, 256>& table, const char* in, char* out,
                    std::size_t size) {
        const auto* src = reinterpret_cast<const unsigned char*>(in);
        auto* dst = reinterpret_cast<unsigned char*>(out);
        for (std::size_t i = 0; i < size; ++i) dst[i] = table[src[i]];
    }

    std::string key_;
    int shift_ = 0;
    std::array<unsigned char, 256> forward_{};
    std::array<unsigned char, 256> backward_{};
};
