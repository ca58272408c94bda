// SPDX-License-Identifier: GPL-3.0-or-later
#include "collation.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Class ranks of the byte values 0..255 under CompareStringA(en-US, NORM_IGNORECASE) on code page
// 1252, measured under Wine 8.0 by comparing every pair of single bytes (tools/measure-collation
// repeats the measurement). Equal ranks compare equal ('A' and 'a', '^' and 0x88); lower ranks sort
// first. The measured relation is a total preorder, so ranks describe it completely. There are 194
// classes; the soft hyphen (0xAD) sorts first of all. Byte 0 is in no class.
constexpr short kRanks[256] = {
    -1,  1,   2,   3,   4,   5,   6,   7,   8,   34,  35,  36,  37,  38,  9,   10,   // 00
    11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,   // 10
    32,  39,  40,  41,  42,  43,  44,  28,  45,  46,  47,  86,  48,  29,  49,  50,   // 20
    113, 117, 119, 121, 123, 124, 125, 126, 127, 128, 51,  52,  87,  88,  89,  53,   // 30
    54,  129, 138, 139, 141, 143, 148, 150, 151, 152, 157, 158, 159, 160, 161, 163,  // 40
    172, 173, 174, 175, 178, 181, 186, 187, 188, 189, 192, 55,  56,  57,  58,  59,   // 50
    60,  129, 138, 139, 141, 143, 148, 150, 151, 152, 157, 158, 159, 160, 161, 163,  // 60
    172, 173, 174, 175, 178, 181, 186, 187, 188, 189, 192, 61,  62,  63,  64,  27,   // 70
    85,  108, 75,  149, 78,  103, 104, 105, 58,  107, 176, 79,  171, 109, 193, 110,  // 80
    111, 73,  74,  76,  77,  106, 30,  31,  72,  180, 176, 80,  171, 112, 193, 191,  // 90
    33,  65,  81,  82,  83,  84,  66,  95,  67,  96,  130, 91,  97,  0,   98,  68,   // A0
    99,  90,  120, 122, 69,  100, 101, 102, 70,  118, 164, 92,  114, 115, 116, 71,   // B0
    132, 131, 133, 135, 134, 136, 137, 140, 145, 144, 146, 147, 154, 153, 155, 156,  // C0
    142, 162, 166, 165, 167, 169, 168, 93,  170, 183, 182, 184, 185, 190, 179, 177,  // D0
    132, 131, 133, 135, 134, 136, 137, 140, 145, 144, 146, 147, 154, 153, 155, 156,  // E0
    142, 162, 166, 165, 167, 169, 168, 94,  170, 183, 182, 184, 185, 190, 179, 191,  // F0
};

}  // namespace

int CollationRank(unsigned char c) { return kRanks[c]; }

int CompareCharsIgnoreCase(unsigned char a, unsigned char b) {
#ifdef _WIN32
    // The author's own locale decides, as it does for every sorted, case-blind list on Windows.
    const char ca = static_cast<char>(a);
    const char cb = static_cast<char>(b);
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, &ca, 1, &cb, 1) - CSTR_EQUAL;
#else
    return kRanks[a] - kRanks[b];
#endif
}
