#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One end-to-end case of the korobin executable: a copy of the program runs in a fresh folder with a
# prepared data file, in a virtual X server, driven by real X input events (drive.sh); afterwards
# its data file must equal the expected one byte for byte.
#
# Usage: e2e.sh <path of the korobin executable> <case>
# Cases: first-draw second-draw many-draws game-switch damaged-file read-only-folder sigterm
#        read-only-file second-start import-file shortcuts resize titles
#        framed (under the window manager openbox; skipped when it is not installed)
#        leftover-sigterm damaged-sigterm ranout-sigterm sigterm-twice nohup-sighup
#        second-start-file prize-check
#
# Data files are kept as annotated hex under data/ (two hex digits a byte, "#" starts a comment).
# The case's folder is removed when it passes and kept, with a screenshot, when it fails.
set -Eeuo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
korobin=${1:?usage: e2e.sh <korobin executable> <case>}
case=${2:?usage: e2e.sh <korobin executable> <case>}

# case -> data file put beside the program (empty: none) and the data file expected at the end.
case $case in
first-draw) start=; expected=one-draw ;;
second-draw) start=one-draw; expected=two-draws ;;
many-draws) start=twelve-draws; expected=thirteen-draws ;;
game-switch) start=one-draw; expected=one-draw-each ;;
damaged-file) start=truncated; expected=empty ;;
read-only-folder) start=; expected=one-draw ;;
sigterm) start=; expected=one-draw ;;
read-only-file) start=one-draw; expected=one-draw ;;
second-start) start=one-draw; expected=one-draw ;;
import-file) start=; expected=two-draws ;;
import-loto7) start=; expected=loto7-two-draws ;;
shortcuts) start=; expected=one-draw ;;
resize) start=; expected=one-draw ;;
titles) start=truncated; expected=empty ;;
framed) start=one-draw; expected=one-draw ;;
leftover-sigterm) start=one-draw; expected=one-draw ;;
damaged-sigterm) start=truncated; expected=truncated ;;
ranout-sigterm) start=; expected=empty ;;
sigterm-twice) start=one-draw; expected=one-draw ;;
nohup-sighup) start=one-draw; expected=one-draw ;;
second-start-file) start=; expected=two-draws ;;
prize-check) start=one-draw; expected=one-draw ;;
*)
    echo "unknown case: $case" >&2
    exit 2
    ;;
esac

for tool in Xvfb xauth xdotool xprop xwininfo import cmp od; do
    if ! command -v "$tool" >/dev/null; then
        echo "missing tool: $tool (tools/setup installs it)" >&2
        exit 1
    fi
done
if [ "$case" = framed ] && ! command -v openbox >/dev/null; then
    echo "SKIPPED: no window manager (openbox) to frame the window"
    exit 77
fi
if [ ! -x "$korobin" ]; then
    echo "no executable at $korobin" >&2
    exit 1
fi

# Root writes into any folder: for the read-only folder the program then runs without its
# capabilities, as the owner of a folder without write permission.
export KOROBIN_E2E_LAUNCH=
if { [ "$case" = read-only-folder ] || [ "$case" = read-only-file ] || [ "$case" = sigterm-twice ]; } &&
    [ "$(id -u)" -eq 0 ]; then
    KOROBIN_E2E_LAUNCH="setpriv --bounding-set=-all --inh-caps=-all --"
    if ! $KOROBIN_E2E_LAUNCH true 2>/dev/null; then
        echo "SKIPPED: root cannot give up its capabilities here, so no folder is read-only for it"
        exit 77
    fi
fi

