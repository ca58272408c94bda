#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The translation in the tree is the one of today's sources: lupdate, run over the sources into a
# copy of it, finds no text the translation lacks and none it holds for nothing. A text added or
# changed in the code without its translation fails here, not silently in a German window.
#
#   check_translations_current.sh LUPDATE TS_FILE SOURCE_DIR SCRATCH_DIR
set -euo pipefail
usage="usage: check_translations_current.sh LUPDATE TS_FILE SOURCE_DIR SCRATCH_DIR"
lupdate=${1:?$usage}
ts=${2:?$usage}
sources=${3:?$usage}
scratch=${4:?$usage}
. "$(dirname "$0")/../checks.sh"

rm -rf "$scratch"
mkdir -p "$scratch"
copy="$scratch/$(basename "$ts")"
cp "$ts" "$copy"
# The copy sits elsewhere, so its locations would all change: compared without them.
"$lupdate" -silent -no-obsolete -locations none "$sources" -ts "$copy"

messages() { grep -c '<message' "$1" || true; }
unfinished() { grep -c 'type="unfinished"' "$1" || true; }
listed() {  # every context and source text of a .ts, one per line, sorted
    awk '/<name>/ { sub(/.*<name>/, ""); sub(/<\/name>.*/, ""); context = $0 }
         /<source>/ { line = $0; sub(/.*<source>/, "", line); print context "\t" line }' "$1" | sort
}

check "the translation has texts" test "$(messages "$ts")" -gt 0
check "no text of the sources is missing from the translation or left unfinished" \
    test "$(unfinished "$copy")" -eq "$(unfinished "$ts")"
check "the translation holds no text the sources no longer have" \
    test "$(messages "$copy")" -eq "$(messages "$ts")"
if ! diff <(listed "$ts") <(listed "$copy") > "$scratch/difference.txt"; then
    echo "Texts that differ between the translation (<) and the sources (>):"
    cat "$scratch/difference.txt"
    check "the translation's texts are the sources' texts" false
fi
checks_done
