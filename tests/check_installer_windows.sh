#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows installer of a cross build with CPack (NSIS) and tries it under wine in a fresh
# prefix: a silent install, every file and registry entry it should make, the installed programs'
# DLLs (each one they import is there, and nothing else), the installed halvix.exe starting with its
# platform plugin and style, the installed halvix-doc creating and reading a document, then a silent
# uninstall that must keep the program's settings and otherwise leave the prefix as it found it.
#
#   check_installer_windows.sh BUILD_DIR SCRATCH_DIR VERSION
set -uo pipefail
build="$1"
scratch="$2"
version="$3"

# shellcheck source=checks.sh
source "$(dirname "$0")/checks.sh"
for tool in cpack makensis wine wineserver x86_64-w64-mingw32-objdump iconv; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing (Debian packages cmake, nsis, wine, wine64, binutils-mingw-w64-x86-64)"
        exit 1
    fi
done

rm -rf "$scratch"
mkdir -p "$scratch"
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WINEPATH
drive="$WINEPREFIX/drive_c"
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

echo "Building the installer"
start=$(date +%s)
if ! (cd "$build" && cpack -G NSIS -B "$scratch/nsis") > "$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "FAIL: cpack -G NSIS"
    exit 1
fi
installer="$scratch/nsis/Halvix-$version-win64.exe"
echo "Built $(basename "$installer") ($(stat -c %s "$installer") bytes) in $(( $(date +%s) - start )) s"
check "the installer is a 64-bit Windows program" bash -c 'x86_64-w64-mingw32-objdump -f "$1" | grep -q "pei-x86-64"' _ "$installer"

# What the prefix holds of its own: every file, and the registry of the machine and of the user.
snapshot() {  # snapshot NAME
    (cd "$drive" && find . | LC_ALL=C sort) > "$scratch/$1.files"
    wine reg export 'HKLM\Software' "Z:$scratch/$1.hklm" /y >/dev/null 2>&1
    wine reg export 'HKCU\Software' "Z:$scratch/$1.hkcu" /y >/dev/null 2>&1
    wineserver -w
    for hive in hklm hkcu; do
        iconv -f UTF-16 -t UTF-8 "$scratch/$1.$hive" | tr -d '\r' > "$scratch/$1.$hive.txt"
    done
}
if ! bash "$(dirname "$0")/../cmake/wine-new-prefix" "$WINEPREFIX"; then
    echo "FAIL: wine cannot set up a prefix"
    exit 1
fi
snapshot before

echo "Installing silently"
start=$(date +%s)
wine "$installer" /S '/D=C:\Program Files\Halvix'
check "the installer ends with 0" test $? -eq 0
wineserver -w
echo "Installed in $(( $(date +%s) - start )) s"

dir="$drive/Program Files/Halvix"
expected=(Uninstall.exe LICENSE.txt bin/halvix.exe bin/halvix-doc.exe bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll
          bin/libstdc++-6.dll bin/libgcc_s_seh-1.dll bin/libwinpthread-1.dll
          bin/platforms/qwindows.dll bin/styles/qwindowsvistastyle.dll)
installed=$(cd "$dir" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
check "the installer puts exactly the programs, their DLLs, the licence and the uninstaller into Program Files\\Halvix" \
    test "$installed" = "$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)"
[ "$installed" = "$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)" ] || printf 'Installed:\n%s\n' "$installed"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Halvix"
check "a Start-menu entry Halvix" test -f "$menu/Halvix.lnk"
check "a Start-menu entry for the uninstaller" test -f "$menu/Uninstall.lnk"

# Every DLL a program or a plugin imports is a system one or lies in bin, and every DLL in bin is
# imported by something installed (plugins are loaded by Qt, so they count as used).
system_dll() {
    case "${1,,}" in
        kernel32.dll | user32.dll | gdi32.dll | shell32.dll | ole32.dll | oleaut32.dll | advapi32.dll | msvcrt.dll | \
            comdlg32.dll | imm32.dll | winmm.dll | ws2_32.dll | version.dll | userenv.dll | netapi32.dll | mpr.dll | \
            authz.dll | dwmapi.dll | uxtheme.dll | d3d9.dll | d3d11.dll | dxgi.dll | dwrite.dll | shcore.dll | \
            shlwapi.dll | wtsapi32.dll | api-ms-win-*) return 0 ;;
    esac
    return 1
}
declare -A used=()
missing=""
while IFS= read -r -d '' binary; do
    while read -r dll; do
        system_dll "$dll" && continue
        used[${dll,,}]=1
        [ -f "$dir/bin/$dll" ] || missing="$missing $dll(by $(basename "$binary"))"
    done < <(x86_64-w64-mingw32-objdump -p "$binary" | awk '/DLL Name:/ {print $3}')
