// SPDX-License-Identifier: GPL-3.0-or-later
// The core on Windows: run under wine (or on Windows) with the en-US locale by scripts/test-windows.
//
//   test_core_windows environment|collation|cipher|resources
//
// Without Qt, so it prints its own failures and ends with "N passed, N failed".
#include <cpuid.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "cipher_golden.h"
#include "collation.h"
#include "halvixbuild.h"
#include "programresources.h"
#include "riddlelist.h"
#include "shiftcipher.h"

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

std::string hex(unsigned char c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X", c);
    return buf;
}

std::string allBytes() {
    std::string s;
    for (int i = 1; i <= 255; ++i) s += static_cast<char>(i);
    return s;
}

// The table only stands for Windows where Windows itself is en-US on code page 1252.
void testEnvironment() {
    check(GetUserDefaultLCID() == 0x0409,
          "the user's default locale is en-US (0409), not " + std::to_string(GetUserDefaultLCID()));
    check(GetACP() == 1252, "the ANSI code page is 1252, not " + std::to_string(GetACP()));
}

// Every ordered pair of bytes 1..255: the platform's answer and the core's (which asks CompareStringA
// on Windows) must both agree in sign with the measured table that other systems use.
void testCollation() {
    int platformMismatches = 0;
    int coreMismatches = 0;
    int failures = 0;
    for (int a = 1; a <= 255; ++a) {
        for (int b = 1; b <= 255; ++b) {
            const auto ca = static_cast<unsigned char>(a);
            const auto cb = static_cast<unsigned char>(b);
            const int table = sign(CollationRank(ca) - CollationRank(cb));
            const char xa = static_cast<char>(a);
            const char xb = static_cast<char>(b);
            const int platform = CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, &xa, 1, &xb, 1);
            if (platform == 0) {
                if (++failures <= 5) check(false, "CompareStringA failed for " + hex(ca) + ", " + hex(cb));
                continue;
            }
            if (sign(platform - CSTR_EQUAL) != table && ++platformMismatches <= 20)
                std::printf("  CompareStringA(%s, %s) = %d, table ranks %d, %d\n", hex(ca).c_str(),
                            hex(cb).c_str(), platform - CSTR_EQUAL, CollationRank(ca), CollationRank(cb));
            if (sign(CompareCharsIgnoreCase(ca, cb)) != table && ++coreMismatches <= 20)
                std::printf("  CompareCharsIgnoreCase(%s, %s) = %d, table ranks %d, %d\n", hex(ca).c_str(),
                            hex(cb).c_str(), CompareCharsIgnoreCase(ca, cb), CollationRank(ca),
                            CollationRank(cb));
        }
    }
    check(failures == 0, std::to_string(failures) + " calls of CompareStringA failed");
    check(platformMismatches == 0, "CompareStringA disagrees with the table in " +
                                       std::to_string(platformMismatches) + " of 65025 pairs");
    check(coreMismatches == 0, "CompareCharsIgnoreCase disagrees with the table in " +
                                   std::to_string(coreMismatches) + " of 65025 pairs");
}

std::string firstDifference(const std::string& got, std::string_view want) {
    if (got.size() != want.size())
        return " (length " + std::to_string(got.size()) + ", expected " + std::to_string(want.size()) + ")";
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i])
            return " (first difference at " + std::to_string(i) + ": " + hex(got[i]) + ", expected " +
                   hex(want[i]) + ")";
    return "";
}

// The same bytes as the Linux build recorded in cipher_golden.h, through each way of mapping the
// processor has, pinned in turn.
void testCipherOn(CipherPath path) {
    const std::string plain = allBytes();
    const std::string on = std::string(" (") + CipherPathName(path) + ")";
    for (const auto& row : golden::kCiphers) {
        const std::string key(row.key);
        const std::string cipher = EncryptText(plain, key, row.shift);
        check(cipher == row.cipher,
              std::string("EncryptText, ") + row.name + on + firstDifference(cipher, row.cipher));
        check(DecryptText(std::string(row.cipher), key, row.shift) == plain,
              std::string("DecryptText, ") + row.name + on);
        std::string buffer = plain;
        ShiftCipher(key, row.shift).encrypt(buffer.data(), buffer.data(), buffer.size());
        check(buffer == row.cipher,
              std::string("ShiftCipher, ") + row.name + on + firstDifference(buffer, row.cipher));
    }
    // The riddle list's display scrambling is the display key with shift 3.
    for (const auto& row : golden::kCiphers) {
        if (row.key == kDisplayKey && row.shift == kDisplayShift) {
            check(ScrambleRiddle(plain) == row.cipher, "ScrambleRiddle gives the display key's bytes" + on);
            check(UnscrambleRiddle(std::string(row.cipher)) == plain, "UnscrambleRiddle undoes it" + on);
        }
    }
}

