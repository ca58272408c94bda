#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program under a virtual X server and checks that its window appears, titled
# "Halvix", with a client area of 754 x 420; that Enter starts a document, typed riddles are added, a
# box carries its own title, and undo and redo show in the title's mark of unsaved changes; (on Linux)
# that Ctrl+S saves under a name the document then takes, that Ctrl+E writes the answer sheet as PDF
# through the real export dialog, and that SIGTERM keeps unsaved changes for the next start to offer;
# and that started with a document it asks for the document's password. Saves what the server showed
# into SHOTS: <platform>-window.png (the window at start), <platform>-add-error.png (the screen with the
# box), <platform>-restore.png (the offer to restore) and <platform>-open-document.png (the screen with
# the password prompt); and the answer sheet's first page, as pdftoppm renders it, as
# <platform>-answer-sheet.png.
#
# With SMOKE_SCALE=2 in the environment the program runs at twice the scale (QT_SCALE_FACTOR, as on a
# high-density screen): the window must then be exactly twice as large in both directions, which it
# is only if its layout scaled whole, and the screenshots are named <platform>@2x-*.png.
#
#   smoke_xvfb.sh SHOTS xcb PATH_TO_HALVIX             the Linux program, with Qt's xcb platform
#   smoke_xvfb.sh SHOTS windows WINE_RUN PATH_TO_EXE   the Windows program under wine (cmake/wine-run)
set -euo pipefail
usage="usage: smoke_xvfb.sh SCREENSHOT_DIR xcb|windows PROGRAM [ARGS...]"
shots=${1:?$usage}
platform=${2:?$usage}
shift 2
program=("${@:?$usage}")
case "$platform" in
    xcb) ;;
    windows)
        # A wine prefix of its own: the other tests run in theirs at the same time without a display,
        # and wine draws every window of a prefix's session through the display its first program had.
        export WINEPREFIX="${WINEPREFIX:?smoke test: set WINEPREFIX}-display"
        ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
tools=(Xvfb xwininfo xdotool import identify)
# The answer sheet is read back with poppler's tools.
[ "$platform" = xcb ] && tools+=(pdftoppm pdftotext)
for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null; then
        echo "smoke test: $tool is missing (Debian packages xvfb, x11-utils, xdotool, imagemagick and poppler-utils)" >&2
        exit 1
    fi
done
scale=${SMOKE_SCALE:-1}
case "$scale" in
    1) prefix=$platform; screen=1280x1024x24 ;;
    2) prefix="$platform@2x"; screen=2560x1600x24; export QT_SCALE_FACTOR=2 ;;
    *) echo "smoke test: SMOKE_SCALE must be 1 or 2" >&2; exit 2 ;;
esac
expected_width=$((754 * scale))
expected_height=$((420 * scale))
mkdir -p "$shots"
rm -f "$shots/$prefix"-*.png

