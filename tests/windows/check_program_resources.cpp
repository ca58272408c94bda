// SPDX-License-Identifier: GPL-3.0-or-later
// The resources of a built program, read from its file as Windows reads them: its version
// information, icon and manifest (programresources.h). A cross build runs it under wine on halvix.exe
// and halvix-doc.exe as they were built.
//
//   check_program_resources PROGRAM.exe ASSEMBLY_NAME [--common-controls]
//
// The original file name it must carry is PROGRAM.exe's own; the version is the build's. Prints its
// failures and ends with "N passed, N failed".
#include <string>

#include "halvixbuild.h"
#include "programresources.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 3 || argc > 4 || (argc == 4 && std::wstring(argv[3]) != L"--common-controls")) {
        std::printf("usage: check_program_resources PROGRAM.exe ASSEMBLY_NAME [--common-controls]\n");
        return 2;
    }
    // The file as a full path: LoadLibraryEx would otherwise search for it elsewhere too.
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(argv[1], MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) {
        std::printf("FAIL: no full path for %s\n", Narrow(argv[1]).c_str());
        return 1;
    }
    const std::wstring file(full);
    ExpectedResources expected;
    expected.originalFilename = file.substr(file.find_last_of(L"\\/") + 1);
    const std::size_t dot = expected.originalFilename.rfind(L'.');
    expected.internalName = expected.originalFilename.substr(0, dot);
    expected.assemblyName = Narrow(argv[2]);
    expected.major = HALVIX_VERSION_MAJOR;
    expected.minor = HALVIX_VERSION_MINOR;
    expected.patch = HALVIX_VERSION_PATCH;
    expected.commonControls = argc == 4;
    std::printf("%s\n", Narrow(file).c_str());
    CheckProgramResources(file, expected);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}
