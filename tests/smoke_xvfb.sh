#!/usr/bin/env bash
# Starts the real program under a virtual X server with the xcb platform and checks that its window
# appears, titled "Halvix", with a client area of 754 x 420.
set -euo pipefail
program=${1:?usage: smoke_xvfb.sh PATH_TO_HALVIX}
for tool in xvfb-run xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "smoke test: $tool is missing (Debian packages xvfb and x11-utils)" >&2
        exit 1
    fi
done

# shellcheck disable=SC2016  # expanded by the inner shell
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    set -u
    QT_QPA_PLATFORM=xcb "$1" &
    pid=$!
    info=""
    for _ in $(seq 1 150); do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "smoke test: the program ended before its window appeared" >&2
            exit 1
        fi
        if info=$(xwininfo -name Halvix 2>/dev/null) && grep -q "Map State: IsViewable" <<<"$info"; then
            break
        fi
        info=""
        sleep 0.2
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if [ -z "$info" ]; then
        echo "smoke test: no window titled Halvix appeared" >&2
        exit 1
    fi
    echo "$info"
    width=$(sed -n "s/^ *Width: //p" <<<"$info")
    height=$(sed -n "s/^ *Height: //p" <<<"$info")
    if [ "$width" != 754 ] || [ "$height" != 420 ]; then
        echo "smoke test: the window is ${width} x ${height}, not 754 x 420" >&2
        exit 1
    fi
    echo "smoke test: window Halvix, 754 x 420"
' smoke "$program"