# The server picks a free display itself and writes its number once it accepts connections, so
# leftovers of earlier servers and other tests running at the same time cannot get in the way.
work=$(mktemp -d)
# The program's data folder (its recovery copies) is the test's own.
export XDG_DATA_HOME="$work/data"
xvfb_pid=""
program_pid=""
stop() {
    if [ -n "$1" ]; then
        kill "$1" 2>/dev/null || true
        wait "$1" 2>/dev/null || true
    fi
}
cleanup() {
    stop "$program_pid"
    # wine's processes of this prefix (the program's among them) go with its server.
    if [ "$platform" = windows ]; then wineserver -k 2>/dev/null || true; fi
    stop "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT
# Starts a server, and the program on it.
start_server_and_program() {
    start_server
    if [ "$platform" = xcb ]; then
        QT_QPA_PLATFORM=xcb "${program[@]}" 2>"$work/program.log" &
    else
        "${program[@]}" 2>"$work/program.log" &
    fi
    program_pid=$!
}
start_server() {
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
        grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null && break
        if ! kill -0 "$xvfb_pid" 2>/dev/null; then
            echo "smoke test: the X server did not start:" >&2
            cat "$work/xvfb.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    if ! grep -q '^[0-9][0-9]*$' "$work/display"; then
        echo "smoke test: the X server gave no display number" >&2
        exit 1
    fi
    export DISPLAY=":$(head -n 1 "$work/display")"
}
# Starts the program again (Linux), with ARGS. A program that cannot reach the server (another test's
# server going away at the same moment can take the display with it) gets a fresh server and is started
# again, twice at most. Whatever it says goes into the program's log.
start_program_again() {
    local attempt
    for attempt in 1 2 3; do
        QT_QPA_PLATFORM=xcb "${program[@]}" "$@" 2>"$work/again.log" &
        program_pid=$!
        # A program that cannot connect says so and ends at once.
        for _ in $(seq 1 30); do
            kill -0 "$program_pid" 2>/dev/null || break
            grep -q "could not connect to display" "$work/again.log" && break
            sleep 0.1
        done
        cat "$work/again.log" >>"$work/program.log"
        if [ "$attempt" -lt 3 ] && grep -q "could not connect to display" "$work/again.log"; then
            echo "smoke test: the X server on $DISPLAY could not be reached (attempt $attempt)" >&2
            stop "$program_pid"
            stop "$xvfb_pid"
            start_server
            continue
        fi
        return 0
    done
}

# A program that cannot reach its server (another test's server going away at the same moment can
# take the display with it) gets a fresh server and is started again, twice at most.
start_server_and_program
attempt=1
info=""
for _ in $(seq 1 150); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        # Qt's xcb platform and wine's X11 driver say so in their own words.
        if [ "$attempt" -lt 3 ] &&
            grep -Eq "could not connect to display|no driver could be loaded" "$work/program.log"; then
            echo "smoke test: the X server on $DISPLAY could not be reached (attempt $attempt)" >&2
            stop "$program_pid"
            stop "$xvfb_pid"
            attempt=$((attempt + 1))
            start_server_and_program
            continue
        fi
        echo "smoke test: the program ended before its window appeared:" >&2
        cat "$work/program.log" >&2
        exit 1
    fi
    if info=$(xwininfo -name Halvix 2>/dev/null) && grep -q "Map State: IsViewable" <<<"$info"; then
        break
    fi
    info=""
    sleep 0.2
done
if [ -z "$info" ]; then
    echo "smoke test: no window titled Halvix appeared" >&2
    exit 1
fi
echo "$info"
width=$(sed -n "s/^ *Width: //p" <<<"$info")
height=$(sed -n "s/^ *Height: //p" <<<"$info")
if [ "$width" != "$expected_width" ] || [ "$height" != "$expected_height" ]; then
    echo "smoke test: the window is ${width} x ${height}, not ${expected_width} x ${expected_height}" >&2
    exit 1
fi
echo "smoke test: window Halvix, ${width} x ${height} at scale ${scale}"

# What the window shows at start, once it has had a moment to paint: the start panel with its pictures.
# A window that painted nothing would be one flat colour.
window=$(sed -n "s/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p" <<<"$info")
sleep 1
if ! import -window "$window" "$shots/$prefix-window.png" 2>"$work/import.log"; then
    echo "smoke test: no screenshot of the window:" >&2
    cat "$work/import.log" >&2
    exit 1
fi
shot=$(identify -format '%w x %h, %k colours' "$shots/$prefix-window.png")
echo "smoke test: screenshot $shots/$prefix-window.png: $shot"
if [[ ! "$shot" =~ ^([0-9]+)\ x\ ([0-9]+),\ ([0-9]+)\ colours$ ]] || [ "${BASH_REMATCH[1]}" != "$expected_width" ] ||
    [ "${BASH_REMATCH[2]}" != "$expected_height" ] || [ "${BASH_REMATCH[3]}" -lt 16 ]; then
    echo "smoke test: the screenshot is not a painted window of ${expected_width} x ${expected_height}" >&2
    exit 1
fi

# The window's title, once it reads `wanted` (within a few seconds); the last one read otherwise.
title_of_window() {
    local wanted=$1 title=""
    for _ in $(seq 1 25); do
        title=$(xwininfo -id "$window" | sed -n 's/^xwininfo: Window id: 0x[0-9a-f]* "\(.*\)"$/\1/p')
        [ "$title" = "$wanted" ] && break
        sleep 0.2
    done
    printf '%s' "$title"
}
expect_title() {
    local title
    title=$(title_of_window "$1")
    if [ "$title" != "$1" ]; then
        echo "smoke test: $2: the title reads \"$title\", not \"$1\"" >&2
        exit 1
    fi
    echo "smoke test: $2: the title reads \"$1\""
}
# A box (or dialog) titled `wanted`, within 15 seconds (the program under the sanitizers on a busy
# machine may take that long to open one); empty when none came.
box_titled() {
    local title=""
    for _ in $(seq 1 75); do
        title=$(xwininfo -root -tree | sed -n "s/^ *0x[0-9a-f]* \"\($1\)\".*/\1/p")
        title=${title%%$'\n'*}
        [ -n "$title" ] && break
        sleep 0.2
    done
    printf '%s' "$title"
}
# Presses `key` in the box titled `title` (a new window takes no keys before it has the focus), and
# waits for the box to go.
answer_box() {
    local box
    box=$(xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) \"$1\".*/\1/p" | head -n 1)
    if [ -z "$box" ]; then
        echo "smoke test: no box titled \"$1\" to answer" >&2
        exit 1
    fi
    timeout 5 xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
    xdotool key "$2"
    for _ in $(seq 1 25); do
        xwininfo -id "$box" 2>/dev/null | grep -q "Map State: IsViewable" || break
        sleep 0.2
    done
    timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}
