// SPDX-License-Identifier: GPL-3.0-or-later
// How single ANSI characters compare with case ignored.
//
// The cipher sorts a key's characters the way Windows' CompareStringA does with the user's default
// locale and NORM_IGNORECASE. A Windows build asks CompareStringA itself. Elsewhere a table measured
// on Windows-1252 with the en-US locale is used (see collation.cpp for where it comes from); it
// orders the 255 byte values 1..255 into 194 classes, and two bytes of one class compare equal.
#pragma once

// Negative when a sorts before b, 0 when the collation calls them equal, positive when after.
int CompareCharsIgnoreCase(unsigned char a, unsigned char b);

// The class rank of a byte in the built-in table (-1 for byte 0, which is in no class). Lower ranks
// sort first; equal ranks compare equal. Always the table, also on Windows, so that tests can hold
// the table against the platform.
int CollationRank(unsigned char c);
