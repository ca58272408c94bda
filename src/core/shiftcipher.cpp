// SPDX-License-Identifier: GPL-3.0-or-later
#include "shiftcipher.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "collation.h"
#include "shiftcipher_kernels.h"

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

constexpr std::array<const char*, kCipherPathCount> kPathNames = {"scalar", "avx2", "vbmi"};

std::array<bool, kCipherPathCount> AvailablePaths() {
    std::array<bool, kCipherPathCount> available{};
    available[static_cast<std::size_t>(CipherPath::Scalar)] = true;
#if HALVIX_CIPHER_X86
    available[static_cast<std::size_t>(CipherPath::Avx2)] = ProcessorHasAvx2();
    available[static_cast<std::size_t>(CipherPath::Vbmi)] = ProcessorHasVbmi();
#endif
    return available;
}

const std::array<bool, kCipherPathCount>& Available() {
    static const std::array<bool, kCipherPathCount> available = AvailablePaths();
    return available;
}

bool SameNameIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(*a) != lower(*b)) return false;
    }
    return *a == *b;
}

using MapBytesFunction = void (*)(const unsigned char*, const unsigned char*, unsigned char*, std::size_t);

// The loop of each path, indexed by CipherPath; a path this build lacks is never made active.
constexpr std::array<MapBytesFunction, kCipherPathCount> kMaps = {
#if HALVIX_CIPHER_X86
    &MapBytesScalar, &MapBytesAvx2, &MapBytesVbmi
#else
    &MapBytesScalar, &MapBytesScalar, &MapBytesScalar
#endif
};

// The path in use; -1 until the first mapping, or a caller pinning a path, decides.
std::atomic<int> activePath{-1};

// Settles the path from the environment, once; a path pinned before that stays.
int SettleFromEnvironment() {
    static std::once_flag once;
    std::call_once(once, [] {
        const CipherPathChoice choice = ChooseCipherPath(std::getenv("HALVIX_CIPHER_PATH"), Available());
        if (!choice.note.empty()) std::fprintf(stderr, "halvix: %s\n", choice.note.c_str());
        int unset = -1;
        activePath.compare_exchange_strong(unset, static_cast<int>(choice.path));
    });
    return activePath.load(std::memory_order_relaxed);
}

int ActivePathIndex() {
    const int path = activePath.load(std::memory_order_relaxed);
    return path >= 0 ? path : SettleFromEnvironment();
}

}  // namespace

void MapBytesScalar(const unsigned char* table, const unsigned char* in, unsigned char* out,
                    std::size_t size) {
    std::size_t i = 0;
    // Eight at a time, all read before any is written (out may be in): the lookups of a group do not
    // wait for one another's stores.
    for (; i + 8 <= size; i += 8) {
        const unsigned char b0 = table[in[i]], b1 = table[in[i + 1]], b2 = table[in[i + 2]],
                            b3 = table[in[i + 3]], b4 = table[in[i + 4]], b5 = table[in[i + 5]],
                            b6 = table[in[i + 6]], b7 = table[in[i + 7]];
        out[i] = b0;
        out[i + 1] = b1;
        out[i + 2] = b2;
        out[i + 3] = b3;
        out[i + 4] = b4;
        out[i + 5] = b5;
        out[i + 6] = b6;
        out[i + 7] = b7;
    }
    for (; i < size; ++i) out[i] = table[in[i]];
}

CipherPathChoice ChooseCipherPath(const char* requested,
                                  const std::array<bool, kCipherPathCount>& available) {
    CipherPath best = CipherPath::Scalar;
    for (std::size_t i = 0; i < kCipherPathCount; ++i) {
        if (available[i]) best = static_cast<CipherPath>(i);
    }
    if (!requested || !*requested) return {best, {}};
    for (std::size_t i = 0; i < kCipherPathCount; ++i) {
        if (!SameNameIgnoringCase(requested, kPathNames[i])) continue;
        if (available[i]) return {static_cast<CipherPath>(i), {}};
        return {best, std::string("HALVIX_CIPHER_PATH asks for ") + kPathNames[i] +
                          ", which this processor or build cannot run; the cipher uses " +
                          kPathNames[static_cast<std::size_t>(best)] + "."};
    }
    // The value itself is not repeated: it could hold anything, a terminal's control codes included.
    return {best, std::string("HALVIX_CIPHER_PATH names none of scalar, avx2 and vbmi; the cipher uses ") +
                      kPathNames[static_cast<std::size_t>(best)] + "."};
}

const char* CipherPathName(CipherPath path) {
    const auto i = static_cast<std::size_t>(path);
    return i < kCipherPathCount ? kPathNames[i] : "unknown";
}

bool CipherPathAvailable(CipherPath path) {
    const auto i = static_cast<std::size_t>(path);
    return i < kCipherPathCount && Available()[i];
}

CipherPath BestCipherPath() { return ChooseCipherPath(nullptr, Available()).path; }

CipherPath ActiveCipherPath() { return static_cast<CipherPath>(ActivePathIndex()); }

bool SetCipherPath(CipherPath path) {
    if (!CipherPathAvailable(path)) return false;
    activePath.store(static_cast<int>(path), std::memory_order_relaxed);
    return true;
}

void ShiftCipher::map(const std::array<unsigned char, 256>& table, const char* in, char* out,
                      std::size_t size) {
    kMaps[static_cast<std::size_t>(ActivePathIndex())](table.data(),
                                                       reinterpret_cast<const unsigned char*>(in),
                                                       reinterpret_cast<unsigned char*>(out), size);
}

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