void testCipher() {
    for (const auto& row : golden::kAlphabets) {
        const std::string alphabet = KeyAlphabet(std::string(row.key));
        check(alphabet == row.alphabet,
              std::string("KeyAlphabet, key ") + row.name + firstDifference(alphabet, row.alphabet));
    }
    // The processor's own answer, asked here directly: what the cipher finds must agree with it.
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    bool avx2 = false;
    bool vbmi = false;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) && (ecx & bit_OSXSAVE)) {
        unsigned xcr0 = 0, xcr0High = 0;
        __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0High) : "c"(0));
        const bool wideRegisters = (xcr0 & 0x6) == 0x6;      // the system saves YMM
        const bool widestRegisters = (xcr0 & 0xE6) == 0xE6;  // and the AVX-512 state
        if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) {
            avx2 = wideRegisters && (ebx & bit_AVX2);
            vbmi = widestRegisters && (ebx & bit_AVX512F) && (ebx & bit_AVX512BW) && (ecx & bit_AVX512VBMI);
        }
    }
    check(CipherPathAvailable(CipherPath::Avx2) == avx2,
          std::string("the AVX2 path is ") + (avx2 ? "" : "not ") + "offered, as the processor says");
    check(CipherPathAvailable(CipherPath::Vbmi) == vbmi,
          std::string("the VBMI path is ") + (vbmi ? "" : "not ") + "offered, as the processor says");
    const CipherPath start = ActiveCipherPath();
    if (!std::getenv("HALVIX_CIPHER_PATH"))
        check(start == BestCipherPath(), std::string("the cipher starts on the fastest path, ") +
                                             CipherPathName(BestCipherPath()) + ", not " +
                                             CipherPathName(start));
    for (const CipherPath path : {CipherPath::Scalar, CipherPath::Avx2, CipherPath::Vbmi}) {
        if (!SetCipherPath(path)) {
            std::printf("  the %s path: not on this processor\n", CipherPathName(path));
            continue;
        }
        std::printf("  the %s path\n", CipherPathName(path));
        testCipherOn(path);
    }
    SetCipherPath(start);
}

// The program's resources, linked into this program from the same .rc.
void testResources() {
    // The manifest is read when the process starts: with it, comctl32 comes in version 6. The common
    // controls of version 6 are a side-by-side assembly: Windows (and wine) load them from its folder
    // under WinSxS only when the process's manifest asks for them, from system32 otherwise.
    HMODULE comctl = LoadLibraryW(L"comctl32.dll");
    wchar_t comctlPath[MAX_PATH] = L"";
    if (comctl) GetModuleFileNameW(comctl, comctlPath, MAX_PATH);
    const std::wstring loaded = Lower(comctlPath);
    check(loaded.find(L"\\winsxs\\") != std::wstring::npos &&
              loaded.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.0.") != std::wstring::npos,
          "comctl32 comes from the common controls 6.0 assembly, not " + Narrow(loaded));

    // The icon, the version information and the manifest, read from this program's file.
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    ExpectedResources expected;
    expected.originalFilename = L"halvix.exe";
    expected.internalName = L"halvix";
    expected.assemblyName = "Halvix";
    expected.major = HALVIX_VERSION_MAJOR;
    expected.minor = HALVIX_VERSION_MINOR;
    expected.patch = HALVIX_VERSION_PATCH;
    expected.commonControls = true;
    CheckProgramResources(path, expected);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string group = argc > 1 ? argv[1] : "";
    if (group == "environment")
        testEnvironment();
    else if (group == "collation")
        testCollation();
    else if (group == "cipher")
        testCipher();
    else if (group == "resources")
        testResources();
    else {
        std::printf("usage: test_core_windows environment|collation|cipher|resources\n");
        return 2;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}
