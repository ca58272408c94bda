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
    if [ -z "$info" ]; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        echo "smoke test: no window titled Halvix appeared" >&2
        exit 1
    fi

    # A box carries its own title and nothing else: Enter at start runs Add, which reports the
    # empty inputs in a box titled "Add Error" (the platform must not append the program name).
    box_title=skipped
    if command -v xdotool >/dev/null; then
        window=$(sed -n "s/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p" <<<"$info")
        timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
        xdotool key Return
        box_title=""
        for _ in $(seq 1 50); do
            box_title=$(xwininfo -root -tree | sed -n "s/^ *0x[0-9a-f]* \"\(Add Error[^\"]*\)\".*/\1/p" | head -n 1)
            [ -n "$box_title" ] && break
            sleep 0.2
        done
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "$info"
    width=$(sed -n "s/^ *Width: //p" <<<"$info")
    height=$(sed -n "s/^ *Height: //p" <<<"$info")
    if [ "$width" != 754 ] || [ "$height" != 420 ]; then
        echo "smoke test: the window is ${width} x ${height}, not 754 x 420" >&2
        exit 1
    fi
    echo "smoke test: window Halvix, 754 x 420"
    case "$box_title" in
        skipped) echo "smoke test: xdotool is missing, box titles not checked (Debian package xdotool)" ;;
        "Add Error") echo "smoke test: box titled Add Error" ;;
        "") echo "smoke test: Enter at start showed no Add Error box" >&2; exit 1 ;;
        *) echo "smoke test: the box is titled \"$box_title\", not \"Add Error\"" >&2; exit 1 ;;
    esac
' smoke "$program"