# Types a riddle and its clue and presses Add, from the riddle field: Tab passes its PEEK button.
add_riddle() {
    xdotool type --delay 20 "$1"
    xdotool key Tab Tab
    xdotool type --delay 20 "$2"
    xdotool key Tab Return
}

# Enter at start starts a new document ("New Riddle" has the focus); typing goes into the riddle field.
# The window may be mapped a moment before it takes keys, so the focus is made sure of first.
timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.5
xdotool key Return
sleep 0.5
add_riddle Sun "hot and bright"
expect_title "Halvix*" "after Add"

# Enter with empty inputs runs Add, which reports them in a box titled "Add Error": the platform must
# not append the program's name.
xdotool key Return
box_title=$(box_titled "Add Error[^\"]*")
case "$box_title" in
    "Add Error")
        echo "smoke test: box titled Add Error"
        sleep 0.5
        if ! import -window root "$shots/$prefix-add-error.png" 2>"$work/import.log"; then
            echo "smoke test: no screenshot of the box:" >&2
            cat "$work/import.log" >&2
            exit 1
        fi
        echo "smoke test: screenshot $shots/$prefix-add-error.png"
        answer_box "Add Error" Return
        ;;
    "") echo "smoke test: Enter with empty inputs showed no Add Error box" >&2; exit 1 ;;
    *) echo "smoke test: the box is titled \"$box_title\", not \"Add Error\"" >&2; exit 1 ;;
esac
sleep 0.5

# Undo takes the riddle back: the document is as it started, and the title's mark goes; redo brings it.
xdotool key ctrl+z
expect_title "Halvix" "after Ctrl+Z"
xdotool key ctrl+shift+z
expect_title "Halvix*" "after Ctrl+Shift+Z"

