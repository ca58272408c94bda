// SPDX-License-Identifier: GPL-3.0-or-later
// The table lookups with AVX2 and with AVX-512 VBMI. Each function below carries the instruction
// sets it uses as its own target attribute, and the rest of the program is compiled for plain
// x86-64: nothing here may be called before ProcessorHasAvx2 or ProcessorHasVbmi said yes.
#include "shiftcipher_kernels.h"

#if HALVIX_CIPHER_X86

#include <immintrin.h>

#define HALVIX_AVX2 __attribute__((target("avx2")))
#define HALVIX_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// libgcc reads the processor's features (and whether the system saves the wider registers) once,
// in a constructor; asking it to do so again is harmless and covers a call from another constructor
// that runs first.
bool ProcessorHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool ProcessorHasVbmi() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
}

namespace {

// vpshufb looks up 16 entries at once, by the low four bits of each index byte, and gives 0 where the
// index byte has its top bit set. Take the table as 16 rows of 16 entries, and as index at step k the
// byte minus 16 k: the low four bits stay the byte's column, and the top bit is clear
//   - for a byte below 128, in row r: at the steps 0 to r;
//   - for a byte from 128 up, in row r: from step r - 7 on.
// The lower half keeps row 0 and then each row XOR the one before it, and looks up at steps 0 to 7:
// a byte in row r < 8 gathers rows 0 to r, whose XOR is row r. The upper half keeps each row XOR the
// one after it and then row 15, and looks up at steps 1 to 8: a byte in row r >= 8 gathers rows r to
// 15, whose XOR is row r. The byte's top bit then picks one of the two.
struct Avx2Rows {
    __m256i lower[8];  // row 0, then row i XOR row i - 1
    __m256i upper[8];  // row 8 + i XOR row 9 + i, then row 15
};

HALVIX_AVX2 inline __m256i Row(const unsigned char* table, int row) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table + 16 * row)));
}

HALVIX_AVX2 inline Avx2Rows MakeAvx2Rows(const unsigned char* table) {
    Avx2Rows rows;
    rows.lower[0] = Row(table, 0);
    for (int i = 1; i < 8; ++i) rows.lower[i] = _mm256_xor_si256(Row(table, i), Row(table, i - 1));
    rows.upper[7] = Row(table, 15);
    for (int i = 0; i < 7; ++i) rows.upper[i] = _mm256_xor_si256(Row(table, 8 + i), Row(table, 9 + i));
    return rows;
}

HALVIX_AVX2 inline __m256i MapAvx2(const Avx2Rows& rows, __m256i bytes) {
    const __m256i sixteen = _mm256_set1_epi8(16);
    __m256i index = bytes;
    __m256i lower = _mm256_shuffle_epi8(rows.lower[0], index);
    index = _mm256_sub_epi8(index, sixteen);
    __m256i upper = _mm256_shuffle_epi8(rows.upper[0], index);
    for (int i = 1; i < 8; ++i) {
        lower = _mm256_xor_si256(lower, _mm256_shuffle_epi8(rows.lower[i], index));
        index = _mm256_sub_epi8(index, sixteen);
        upper = _mm256_xor_si256(upper, _mm256_shuffle_epi8(rows.upper[i], index));
    }
    return _mm256_blendv_epi8(lower, upper, bytes);  // the upper half where the byte's top bit is set
}

HALVIX_AVX2 inline __m256i Load32(const unsigned char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

HALVIX_AVX2 inline void Store32(unsigned char* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// vpermi2b looks up 128 entries at once, by the low seven bits of each byte, and under a mask leaves
// the other bytes as they are: the bytes with the top bit set are looked up in the upper half of the
// table, then the rest in the lower half. (This measured faster on a Xeon with VBMI than two lookups
// joined by a blend.)
struct VbmiTable {
    __m512i lower0, lower1, upper0, upper1;
};

HALVIX_VBMI inline __m512i MapVbmi(const VbmiTable& t, __m512i bytes) {
    const __mmask64 upper = _mm512_movepi8_mask(bytes);
    const __m512i half = _mm512_mask2_permutex2var_epi8(t.upper0, bytes, upper, t.upper1);
    return _mm512_mask2_permutex2var_epi8(t.lower0, half, _knot_mask64(upper), t.lower1);
}

}  // namespace

HALVIX_AVX2 void MapBytesAvx2(const unsigned char* table, const unsigned char* in, unsigned char* out,
                              std::size_t size) {
    if (size < 32) {
        MapBytesScalar(table, in, out, size);
        return;
    }
    const Avx2Rows rows = MakeAvx2Rows(table);
    // A size that is no multiple of 32 ends with a block that overlaps the one before it. It is read
    // and mapped first, since with out == in the loop overwrites its first bytes, and written last.
    const std::size_t lastAt = size - 32;
    const bool overlapping = size % 32 != 0;
    __m256i last = _mm256_setzero_si256();
    if (overlapping) last = MapAvx2(rows, Load32(in + lastAt));
    for (std::size_t i = 0; i + 32 <= size; i += 32) Store32(out + i, MapAvx2(rows, Load32(in + i)));
    if (overlapping) Store32(out + lastAt, last);
}

HALVIX_VBMI void MapBytesVbmi(const unsigned char* table, const unsigned char* in, unsigned char* out,
                              std::size_t size) {
    const VbmiTable t{_mm512_loadu_si512(table), _mm512_loadu_si512(table + 64),
                      _mm512_loadu_si512(table + 128), _mm512_loadu_si512(table + 192)};
    std::size_t i = 0;
    for (; i + 64 <= size; i += 64) _mm512_storeu_si512(out + i, MapVbmi(t, _mm512_loadu_si512(in + i)));
    if (i < size) {
        // The rest, under a mask: the bytes past the end are neither read nor written.
        const __mmask64 rest = ~__mmask64{0} >> (64 - (size - i));
        _mm512_mask_storeu_epi8(out + i, rest, MapVbmi(t, _mm512_maskz_loadu_epi8(rest, in + i)));
    }
}

#endif  // HALVIX_CIPHER_X86