done < <(find "$dir/bin" \( -name '*.exe' -o -name '*.dll' \) -print0)
check "every DLL the installed programs import is installed:${missing:- yes}" test -z "$missing"
unused=""
for f in "$dir"/bin/*.dll; do
    [ -n "${used[$(basename "${f,,}")]:-}" ] || unused="$unused $(basename "$f")"
done
check "every DLL installed beside the programs is imported by one of them:${unused:- yes}" test -z "$unused"

# The installed window program on its own DLLs and plugins. Refusing an option it does not know, it
# first makes its application, which loads the platform plugin (without qwindows.dll Qt gives up
# before a word of the program's own) and the style, then says so and ends with status 64. Qt's plugin
# log (QT_DEBUG_PLUGINS, which wine hands on only as WINEQT_DEBUG_PLUGINS) names the file each plugin
# came from: the installed ones, not a copy elsewhere.
failed_before=$failed
(cd "$scratch" && WINEQT_DEBUG_PLUGINS=1 WINEQT_FORCE_STDERR_LOGGING=1 \
    timeout 120 wine 'C:\Program Files\Halvix\bin\halvix.exe' --no-such-option) \
    > "$scratch/window.out" 2> "$scratch/window.log"
window_status=$?
tr -d '\r' < "$scratch/window.log" > "$scratch/window.log.txt"
check "the installed halvix.exe starts its application and ends by itself with status 64 (got $window_status)" \
    test "$window_status" -eq 64
check "the installed halvix.exe refuses the unknown option in its own words" \
    grep -qxF "halvix: unknown option 'no-such-option'" "$scratch/window.log.txt"
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll; do
    check "the installed halvix.exe loads the installed $plugin" \
        grep -qF "\"C:/Program Files/Halvix/bin/$plugin\" loaded library" "$scratch/window.log.txt"
done
if [ "$failed" -gt "$failed_before" ]; then
    echo "What halvix.exe wrote to its standard error:"
    grep -v '^qt\.core\.plugin\|^ \|^[{}]\|^$' "$scratch/window.log.txt" | head -20
fi
wineserver -w

reg_value() {  # reg_value KEY -> the default value's data
    wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p'
}
classes='HKLM\Software\Classes'
check ".rdz is a Halvix.Document" test "$(reg_value "$classes\\.rdz")" = "Halvix.Document"
check "Halvix.Document is called Halvix Document" test "$(reg_value "$classes\\Halvix.Document")" = "Halvix Document"
check "the document's icon is the program's" \
    test "$(reg_value "$classes\\Halvix.Document\\DefaultIcon")" = 'C:\Program Files\Halvix\bin\halvix.exe,0'
check "opening a document starts halvix.exe with it" \
    test "$(reg_value "$classes\\Halvix.Document\\shell\\open\\command")" = '"C:\Program Files\Halvix\bin\halvix.exe" "%1"'
check "Programs and Features lists Halvix $version" bash -c \
    'wine reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\HalvixSetup" /v DisplayName | grep -q "Halvix $1"' \
    _ "$version"

# The installed halvix-doc on its own DLLs (no WINEPATH), run from elsewhere.
out=$(cd "$scratch" && wine 'C:\Program Files\Halvix\bin\halvix-doc.exe' --version 2>&1)
check "the installed halvix-doc --version says halvix-doc $version (got: $out)" test "$out" = "halvix-doc $version"
printf 'riddle,clue\nabc,It shines\n' > "$scratch/in.csv"
printf 'pw\n' > "$scratch/pw.txt"
(cd "$scratch" && wine 'C:\Program Files\Halvix\bin\halvix-doc.exe' create doc.rdz --from in.csv --password-file pw.txt) \
    > "$scratch/create.log" 2>&1
check "the installed halvix-doc creates a document" test -s "$scratch/doc.rdz"
shown=$(cd "$scratch" && wine 'C:\Program Files\Halvix\bin\halvix-doc.exe' show doc.rdz --password-file pw.txt --format csv 2>&1)
check "the installed halvix-doc reads it back" test "$shown" = $'riddle,clue\r\nabc,It shines\r'
wineserver -w

# The program's settings are no part of the installation: a value an administrator set for the
# machine and one a user set outlive the uninstaller. (The installer's own key sits beside them under
# Software\Halvix, and the uninstaller deletes that one whole.)
settings='Software\Halvix\Halvix\Documents'
for hive in HKLM HKCU; do
    wine reg add "$hive\\$settings" /v FallbackPassword /d "set in $hive" /f >/dev/null 2>&1
done
wineserver -w

echo "Uninstalling silently"
start=$(date +%s)
wine 'C:\Program Files\Halvix\Uninstall.exe' /S
check "the uninstaller ends with 0" test $? -eq 0
wineserver -w
echo "Uninstalled in $(( $(date +%s) - start )) s"
reg_named() {  # reg_named KEY NAME -> the value's data
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_SZ *//p"
}
for hive in HKLM HKCU; do
    check "a setting in $hive\\$settings outlives the uninstaller" \
        test "$(reg_named "$hive\\$settings" FallbackPassword)" = "set in $hive"
    wine reg delete "$hive\\Software\\Halvix" /f >/dev/null 2>&1
done
wineserver -w
snapshot after
# The uninstaller runs from a copy of itself in the temporary folder, which it cannot delete while it
# runs; NSIS leaves that to Windows. Everything else must be as before.
grep -v '^\./users/[^/]*/Temp/~nsu[^/]*\.tmp' "$scratch/after.files" > "$scratch/after.files.kept"
check "the uninstaller leaves no file behind" diff "$scratch/before.files" "$scratch/after.files.kept"
check "the uninstaller leaves the machine's registry as it was" diff "$scratch/before.hklm.txt" "$scratch/after.hklm.txt"
check "the uninstaller leaves the user's registry as it was" diff "$scratch/before.hkcu.txt" "$scratch/after.hkcu.txt"

checks_done
