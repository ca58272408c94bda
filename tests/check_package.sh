#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch root (cmake --install with DESTDIR), builds the Debian package with
# CPack and unpacks it with dpkg, and checks that both carry every file a desktop needs, that the
# desktop entry, MIME type, AppStream metadata and manual pages are valid, that the package depends on
# the Qt runtime and recommends the fonts the window is laid out for, and that lintian finds no error
# and no warning in it.
#
#   check_package.sh BUILD_DIR SCRATCH_DIR [--with-doc] [--maintainer "NAME <EMAIL>"]
set -uo pipefail
build="$1"
scratch="$2"
shift 2
with_doc=""
maintainer=""
while [ $# -gt 0 ]; do
    case "$1" in
        --with-doc) with_doc=--with-doc ;;
        --maintainer) maintainer="$2"; shift ;;
        *) echo "check_package.sh: unknown argument $1" >&2; exit 2 ;;
    esac
    shift
done

# shellcheck source=checks.sh
source "$(dirname "$0")/checks.sh"
need_tool() {
    command -v "$1" >/dev/null && return 0
    echo "FAIL: $1 is missing (Debian package $2)"
    exit 1
}
need_tool dpkg-deb dpkg
need_tool cpack cmake
need_tool desktop-file-validate desktop-file-utils
need_tool update-mime-database shared-mime-info
need_tool readelf binutils
need_tool lintian lintian
need_tool appstreamcli appstream
need_tool man man-db
need_tool dpkg-parsechangelog dpkg-dev
need_tool gzip gzip
bash_completion_lib=/usr/share/bash-completion/bash_completion
if [ ! -f "$bash_completion_lib" ]; then
    echo "FAIL: $bash_completion_lib is missing (Debian package bash-completion)"
    exit 1
fi

sizes=(16 20 24 32 40 48 64 256)
appstream_id=io.github.halvix.Halvix
metainfo=usr/share/metainfo/$appstream_id.metainfo.xml
expected=(usr/bin/halvix
          usr/share/applications/halvix.desktop
          usr/share/mime/packages/halvix.xml
          usr/share/icons/hicolor/scalable/apps/halvix.svg
          "$metainfo"
          usr/share/doc/halvix/copyright
          usr/share/doc/halvix/changelog.gz
          usr/share/doc/halvix/guide.html
          usr/share/doc-base/halvix-guide
          usr/share/man/man1/halvix.1.gz)
for n in "${sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${n}x${n}/apps/halvix.png")
done
[ "$with_doc" = --with-doc ] && expected+=(usr/bin/halvix-doc
                                           usr/share/man/man1/halvix-doc.1.gz
                                           usr/share/bash-completion/completions/halvix-doc)

# The width and height stored in a PNG's header, as "W H".
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}

# update-mime-database says at length that a scratch folder is not where desktops look; they need not,
# so its words are shown only when it fails.
build_mime_database() {
    local out
    out=$(update-mime-database "$1" 2>&1) || { echo "$out"; return 1; }
}

# Installed programs find their libraries where the system keeps them, not through a run path.
no_run_path() {
    ! readelf -d "$1" | grep -Eq "\((RUNPATH|RPATH)\)"
}

# man's own warnings about a page (what lintian runs too): none are allowed.
man_clean() {
    local out
    out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" 2>&1 >/dev/null)
    [ -z "$out" ] || { echo "$out"; return 1; }
}

# appstreamcli prints its verdict either way; only a failure needs it shown. validate judges the file
# alone, validate-tree also the desktop entry and icon that the file names.
appstream_valid() {  # appstream_valid validate FILE | appstream_valid validate-tree ROOT
    local out
    out=$(appstreamcli "$1" --no-net --strict "$2" 2>&1) || { echo "$out"; return 1; }
}

# The guide opens from the disk without a network: no pictures, style sheets or scripts from elsewhere,
# every link inside it leads to a heading that exists, and a link out of it is to an https address (the
# program opens it in the system's browser).
guide_self_contained() {
    local f="$1" target ok=0
    if grep -Eiq "(src|srcset)=|<link|url\(|@import" "$f" ||
        grep -o 'href="[^"]*"' "$f" | grep -Ev '^href="(#|https://)' >/dev/null; then
        echo "guide.html refers to something outside itself"
        ok=1
    fi
    while read -r target; do
        grep -q "id=\"$target\"" "$f" || { echo "guide.html links to #$target, which it lacks"; ok=1; }
    done < <(grep -o 'href="#[^"]*"' "$f" | sed 's/^href="#//; s/"$//')
    return $ok
}

