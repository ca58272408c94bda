// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of a Windows program's resources as Windows reads them from its file: the version
// information Explorer shows, the icon in every size, and the application manifest, which the loader
// must accept. Without Qt: the programs that use this count their own checks with check().
#pragma once

#include <windows.h>

#include <cstdio>
#include <cwctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Counts one check, saying what failed.
inline int passed = 0;
inline int failed = 0;

inline void check(bool ok, const std::string& what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

inline std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

inline std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// What a program's resources must say.
struct ExpectedResources {
    std::wstring originalFilename;  // halvix.exe
    std::wstring internalName;      // halvix
    std::string assemblyName;       // the manifest's name of the program: Halvix
    int major = 0, minor = 0, patch = 0;
    bool commonControls = false;  // the manifest asks for the common controls 6.0.0.0
};

namespace programresources {

#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width;
    BYTE height;
    BYTE colorCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInRes;
    WORD id;
};
struct GroupIconDir {
    WORD reserved;
    WORD type;
    WORD count;
    GroupIconEntry entries[1];
};
#pragma pack(pop)

inline std::string_view ResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
    HRSRC info = FindResourceW(module, name, type);
    if (!info) return {};
    HGLOBAL data = LoadResource(module, info);
    if (!data) return {};
    return {static_cast<const char*>(LockResource(data)), SizeofResource(module, info)};
}

inline std::wstring VersionString(const std::vector<char>& block, const wchar_t* name) {
    std::wstring path = L"\\StringFileInfo\\040904B0\\";
    path += name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return {};
    return static_cast<const wchar_t*>(value);
}

// Two 16-bit parts of a version in one DWORD, the first in the high word.
inline DWORD VersionPair(int high, int low) { return DWORD(high) << 16 | DWORD(low); }

// The version information, as Explorer reads it from the file.
inline void CheckVersionInformation(const std::wstring& file, const ExpectedResources& e) {
    DWORD handle = 0;
    std::vector<char> block(GetFileVersionInfoSizeW(file.c_str(), &handle));
    const bool haveVersion =
        !block.empty() && GetFileVersionInfoW(file.c_str(), 0, DWORD(block.size()), block.data());
    check(haveVersion, "the program carries version information");
    if (!haveVersion) return;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    const bool haveFixed =
        VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed;
    check(haveFixed && fixed->dwFileVersionMS == VersionPair(e.major, e.minor) &&
              fixed->dwFileVersionLS == VersionPair(e.patch, 0),
          "the file version is the project's version");
    check(haveFixed && fixed->dwProductVersionMS == VersionPair(e.major, e.minor) &&
              fixed->dwProductVersionLS == VersionPair(e.patch, 0),
          "the product version is the project's version");
    check(haveFixed && fixed->dwFileType == VFT_APP, "the file is an application");
    const std::wstring quad =
        std::to_wstring(e.major) + L'.' + std::to_wstring(e.minor) + L'.' + std::to_wstring(e.patch) + L".0";
    check(
        VersionString(block, L"FileVersion") == quad,
        "the file version text is " + Narrow(quad) + ", not " + Narrow(VersionString(block, L"FileVersion")));
    check(VersionString(block, L"ProductVersion") == quad, "the product version text is " + Narrow(quad));
    check(VersionString(block, L"ProductName") == L"Halvix", "the product name is Halvix");
    check(VersionString(block, L"CompanyName") == L"Halvix", "the company name is Halvix");
    check(!VersionString(block, L"FileDescription").empty(), "the file has a description");
    check(VersionString(block, L"OriginalFilename") == e.originalFilename,
          "the original file name is " + Narrow(e.originalFilename) + ", not " +
              Narrow(VersionString(block, L"OriginalFilename")));
    check(VersionString(block, L"InternalName") == e.internalName,
          "the internal name is " + Narrow(e.internalName));
}

