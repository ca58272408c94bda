// SPDX-License-Identifier: GPL-3.0-or-later
// The keyed-alphabet shift cipher.
//
// A text is mapped character by character through a 255-character alphabet that starts with the
// key's distinct characters (in the collation order of collation.h) and goes on with every other
// byte value from 1 to 255 in ascending order. Every character moves `shift` places forward
// (EncryptText) or backward (DecryptText), wrapping around the alphabet's end. Documents are also
// read by the loader, so the mapping is reproduced exactly, including the order of the key's
// characters.
//
// Texts are 8-bit byte strings (Windows-1252 / the ANSI code page).
//
// Decisions where the classic algorithm leaves a gap:
// - A shift of 0 stands for the key's length in bytes. The effective shift is then taken modulo
//   255; for shifts up to 255 this changes nothing (255 maps every character onto itself), and it
//   keeps keys longer than 255 characters and larger shifts round-tripping. A negative shift moves
//   the other way.
// - Byte 0 belongs to no alphabet. It maps to itself in both directions, and a byte 0 inside a key
//   is left out of that key's alphabet.
// For every text, key and shift from 0 up, DecryptText(EncryptText(x, k, s), k, s) == x.
//
// The alphabet is built once per call; the mapping tables of the most recently used key and shift
// are kept (per thread) and reused, because a document enciphers thousands of texts under one key.
// ShiftCipher, below, holds such tables for callers that map many texts themselves.
#pragma once

#include <array>
#include <cstddef>
#include <string>

// The distinct characters of `text`, as a sorted list that ignores additions comparing equal to an
// entry already in it, filled by binary-search insertion in the order of the text. Sorting and
// equality follow the collation with case ignored. Byte 0 is skipped.
std::string UniqueChars(std::string text);

// The keyed alphabet of `key`: exactly 255 characters holding every byte value 1..255 once.
std::string KeyAlphabet(std::string key);

std::string EncryptText(std::string text, std::string key, int shift);
std::string DecryptText(std::string text, std::string key, int shift);

// The ways the bytes can be mapped through a table, from the plainest to the fastest. Every way gives
// the same bytes; the fastest the processor has is used unless the environment variable
// HALVIX_CIPHER_PATH names another (scalar, avx2 or vbmi), so that each can be measured and checked.
enum class CipherPath {
    Scalar,  // any processor: a loop over the bytes
    Avx2,    // x86-64 with AVX2: 32 bytes at a time, the table taken 16 entries at a time
    Vbmi,    // x86-64 with AVX-512 VBMI: 64 bytes at a time, the table taken 128 entries at a time
};

const char* CipherPathName(CipherPath path);  // "scalar", "avx2" or "vbmi"
bool CipherPathAvailable(CipherPath path);    // this build has it and this processor can run it
CipherPath BestCipherPath();                  // the fastest available one
CipherPath ActiveCipherPath();                // the one used now

// Uses `path` for all mapping from now on, in every thread, and returns true; returns false and
// changes nothing when the path is not available.
bool SetCipherPath(CipherPath path);

// The mapping tables of one key and shift, built once, for callers that map many texts under the
// same key (the document writer and reader). The same results as EncryptText and DecryptText.
class ShiftCipher {
public:
    ShiftCipher(const std::string& key, int shift);

    // Map `size` bytes from `in` to `out`; `out` may equal `in`, but the two must not overlap otherwise.
    void encrypt(const char* in, char* out, std::size_t size) const { map(forward_, in, out, size); }
    void decrypt(const char* in, char* out, std::size_t size) const { map(backward_, in, out, size); }

    // One byte enciphered: how a reader that deciphered its input whole takes back the bytes of a plain
    // field among the texts.
    unsigned char encryptByte(unsigned char byte) const { return forward_[byte]; }

    const std::string& key() const { return key_; }
    int shift() const { return shift_; }  // the effective shift, 0..254

private:
    static void map(const std::array<unsigned char, 256>& table, const char* in, char* out, std::size_t size);

    std::string key_;
    int shift_ = 0;
    std::array<unsigned char, 256> forward_{};
    std::array<unsigned char, 256> backward_{};
};
