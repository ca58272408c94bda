// SPDX-License-Identifier: GPL-3.0-or-later
/* Prints how the platform's CompareStringA orders every pair of single bytes 1..255 with case ignored.
 * Build with x86_64-w64-mingw32-gcc and run on Windows or under wine; an optional argument is the LCID
 * in hex (default: the user's default locale). Output: a header line with the LCID and ANSI code page,
 * then 255 rows of 255 characters '<', '=' or '>' (row a, column b: byte a compared with byte b).
 * tools/measure-collation turns this matrix into the table that collation.cpp carries. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int main(int argc, char** argv) {
    LCID lcid = LOCALE_USER_DEFAULT;
    if (argc > 1) lcid = (LCID)strtoul(argv[1], 0, 16);
    printf("lcid %04lx acp %u\n", (unsigned long)(argc > 1 ? lcid : GetUserDefaultLCID()), GetACP());
    for (int a = 1; a < 256; a++) {
        char ca = (char)a;
        for (int b = 1; b < 256; b++) {
            char cb = (char)b;
            int r = CompareStringA(lcid, NORM_IGNORECASE, &ca, 1, &cb, 1);
            putchar("?<=>"[r]);
        }
        putchar('\n');
    }
    return 0;
}