if [ "$platform" = xcb ]; then
    # Ctrl+S saves: asked once about the missing password, then for a name; the document takes it.
    export_dir="$work/saved"
    mkdir -p "$export_dir"
    xdotool key ctrl+s
    if [ -z "$(box_titled "Save Warning")" ]; then
        echo "smoke test: Ctrl+S did not ask about the missing password" >&2
        exit 1
    fi
    answer_box "Save Warning" Return
    if [ -z "$(box_titled "Save Halvix Document")" ]; then
        echo "smoke test: Ctrl+S showed no save dialog" >&2
        exit 1
    fi
    sleep 0.5
    dialog=$(xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) \"Save Halvix Document\".*/\1/p" | head -n 1)
    timeout 5 xdotool windowfocus --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
    xdotool type --delay 10 "$export_dir/smoke"
    xdotool key Return
    timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    expect_title "smoke.rdz - Halvix" "after Ctrl+S"
    if [ ! -s "$export_dir/smoke.rdz" ]; then
        echo "smoke test: Ctrl+S wrote no smoke.rdz" >&2
        exit 1
    fi
    echo "smoke test: Ctrl+S wrote smoke.rdz"

    # Ctrl+E with a name ending in .pdf writes the answer sheet, after the question Export asks once.
    # A few more riddles, an author name and two rules make a sheet worth a look; the name field and
    # the rules are reached with the pointer (Enter there would run Add).
    add_riddle Comet7 "a tail of ice and dust"
    add_riddle Rainbow "seven colours after the rain"
    xdotool mousemove --window "$window" $((170 * scale)) $((40 * scale)) click 1
    xdotool type --delay 20 "Ann Author"
    for rule in 0 3; do
        xdotool mousemove --window "$window" $((200 * scale)) $(((62 + 13 * rule) * scale)) click 1
        xdotool key space
    done
    xdotool key ctrl+e
    if [ -z "$(box_titled "Export Warning")" ]; then
        echo "smoke test: Ctrl+E did not say that the riddles leave in plain text" >&2
        exit 1
    fi
    answer_box "Export Warning" Return
    if [ -z "$(box_titled "Export Riddles")" ]; then
        echo "smoke test: Ctrl+E showed no export dialog" >&2
        exit 1
    fi
    sleep 0.5
    dialog=$(xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) \"Export Riddles\".*/\1/p" | head -n 1)
    timeout 5 xdotool windowfocus --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
    xdotool type --delay 10 "$export_dir/answer-sheet.pdf"
    xdotool key Return
    for _ in $(seq 1 25); do
        [ -s "$export_dir/answer-sheet.pdf" ] && break
        sleep 0.2
    done
    if [ ! -s "$export_dir/answer-sheet.pdf" ]; then
        echo "smoke test: Ctrl+E wrote no answer-sheet.pdf" >&2
        exit 1
    fi
    sheet_text=$(pdftotext -layout "$export_dir/answer-sheet.pdf" -)
    for expected in "smoke.rdz" "Author: Ann Author" "Comet7 +a tail of ice and dust" "Rainbow +seven colours" "Page 1 of 1"; do
        if ! grep -Eq "$expected" <<<"$sheet_text"; then
            echo "smoke test: the answer sheet does not read \"$expected\":" >&2
            echo "$sheet_text" >&2
            exit 1
        fi
    done
    pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$export_dir/answer-sheet.pdf" "$shots/$prefix-answer-sheet"
    shot=$(identify -format '%w x %h, %k colours' "$shots/$prefix-answer-sheet.png")
    echo "smoke test: Ctrl+E wrote the answer sheet; its first page: $shots/$prefix-answer-sheet.png: $shot"
    if [[ ! "$shot" =~ ^([0-9]+)\ x\ ([0-9]+),\ ([0-9]+)\ colours$ ]] || [ "${BASH_REMATCH[3]}" -lt 16 ]; then
        echo "smoke test: the answer sheet's page is not a painted page" >&2
        exit 1
    fi

    # Told to end with unsaved changes (a logout), the program keeps them as a recovery copy, and the
    # next start offers to restore them.
    add_riddle Moon night
    expect_title "smoke.rdz* - Halvix" "after a second Add"
    kill -TERM "$program_pid"
    status=0
    wait "$program_pid" || status=$?
    program_pid=""
    if [ "$status" -ne 143 ]; then
        echo "smoke test: on SIGTERM the program ended with status $status, not as the signal says (143)" >&2
        exit 1
    fi
    copies=$(find "$XDG_DATA_HOME/Halvix/recovery" -name '*.rdz' 2>/dev/null | wc -l)
    if [ "$copies" -ne 1 ]; then
        echo "smoke test: on SIGTERM the program left $copies recovery copies, not 1" >&2
        exit 1
    fi
    echo "smoke test: on SIGTERM the program kept a recovery copy"
    start_program_again
    if [ -z "$(box_titled "Restore Changes")" ]; then
        echo "smoke test: the next start did not offer to restore the changes:" >&2
        cat "$work/program.log" >&2
        exit 1
    fi
    echo "smoke test: the next start offers to restore the changes"
    sleep 0.5
    import -window root "$shots/$prefix-restore.png"
    echo "smoke test: screenshot $shots/$prefix-restore.png"
fi

# Started with a document, as a file manager or Explorer starts it (the desktop entry's %f, the open
# command registered on Windows), the program asks for that document's password at once. The name
# holds characters beyond the 8-bit code page, as a file's name may.
stop "$program_pid"
document="$work/Rätsel ☃.rdz"
: >"$document"
if [ "$platform" = xcb ]; then
    start_program_again "$document"
else
    "${program[@]}" "$document" 2>>"$work/program.log" &
    program_pid=$!
fi
prompt=""
for _ in $(seq 1 100); do
    prompt=$(xwininfo -root -tree | sed -n "s/^ *0x[0-9a-f]* \"\(Enter Password\)\".*/\1/p")
    [ -n "$prompt" ] && break
    if ! kill -0 "$program_pid" 2>/dev/null; then
        echo "smoke test: the program started with a document ended:" >&2
        cat "$work/program.log" >&2
        exit 1
    fi
    sleep 0.2
done
if [ -z "$prompt" ]; then
    echo "smoke test: started with a document, the program asked for no password" >&2
    exit 1
fi
echo "smoke test: started with a document, the program asks for its password"
sleep 0.5
import -window root "$shots/$prefix-open-document.png"
echo "smoke test: screenshot $shots/$prefix-open-document.png"
