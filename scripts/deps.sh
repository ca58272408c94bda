# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the other scripts: makes sure Debian's packages that the build needs are installed.
# As root it installs what is missing; otherwise it names the packages and stops.
#
# The callers run with pipefail, so nothing here pipes into "grep -q": grep would stop reading at the
# first match and the writer's SIGPIPE would fail the whole pipeline.
halvix_installed() {
    [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}
halvix_installable() {
    apt-cache policy "$1" 2>/dev/null | grep 'Candidate: [0-9]' >/dev/null
}

halvix_need_packages() {
    local missing=()
    local p
    for p in "$@"; do
        halvix_installed "$p" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -q >/dev/null || apt-get update
        apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null || apt-get install -y "${missing[@]}"
    else
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Install them as root, then run this again:" >&2
        echo "    sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
}

# True when the packages are installed, or can be installed here (as root, from the package lists).
halvix_can_have_packages() {
    local p
    local missing=0
    for p in "$@"; do
        halvix_installed "$p" || missing=1
    done
    [ "$missing" -eq 0 ] && return 0
    [ "$(id -u)" -eq 0 ] || return 1
    for p in "$@"; do
        if ! halvix_installable "$p"; then
            apt-get update -q >/dev/null 2>&1 || return 1
            halvix_installable "$p" || return 1
        fi
    done
}

# What building and running the program needs, with the fonts the window draws with. It asks for
# "Segoe UI" and "Times New Roman", which Debian does not have: fontconfig gives DejaVu Sans for the
# first and, by its own metric aliases, Liberation Serif for the second, which has Times New Roman's
# widths, so the title takes the room the layout gives it. The captions and the title are bold italic:
# without the slanted and condensed DejaVu faces (fonts-dejavu-extra) Qt slants the upright ones
# itself, and the captions come out wider than their boxes.
HALVIX_BUILD_PACKAGES=(g++ cmake make pkg-config libbsd-dev rapidjson-dev qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-base-dev-tools qt6-svg-dev libqt6svg6 libgl-dev
                       qt6-qpa-plugins fonts-dejavu-core fonts-dejavu-extra fonts-liberation2)
# What the tests need on top: a virtual X server, xwininfo and xdotool for the smoke test and ImageMagick for its
# screenshots, poppler's tools to read back the answer sheet's PDF (pdftotext, pdftoppm), clang for the fuzzer,
# Google Benchmark and Xlib (the start benchmark waits for the window's MapNotify) so the benchmarks keep
# compiling, clang-format for the formatting check.
HALVIX_TEST_PACKAGES=(xvfb x11-utils xdotool imagemagick poppler-utils clang libclang-rt-14-dev libbenchmark-dev
                      libx11-dev clang-format)
# The package check: dpkg-shlibdeps for the package's dependencies (CPack also needs the file utility),
# the freedesktop tools to validate the desktop entry and the MIME type, lintian for the package as a
# whole, man for the manual pages, appstreamcli for the AppStream metadata, and bash-completion to try
# the shell completion.
HALVIX_TEST_PACKAGES+=(dpkg-dev file desktop-file-utils shared-mime-info lintian man-db appstream bash-completion)