# Writes the bytes of an annotated hex file.
hex_to_file() {
    local hex bytes="" i
    hex=$(sed -e 's/#.*//' "$1" | tr -d ' \t\r\n')
    if ! [[ $hex =~ ^([0-9A-Fa-f]{2})*$ ]]; then
        echo "not a hex file: $1" >&2
        return 1
    fi
    for ((i = 0; i < ${#hex}; i += 2)); do
        bytes+="\\x${hex:i:2}"
    done
    printf '%b' "$bytes" >"$2"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/korobin-e2e-$case.XXXXXX")
mkdir -p "$work/app" "$work/home"
mkdir -m 700 "$work/runtime"
cp "$korobin" "$work/app/korobin"
if [ -n "$start" ]; then
    hex_to_file "$here/data/$start.hex" "$work/app/Korobin.lst"
fi
hex_to_file "$here/data/$expected.hex" "$work/expected.lst"
if [ -n "$start" ]; then
    hex_to_file "$here/data/$start.hex" "$work/expected-damaged.lst"
fi

datafile=$work/app/Korobin.lst
if [ "$case" = read-only-folder ]; then
    # A program in a folder it cannot write, without a data file: the player's data folder holds
    # the file.
    chmod a-w "$work/app"
    datafile=$work/home/.local/share/Korobin/Korobin.lst
fi
if [ "$case" = read-only-file ] || [ "$case" = sigterm-twice ]; then
    chmod a-w "$datafile"
fi
if [ "$case" = nohup-sighup ]; then
    KOROBIN_E2E_LAUNCH=nohup
fi
if [ "$case" = leftover-sigterm ]; then
    # A complete, newer leftover of a save cut short: the program asks whether to use it.
    hex_to_file "$here/data/two-draws.hex" "$work/app/Korobin.lst.saving-Ab12Cd"
    cp "$work/app/Korobin.lst.saving-Ab12Cd" "$work/expected-leftover.lst"
    touch -m -d '+1 minute' "$work/app/Korobin.lst.saving-Ab12Cd"
fi
export KOROBIN_E2E_ARGS=
if [ "$case" = import-file ] || [ "$case" = second-start-file ]; then
    # A result file as players download them: Shift_JIS, a heading line, prize columns.
    printf '%s\r\n' '開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,BONUS数字,1等口数,1等賞金' \
        '2,2000/10/12,02,19,23,31,40,42,05,1,"200,000,000"' \
        '1,2000/10/05,05,11,17,24,38,43,39,0,"0"' | iconv -f UTF-8 -t CP932 >"$work/draws.csv"
    if [ "$case" = import-file ]; then
        KOROBIN_E2E_ARGS=$work/draws.csv
    fi
fi
if [ "$case" = import-loto7 ]; then
    # A Loto 7 result file as players download it: two bonus numbers, newest first.
    printf '%s\r\n' '開催回,日付,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,第7数字,BONUS数字1,BONUS数字2,1等口数,1等賞金' \
        '2,2013/04/12,04,06,15,19,21,28,31,08,16,1,"1,000,000,000"' \
        '1,2013/04/05,02,07,10,12,19,21,26,04,05,0,"0"' | iconv -f UTF-8 -t CP932 >"$work/draws.csv"
    KOROBIN_E2E_ARGS=$work/draws.csv
fi

# A clean session for the program: its own home, no settings of the caller, the X platform.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
# The program writes where its controls stand here; the driver clicks what it finds.
export KOROBIN_GEOMETRY_DUMP=$work/geometry
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

xvfb=
finish() {
    local status=$?
    if [ -n "${xvfb:-}" ]; then
        kill "$xvfb" 2>/dev/null || true
    fi
    chmod -R u+w "$work" 2>/dev/null || true
    if [ "$status" -eq 0 ]; then
        rm -rf "$work"
    else
        echo "case folder kept: $work" >&2
    fi
}
trap finish EXIT

# The virtual X server picks a free display number itself (-displayfd: no race with other servers
# starting at the same moment) and does not reset when its last client disconnects (-noreset:
# otherwise a program connecting just then fails with "could not connect to display").
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
touch "$work/server-auth" "$work/client-auth"
xauth -q -f "$work/server-auth" add :0 . "$cookie"
Xvfb -displayfd 3 -noreset -nolisten tcp -auth "$work/server-auth" -screen 0 1024x768x24 \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
stop_xvfb() {
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
}
deadline=$((SECONDS + 30))
until [ -s "$work/display" ] && grep -q . "$work/display"; do
    if ! kill -0 "$xvfb" 2>/dev/null || ((SECONDS >= deadline)); then
        echo "FAILED ($case): the X server did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done
display=:$(head -n 1 "$work/display")
export XAUTHORITY=$work/client-auth
xauth -q -f "$XAUTHORITY" add "$display" . "$cookie"
set +e
DISPLAY=$display bash "$here/drive.sh" "$work" "$case"
rc=$?
set -e
stop_xvfb
if [ "$rc" -ne 0 ]; then
    exit "$rc"
fi

if [ ! -f "$datafile" ]; then
    echo "FAILED ($case): no data file at $datafile" >&2
    echo "data files written:" >&2
    find "$work" -name Korobin.lst >&2
    exit 1
fi
if [ "$case" = damaged-file ]; then
    # The damaged file was kept, byte for byte, under a name that says so.
    kept=("$work"/app/Korobin.lst.damaged-*)
    if [ ${#kept[@]} -ne 1 ] || ! cmp "$work/expected-damaged.lst" "${kept[0]}"; then
        echo "FAILED ($case): the damaged file was not kept as it was: ${kept[*]}" >&2
        exit 1
    fi
fi
if [ "$case" = leftover-sigterm ] &&
    ! cmp "$work/expected-leftover.lst" "$work/app/Korobin.lst.saving-Ab12Cd"; then
    echo "FAILED ($case): the leftover did not stay as it was" >&2
    exit 1
fi
if [ "$case" = damaged-sigterm ] && compgen -G "$work/app/Korobin.lst.damaged-*" >/dev/null; then
    echo "FAILED ($case): the damaged file was moved although the program was ending" >&2
    exit 1
fi
if ! cmp "$work/expected.lst" "$datafile"; then
    echo "FAILED ($case): the data file differs from data/$expected.hex" >&2
    echo "expected ($(wc -c <"$work/expected.lst") bytes):" >&2
    od -A d -t x1 "$work/expected.lst" >&2
    echo "written ($(wc -c <"$datafile") bytes):" >&2
    od -A d -t x1 "$datafile" >&2
    exit 1
fi
echo "PASSED ($case): $(wc -c <"$datafile")-byte data file as expected"