// The icon: one group, IDI_ICON1, with the eight sizes, each of which Windows makes an icon of at its
// size.
inline void CheckIcon(HMODULE module) {
    const std::string_view group =
        ResourceBytes(module, L"IDI_ICON1", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    check(group.size() >= 6, "the program carries the icon group IDI_ICON1");
    std::multiset<int> sizes;
    if (group.size() >= 6) {
        const auto* dir = reinterpret_cast<const GroupIconDir*>(group.data());
        for (WORD i = 0; i < dir->count && 6 + (i + 1) * sizeof(GroupIconEntry) <= group.size(); ++i) {
            const GroupIconEntry& entry = dir->entries[i];
            check(entry.width == entry.height, "icon entry " + std::to_string(i) + " is square");
            sizes.insert(entry.width == 0 ? 256 : entry.width);
        }
    }
    const std::multiset<int> expected = {16, 20, 24, 32, 40, 48, 64, 256};
    check(sizes == expected, "the icon holds the sizes 16, 20, 24, 32, 40, 48, 64 and 256, once each");
    if (group.empty()) return;
    for (int size : expected) {
        // What LoadImage does: the entry that fits the size best, made into an icon.
        const int id = LookupIconIdFromDirectoryEx(reinterpret_cast<PBYTE>(const_cast<char*>(group.data())),
                                                   TRUE, size, size, 0);
        const std::string_view image =
            ResourceBytes(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3));  // RT_ICON
        HICON icon = image.empty()
                         ? nullptr
                         : CreateIconFromResourceEx(reinterpret_cast<PBYTE>(const_cast<char*>(image.data())),
                                                    DWORD(image.size()), TRUE, 0x00030000, size, size, 0);
        ICONINFO iconInfo{};
        BITMAP bitmap{};
        const bool made =
            icon && GetIconInfo(icon, &iconInfo) &&
            GetObjectW(iconInfo.hbmColor ? iconInfo.hbmColor : iconInfo.hbmMask, sizeof bitmap, &bitmap);
        check(made && bitmap.bmWidth == size, "the " + std::to_string(size) +
                                                  " px icon loads at its size (got " +
                                                  std::to_string(bitmap.bmWidth) + ")");
        if (iconInfo.hbmColor) DeleteObject(iconInfo.hbmColor);
        if (iconInfo.hbmMask) DeleteObject(iconInfo.hbmMask);
        if (icon) DestroyIcon(icon);
    }
}

// The manifest, resource 1 of type RT_MANIFEST, which the loader reads when the process starts: what
// it says, and that the loader makes an activation context of it. Under that context comctl32 comes
// from the common controls 6.0 assembly in WinSxS when the manifest asks for it.
inline void CheckManifest(const std::wstring& file, HMODULE module, const ExpectedResources& e) {
    const std::string_view manifest = ResourceBytes(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    check(!manifest.empty(), "the program carries a manifest");
    const auto says = [&](const std::string& text) { return manifest.find(text) != std::string_view::npos; };
    const std::string identity = "type=\"win32\" name=\"" + e.assemblyName + "\" version=\"" +
                                 std::to_string(e.major) + '.' + std::to_string(e.minor) + '.' +
                                 std::to_string(e.patch) + ".0\"";
    check(says(identity), "the manifest names the program: " + identity);
    check(says("<requestedExecutionLevel level=\"asInvoker\""),
          "the manifest runs it with the user's own rights");
    check(says("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"),
          "the manifest names Windows 10 and 11 as supported");
    // The keyed alphabet comes from CompareStringA over 8-bit characters in the user's code page.
    check(!says("activeCodePage"), "the manifest keeps the user's ANSI code page");
    const bool asksForCommonControls = says("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"");
    check(asksForCommonControls == e.commonControls, e.commonControls
                                                         ? "the manifest asks for the common controls 6.0.0.0"
                                                         : "the manifest asks for no common controls");

    ACTCTXW context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = file.c_str();
    context.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE made = CreateActCtxW(&context);
    check(made != INVALID_HANDLE_VALUE, "the loader makes an activation context of the manifest (error " +
                                            std::to_string(GetLastError()) + ")");
    if (made == INVALID_HANDLE_VALUE || !e.commonControls) {
        if (made != INVALID_HANDLE_VALUE) ReleaseActCtx(made);
        return;
    }
    ULONG_PTR cookie = 0;
    std::wstring loaded;
    if (ActivateActCtx(made, &cookie)) {
        HMODULE comctl = LoadLibraryW(L"comctl32.dll");
        wchar_t path[MAX_PATH] = L"";
        if (comctl) GetModuleFileNameW(comctl, path, MAX_PATH);
        loaded = Lower(path);
        DeactivateActCtx(0, cookie);
    }
    ReleaseActCtx(made);
    check(loaded.find(L"\\winsxs\\") != std::wstring::npos &&
              loaded.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.0.") != std::wstring::npos,
          "under the manifest comctl32 comes from the common controls 6.0 assembly, not " + Narrow(loaded));
}

}  // namespace programresources

// Every check of the program `file`, read as Windows reads it.
inline void CheckProgramResources(const std::wstring& file, const ExpectedResources& e) {
    HMODULE module =
        LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    check(module != nullptr, "the program " + Narrow(file) + " loads as a resource file");
    if (!module) return;
    programresources::CheckVersionInformation(file, e);
    programresources::CheckIcon(module);
    programresources::CheckManifest(file, module, e);
    FreeLibrary(module);
}
