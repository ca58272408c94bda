# Sourced by the other scripts: makes sure Debian's packages that the build needs are installed.
# As root it installs what is missing; otherwise it names the packages and stops.
halvix_need_packages() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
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
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing=1
    done
    [ "$missing" -eq 0 ] && return 0
    [ "$(id -u)" -eq 0 ] || return 1
    for p in "$@"; do
        if ! apt-cache policy "$p" 2>/dev/null | grep -q 'Candidate: [0-9]'; then
            apt-get update -q >/dev/null 2>&1 || return 1
            apt-cache policy "$p" 2>/dev/null | grep -q 'Candidate: [0-9]' || return 1
        fi
    done
}

# What building and running the program needs.
HALVIX_BUILD_PACKAGES=(g++ cmake make pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libgl-dev
                       qt6-qpa-plugins fonts-dejavu-core)
# What the tests need on top: a virtual X server, xwininfo and xdotool for the smoke test, clang for the fuzzer,
# Google Benchmark so the benchmarks keep compiling.
HALVIX_TEST_PACKAGES=(xvfb x11-utils xdotool clang libclang-rt-14-dev libbenchmark-dev)
# The package check: dpkg-shlibdeps for the package's dependencies, the freedesktop tools to validate
# the desktop entry and the MIME type.
HALVIX_TEST_PACKAGES+=(dpkg-dev desktop-file-utils shared-mime-info)
