// SPDX-License-Identifier: GPL-3.0-or-later
// The loops behind ShiftCipher, one for each CipherPath, and the choice between them. Only the cipher
// and its tests include this.
//
// Every loop maps `size` bytes from `in` to `out` through the 256-entry `table`; `out` may equal `in`.
// The loops for particular instruction sets are compiled for them function by function (in
// shiftcipher_x86.cpp), so the program itself still runs on any x86-64 processor and is told at run
// time which of them it may call.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "shiftcipher.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define HALVIX_CIPHER_X86 1
#else
#define HALVIX_CIPHER_X86 0
#endif

inline constexpr std::size_t kCipherPathCount = 3;

void MapBytesScalar(const unsigned char* table, const unsigned char* in, unsigned char* out,
                    std::size_t size);

#if HALVIX_CIPHER_X86
bool ProcessorHasAvx2();
bool ProcessorHasVbmi();
void MapBytesAvx2(const unsigned char* table, const unsigned char* in, unsigned char* out, std::size_t size);
void MapBytesVbmi(const unsigned char* table, const unsigned char* in, unsigned char* out, std::size_t size);
#endif

struct CipherPathChoice {
    CipherPath path;
    std::string note;  // why the request was not followed; empty when it was, or when nothing was asked
};

// The path to start with. `requested` is the value of HALVIX_CIPHER_PATH (null when it is not set),
// `available` says which paths can run here, indexed by CipherPath. An empty request, or one that
// names no path or a path that cannot run, gives the fastest available path.
CipherPathChoice ChooseCipherPath(const char* requested, const std::array<bool, kCipherPathCount>& available);
