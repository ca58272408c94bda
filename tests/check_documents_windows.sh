#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Documents move between Linux and Windows unchanged: halvix-doc.exe under wine and the Linux
# halvix-doc create the same bytes from the same riddles (tests/data/across/riddles.json) and password
# file, for every password of tests/data/across/passwords.txt (punctuation, accented letters, the euro
# sign, a long one); each reads the other's documents, and both print the same text, JSON and CSV.
#
#   check_documents_windows.sh SCRATCH_DIR DATA_DIR LINUX_HALVIX_DOC WINE_RUN HALVIX_DOC_EXE
#
# WINE_RUN is cmake/wine-run (the en-US locale, whose collation the Linux table stands for).
set -uo pipefail
scratch="$1"
data="$2"
linux="$3"
wine_run="$4"
exe="$5"

# shellcheck source=checks.sh
source "$(dirname "$0")/checks.sh"
if [ ! -x "$linux" ]; then
    echo "FAIL: no Linux halvix-doc at $linux"
    exit 1
fi

rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch" || exit 1
# Names without a folder: both programs run here, so neither needs the other's way of writing paths.
cp "$data/riddles.json" riddles.json
lin() { "$linux" "$@"; }
win() { "$wine_run" "$exe" "$@"; }
# A text one character short. Characters, not bytes: under the C locale, which a minimal system runs
# with, bash would cut the last byte of an "é" and leave a file that is not UTF-8, which halvix-doc
# refuses as input it cannot use rather than as a wrong password.
all_but_last_character() {
    LC_ALL=C.UTF-8 bash -c 'printf "%s\n" "${1%?}"' _ "$1"
}

mapfile -t passwords < "$data/passwords.txt"
echo "${#passwords[@]} passwords"
declare -A seen=()
for i in "${!passwords[@]}"; do
    # The password file as an editor on each system would leave it: LF on Linux, CR LF on Windows.
    printf '%s\n' "${passwords[$i]}" > "pw$i-lf.txt"
    printf '%s\r\n' "${passwords[$i]}" > "pw$i-crlf.txt"
    lin create "linux$i.rdz" --from riddles.json --password-file "pw$i-lf.txt" > "linux$i.log" 2>&1
    check "password $i: the Linux halvix-doc creates a document" test -s "linux$i.rdz"
    win create "windows$i.rdz" --from riddles.json --password-file "pw$i-crlf.txt" > "windows$i.log" 2>&1
    check "password $i: halvix-doc.exe creates a document" test -s "windows$i.rdz"
    check "password $i: both documents are byte for byte the same" cmp "linux$i.rdz" "windows$i.rdz"
    seen[$(sha256sum < "linux$i.rdz" | cut -d' ' -f1)]=1

    for format in text json csv; do
        lin show "windows$i.rdz" --password-file "pw$i-lf.txt" --format "$format" > "linux-reads-windows$i.$format"
        check "password $i: the Linux halvix-doc reads the Windows document ($format)" test $? -eq 0
        win show "linux$i.rdz" --password-file "pw$i-crlf.txt" --format "$format" > "windows-reads-linux$i.$format"
        check "password $i: halvix-doc.exe reads the Linux document ($format)" test $? -eq 0
        check "password $i: both print the same $format" cmp "linux-reads-windows$i.$format" "windows-reads-linux$i.$format"
    done
    check "password $i: what was read is what was written" cmp riddles.json "windows-reads-linux$i.json"

    # A password one character short opens neither side's document.
    all_but_last_character "${passwords[$i]}" > "wrong$i.txt"
    lin check "windows$i.rdz" --password-file "wrong$i.txt" > /dev/null 2>&1
    check "password $i: the Linux halvix-doc refuses a wrong one (status 1)" test $? -eq 1
    win check "linux$i.rdz" --password-file "wrong$i.txt" > /dev/null 2>&1
    check "password $i: halvix-doc.exe refuses a wrong one (status 1)" test $? -eq 1
done
check "each password gives a document of its own" test "${#seen[@]}" -eq "${#passwords[@]}"

checks_done