# What the shell offers after the words given (the last one being completed), one per line.
complete_words() {  # complete_words COMPLETION_FILE WORD...
    local file="$1"
    shift
    (
        cd "$scratch/completion-files" || exit 1
        . "$bash_completion_lib" && . "$file" || exit 1
        COMP_WORDS=("$@")
        COMP_CWORD=$(($# - 1))
        COMP_LINE="$*"
        COMP_POINT=${#COMP_LINE}
        COMPREPLY=()
        _halvix_doc halvix-doc "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf '%s\n' "${COMPREPLY[@]}" | sort
    )
}
completes_to() {  # completes_to COMPLETION_FILE "EXPECTED WORDS" WORD...
    local file="$1" want got
    want=$(tr ' ' '\n' <<< "$2" | sort)
    shift 2
    got=$(complete_words "$file" "$@")
    [ "$got" = "$want" ] || { echo "completing '$*' gave: $(echo $got)"; return 1; }
}
check_completion() {  # check_completion LABEL FILE
    local label="$1" f="$2"
    check "$label: the bash completion parses" bash -n "$f"
    check "$label: the completion offers the commands" completes_to "$f" "check create help show" \
        halvix-doc ""
    check "$label: the completion offers show's options" completes_to "$f" "--format --help --password-file" \
        halvix-doc show week1.rdz --
    check "$label: the completion offers create's options" completes_to "$f" \
        "--author --force --from --help --no-password --password-file --rules" halvix-doc create week1.rdz --
    check "$label: the completion offers the formats" completes_to "$f" "csv json text" \
        halvix-doc show a.rdz --format ""
    check "$label: the completion offers documents for FILE" completes_to "$f" "folder week1.rdz" \
        halvix-doc check ""
    check "$label: the completion offers JSON and CSV files for --from" \
        completes_to "$f" "folder riddles.csv riddles.json" halvix-doc create new.rdz --from ""
    check "$label: the completion offers every file for --password-file" \
        completes_to "$f" "folder notes.txt riddles.csv riddles.json week1.rdz" \
        halvix-doc check week1.rdz --password-file ""
}

# Everything one installed tree must hold.
check_tree() {  # check_tree LABEL ROOT
    local label="$1" root="$2" f n
    for f in "${expected[@]}"; do
        check "$label: $f is there" test -f "$root/$f"
    done
    check "$label: halvix is executable" test -x "$root/usr/bin/halvix"
    check "$label: halvix carries no run path" no_run_path "$root/usr/bin/halvix"
    if [ "$with_doc" = --with-doc ]; then
        check "$label: halvix-doc is executable" test -x "$root/usr/bin/halvix-doc"
    fi
    for n in "${sizes[@]}"; do
        f="$root/usr/share/icons/hicolor/${n}x${n}/apps/halvix.png"
        [ -f "$f" ] && check "$label: ${n}x${n}/apps/halvix.png is $n x $n pixels" test "$(png_size "$f")" = "$n $n"
    done
    f="$root/usr/share/icons/hicolor/scalable/apps/halvix.svg"
    [ -f "$f" ] && check "$label: the scalable icon is an SVG" grep -q "<svg" "$f"
    f="$root/usr/share/applications/halvix.desktop"
    if [ -f "$f" ]; then
        check "$label: the desktop entry is valid" desktop-file-validate "$f"
        check "$label: the desktop entry starts halvix with the file" grep -qx "Exec=halvix %f" "$f"
        check "$label: the desktop entry shows the halvix icon" grep -qx "Icon=halvix" "$f"
        check "$label: the desktop entry opens Halvix documents" \
            grep -qx "MimeType=application/x-halvix-document;" "$f"
    fi
    f="$root/$metainfo"
    if [ -f "$f" ]; then
        check "$label: appstreamcli validates the metainfo" appstream_valid validate "$f"
        check "$label: appstreamcli validates the installed tree" appstream_valid validate-tree "$root"
        check "$label: the metainfo names its own id" grep -q "<id>$appstream_id</id>" "$f"
        check "$label: the metainfo launches the desktop entry" \
            grep -q '<launchable type="desktop-id">halvix.desktop</launchable>' "$f"
        check "$label: the metainfo shows a screenshot" grep -Eq "<image[^>]*>https://[^<]+\.png</image>" "$f"
        check "$label: the metainfo states the program's licence" \
            grep -q "<project_license>GPL-3.0-or-later</project_license>" "$f"
        check "$label: the metainfo carries a content rating" grep -q "<content_rating type=\"oars-1.1\"" "$f"
    fi
    for f in "$root"/usr/share/man/man1/halvix*.1.gz; do
        [ -f "$f" ] && check "$label: man finds nothing wrong in $(basename "$f")" man_clean "$f"
    done
    f="$root/usr/share/doc/halvix/copyright"
    [ -f "$f" ] && check "$label: the copyright file is machine-readable" \
        grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$f"
    [ -f "$f" ] && check "$label: the copyright file grants GPL-3+" grep -qx "License: GPL-3+" "$f"
    f="$root/usr/share/doc/halvix/guide.html"
    [ -f "$f" ] && check "$label: the guide is self-contained" guide_self_contained "$f"
    f="$root/usr/share/bash-completion/completions/halvix-doc"
    [ -f "$f" ] && check_completion "$label" "$f"
    # Building the MIME database from the installed package file proves the file is well formed and
    # that *.rdz maps to the type, named as the desktops will show it.
    if [ -f "$root/usr/share/mime/packages/halvix.xml" ]; then
        local mime="$scratch/mime-$label"
        rm -rf "$mime" && mkdir -p "$mime/packages"
        cp "$root/usr/share/mime/packages/halvix.xml" "$mime/packages/"
        check "$label: update-mime-database accepts the MIME type" build_mime_database "$mime"
        check "$label: *.rdz is application/x-halvix-document" grep -qx "application/x-halvix-document:\*\.rdz" "$mime/globs"
        check "$label: the type is called \"Halvix Document\"" \
            grep -q "<comment>Halvix Document</comment>" "$mime/application/x-halvix-document.xml"
    fi
}

rm -rf "$scratch"
mkdir -p "$scratch"
# What the completion's file name checks list.
mkdir -p "$scratch/completion-files/folder"
touch "$scratch"/completion-files/{week1.rdz,riddles.csv,riddles.json,notes.txt}

# 1. cmake --install into a scratch root.
echo "Installing into $scratch/destdir"
if DESTDIR="$scratch/destdir" cmake --install "$build" --prefix /usr > "$scratch/install.log" 2>&1; then
    check_tree destdir "$scratch/destdir"
else
    cat "$scratch/install.log"
    check "cmake --install succeeds" false
fi

# 2. The Debian package, unpacked as dpkg would.
echo "Building the package"
start=$(date +%s)
if (cd "$build" && cpack -G DEB -B "$scratch/deb") > "$scratch/cpack.log" 2>&1; then
    deb=$(ls "$scratch"/deb/halvix_*.deb 2>/dev/null | head -n 1)
    echo "Built $(basename "${deb:-none}") in $(( $(date +%s) - start )) s"
    check "cpack made halvix_*.deb" test -n "$deb"
    if [ -n "$deb" ]; then
        dpkg-deb -c "$deb" > "$scratch/contents.txt"
        check "the package name is halvix" test "$(dpkg-deb -f "$deb" Package)" = halvix
        version=$(dpkg-deb -f "$deb" Version)
        if [ -n "$maintainer" ]; then
            check "the package's maintainer is the configured one" \
                test "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer"
        fi
        depends=$(dpkg-deb -f "$deb" Depends)
        echo "Depends: $depends"
        # Print support is linked (the print dialog and preview): dpkg-shlibdeps must name its package.
        for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins; do
            check "the package depends on $p" grep -Eq "(^|, )$p( |,|$)" <<< "$depends"
        done
        # The faces the window is laid out for come with the package unless recommendations are off.
        recommends=$(dpkg-deb -f "$deb" Recommends)
        echo "Recommends: $recommends"
        for p in fonts-dejavu-core fonts-dejavu-extra fonts-liberation2; do
            check "the package recommends $p" grep -Eq "(^|, )$p( |,|$)" <<< "$recommends"
        done
        # The pictures are compiled in as bitmaps: the program has no use for Qt SVG at run time.
        check "the package does not depend on libqt6svg6" \
            bash -c '! grep -Eq "(^|, )libqt6svg6( |,|$)" <<< "$1"' _ "$depends"
        for f in "${expected[@]}"; do
            check "dpkg-deb -c lists $f" grep -Eq " \./$f\$" "$scratch/contents.txt"
        done
        dpkg -x "$deb" "$scratch/unpacked"
        check_tree deb "$scratch/unpacked"
        # A new version needs its own changelog entry and AppStream release, or both would go on
        # describing the last one.
        f="$scratch/unpacked/usr/share/doc/halvix/changelog.gz"
        if [ -f "$f" ]; then
            zcat "$f" > "$scratch/changelog"
            check "the changelog's latest entry is version $version" \
                test "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" = "$version"
            [ -n "$maintainer" ] && check "the changelog is signed by the maintainer" \
                test "$(dpkg-parsechangelog -l "$scratch/changelog" -S Maintainer)" = "$maintainer"
        fi
        f="$scratch/unpacked/$metainfo"
        [ -f "$f" ] && check "the metainfo's latest release is version $version" \
            test "$(grep -o '<release version="[^"]*"' "$f" | head -n 1)" = "<release version=\"$version\""

        # lintian's verdict on the package, with the reasons shown. Overrides would hide tags, so
        # any in use are shown as well.
        echo "Running lintian"
        lintian_rc=0
        lintian --fail-on none --display-info --show-overrides "$deb" \
            > "$scratch/lintian.txt" 2> "$scratch/lintian-stderr.txt" || lintian_rc=$?
        sed 's/^/  lintian: /' "$scratch/lintian.txt"
        check "lintian runs" test "$lintian_rc" -eq 0
        [ "$lintian_rc" -eq 0 ] || cat "$scratch/lintian-stderr.txt"
        check "lintian reports no error and no warning" test -z "$(grep -E '^[EW]: ' "$scratch/lintian.txt")"
        echo "The package holds:"
        awk '$1 !~ /^d/ { print "  " $3, $6 }' "$scratch/contents.txt"
    fi
else
    cat "$scratch/cpack.log"
    check "cpack -G DEB succeeds" false
fi

checks_done
