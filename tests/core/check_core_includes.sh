#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The core stays free of any GUI: none of its files includes a header of a Qt module other than
# QtCore, whether named with its module (<QtGui/QImage>) or alone (<QImage>). The window's document
# model is checked the same way: it holds no widget.
#
#   check_core_includes.sh CORE_SOURCE_DIR QT_HEADERS_DIR [MORE_FILES_OR_DIRS...]
#
# ALLOWED_QT_MODULES in the environment names more modules that may be included (the document model
# may use QtGui's undo stack, but no widget).
set -euo pipefail
core=${1:?usage: check_core_includes.sh CORE_SOURCE_DIR QT_HEADERS_DIR}
qt=${2:?usage: check_core_includes.sh CORE_SOURCE_DIR QT_HEADERS_DIR}
if [ ! -d "$qt/QtCore" ]; then
    echo "no QtCore headers in $qt" >&2
    exit 1
fi
bad=0
checked=0
while IFS= read -r line; do
    file=${line%%:*}
    header=$(sed -E 's/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<<"$line")
    checked=$((checked + 1))
    module=""
    if [[ "$header" == Qt*/* ]]; then
        module=${header%%/*}
    elif [ ! -e "$qt/QtCore/$header" ]; then
        for dir in "$qt"/Qt*/; do
            if [ -e "$dir$header" ]; then
                module=$(basename "$dir")
                break
            fi
        done
    fi
    if [ -n "$module" ] && [ "$module" != QtCore ] && [[ " ${ALLOWED_QT_MODULES:-} " != *" $module "* ]]; then
        echo "FAIL: ${line%%#*} includes $header of $module"
        bad=$((bad + 1))
    fi
done < <(grep -rnHE '^[[:space:]]*#[[:space:]]*include' "$core" "${@:3}" --include='*.h' --include='*.cpp' --include='*.in')
echo "$checked includes checked, $bad of a Qt module other than QtCore"
[ "$checked" -gt 0 ] && [ "$bad" -eq 0 ]
