#!/usr/bin/env bash
# Runs inside the virtual X server (1024 x 768) started by e2e.sh: starts the program in the case's
# folder and plays the case with real X input events through xdotool.
#
# Usage: drive.sh <case folder> <case>
set -Eeuo pipefail

work=$1
case=$2
touch "$work/x-started"

MainTitle='ロト６とミニロト' # part of the main window's caption
BoxTitle='^コロビン$'         # the caption of the program's message boxes

# What the driver clicks, by the names under which the program's geometry dump lists them (the
# program writes it to $KOROBIN_GEOMETRY_DUMP, see e2e.sh): the toolbar's close and game buttons,
# the three tabs, the first cells of the past-data table.
CloseButton=CloseSpeedButton
GameButton=Loto6AndMiniChange
CalculationTab=PageControl1.tab0
DataTab=PageControl1.tab1
ExclusionTab=PageControl1.tab2
DataRow1Col1=DataStringGrid.cell1,1
DataRow2Col1=DataStringGrid.cell1,2

pid=

fail() {
    echo "FAILED ($case): $*" >&2
    if import -window root "$work/failure.png" 2>/dev/null; then
        echo "screenshot: $work/failure.png" >&2
    fi
    if [ -s "$work/korobin.log" ]; then
        echo "program output:" >&2
        cat "$work/korobin.log" >&2
    fi
    stop_program
    exit 1
}
trap 'fail "command failed (line $LINENO): $BASH_COMMAND"' ERR

stop_program() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        sleep 0.5
        kill -9 "$pid" 2>/dev/null || true
    fi
}
trap stop_program EXIT

alive() {
    kill -0 "$pid" 2>/dev/null
}

start_program() {
    cd "$work"
    # KOROBIN_E2E_LAUNCH: a command prefix from e2e.sh (empty, or one that drops root's powers).
    # shellcheck disable=SC2086
    ${KOROBIN_E2E_LAUNCH:-} "$work/app/korobin" ${KOROBIN_E2E_ARGS:-} >"$work/korobin.log" 2>&1 &
    pid=$!
}

# Waits for a visible window whose name matches the pattern and puts its id in Found.
Found=
wait_window() {
    local pattern=$1 what=$2 seconds=${3:-20} ids
    local deadline=$((SECONDS + seconds))
    while ((SECONDS < deadline)); do
        ids=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null || true)
        if [ -n "$ids" ]; then
            Found=${ids%%$'\n'*}
            return 0
        fi
        alive || fail "the program ended before $what appeared"
        sleep 0.1
    done
    fail "$what did not appear within $seconds s"
}

# Waits until no visible window matches the pattern.
wait_no_window() {
    local pattern=$1 what=$2 deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        if [ -z "$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null || true)" ]; then
            return 0
        fi
        sleep 0.1
    done
    fail "$what did not go away within 10 s"
}

# Looks up a place of the geometry dump and puts the middle of it into PlaceX and PlaceY (screen
# pixels); waits until the dump lists it, as it does once the place is on screen.
PlaceX=
PlaceY=
find_place() {
    local name=$1 line deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        line=$(grep -F -- "$name " "$KOROBIN_GEOMETRY_DUMP" 2>/dev/null | head -n 1 || true)
        if [ -n "$line" ]; then
            read -r _ x y w h <<<"$line"
            PlaceX=$((x + w / 2))
            PlaceY=$((y + h / 2))
            return 0
        fi
        alive || fail "the program ended before $name was on screen"
        sleep 0.05
    done
    fail "$name was not on screen within 10 s"
}

# Waits for the main window, checks that it stands centred on the screen at its design size, and
# gives it the keyboard.
wait_main_window() {
    local wid X Y WIDTH HEIGHT deadline=$((SECONDS + 5))
    wait_window "$MainTitle" "the main window"
    wid=$Found
    while :; do
        eval "$(xdotool getwindowgeometry --shell "$wid")"
        if [ "$X,$Y,$WIDTH,$HEIGHT" = "240,196,536,348" ] || ((SECONDS >= deadline)); then
            break
        fi
        sleep 0.1
    done
    if [ "$X,$Y,$WIDTH,$HEIGHT" != "240,196,536,348" ]; then
        fail "the main window is ${WIDTH}x$HEIGHT at $X,$Y instead of 536x348 at 240,196"
    fi
    timeout 10 xdotool windowfocus --sync "$wid" || fail "the main window did not take the focus"
}

# Clicks the middle of a named place. After a click on a tab, the dump is written anew for the
# page that comes to the front: the old one is removed first, so that a later lookup waits for it.
click() {
    find_place "$1"
    case $1 in
    *.tab*) rm -f "$KOROBIN_GEOMETRY_DUMP" ;;
    esac
    xdotool mousemove "$PlaceX" "$PlaceY" click 1
}

# Clicks a cell of the past-data table; the keys typed right after it must reach that cell.
click_cell() {
    click "$1"
}

# Types the numbers of a draw into the past-data table, each followed by Enter.
type_draw() {
    local n
    for n in "$@"; do
        xdotool type --delay 20 "$n"
        xdotool key Return
    done
}

# Waits for the program's end (after what is named) and checks that it ended normally.
wait_end() {
    local what=$1 status deadline=$((SECONDS + 20))
    while alive && ((SECONDS < deadline)); do
        sleep 0.1
    done
    alive && fail "the program did not end within 20 s of $what"
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status after $what"
}

# Closes the program through the toolbar's close button and waits for its end.
close_program() {
    click "$CloseButton"
    wait_end "the close button"
}

# Answers the box whose title matches with a key (Return for its default button).
answer_box() {
    local key=$1 what=$2 box deadline
    wait_window "$BoxTitle" "$what"
    box=$Found
    timeout 10 xdotool windowfocus --sync "$box" || fail "$what did not take the focus"
    xdotool key "$key"
    # This box goes; another box of the same title may come right after it.
    deadline=$((SECONDS + 10))
    while grep -qx "$box" <(xdotool search --onlyvisible --name "$BoxTitle" 2>/dev/null || true); do
        ((SECONDS < deadline)) || fail "$what did not go away within 10 s"
        sleep 0.1
    done
}

start_program

case $case in
first-draw | read-only-folder)
    # No data file: the cursor waits on row 1 of the empty table.
    wait_main_window
    click "$DataTab"
    type_draw 5 11 17 24 38 43
    click "$CalculationTab"
    ;;
second-draw)
    # Click row 2 of the table (the first empty one), type, and pass through all pages.
    wait_main_window
    click "$DataTab"
    click_cell "$DataRow2Col1"
    type_draw 2 19 23 31 40 42
    click "$ExclusionTab"
    click "$CalculationTab"
    ;;
many-draws)
    # Twelve draws: the table has grown and scrolled to its first empty row, row 13, below the
    # visible rows.
    wait_main_window
    click "$DataTab"
    type_draw 12 15 23 27 34 41
    click "$CalculationTab"
    ;;
game-switch)
    # Switch to Mini Loto, type a draw of five, switch back to Loto 6: both games keep their draws.
    wait_main_window
    click "$GameButton"
    click "$DataTab"
    click_cell "$DataRow1Col1"
    type_draw 3 9 14 22 31
    click "$GameButton"
    click "$CalculationTab"
    ;;
damaged-file)
    # The error box comes before the main window, then the box that says where the damaged file
    # went; after them the program runs with an empty store.
    wait_window "$BoxTitle" "the error box"
    if [ -n "$(xdotool search --onlyvisible --name "$MainTitle" 2>/dev/null || true)" ]; then
        fail "the main window appeared before the error box was answered"
    fi
    answer_box Return "the error box"
    answer_box Return "the box that tells where the damaged file went"
    wait_main_window
    click "$DataTab"
    click "$CalculationTab"
    ;;
sigterm)
    # A draw typed, still on the past-data page, and the system asks the program to end: the
    # close runs as for the player and the draw is in the file.
    wait_main_window
    click "$DataTab"
    type_draw 5 11 17 24 38 43
    kill -TERM "$pid"
    wait_end "SIGTERM"
    exit 0
    ;;
read-only-file)
    # The data file cannot be written: the close fails, the player is asked whether to end
    # without saving and says yes; the old file stays as it was.
    wait_main_window
    click "$DataTab"
    type_draw 2 19 23 31 40 42
    click "$CloseButton"
    answer_box Return "the error box of the failed save"
    answer_box alt+y "the question whether to end without saving"
    wait_end "the answer yes"
    exit 0
    ;;
import-file)
    # Started with a result file: the window opens, then the question whether to add its draws,
    # answered with its default button (yes).
    wait_main_window
    answer_box Return "the import question"
    ;;
shortcuts)
    # F1 opens the help window; Ctrl+P on the past-data page, with no printer here, writes a PDF
    # file into the documents folder and says so; Ctrl+Q in the cell editor closes the program
    # as the close button does.
    wait_main_window
    xdotool key F1
    wait_window 'コロビン ヘルプ' "the help window"
    timeout 10 xdotool windowfocus --sync "$Found" || fail "the help window did not take the focus"
    xdotool key Escape
    wait_no_window 'コロビン ヘルプ' "the help window"
    wait_main_window
    click "$DataTab"
    xdotool key ctrl+p
    answer_box Return "the box that names the PDF file"
    compgen -G "$HOME/Documents/過去のデータ_*.pdf" >/dev/null || fail "no PDF file was written"
    # Without a window manager nothing gives the main window the focus back after the box.
    wait_main_window
    type_draw 5 11 17 24 38
    xdotool type --delay 20 43
    xdotool key ctrl+q
    wait_end "Ctrl+Q"
    exit 0
    ;;
second-start)
    # A second copy on the same data file says so and ends without touching the file.
    wait_main_window
    first=$pid
    cp "$work/app/Korobin.lst" "$work/before.lst"
    "$work/app/korobin" >"$work/second.log" 2>&1 &
    pid=$!
    answer_box Return "the second copy's box"
    wait_end "the second copy's box"
    cmp -s "$work/before.lst" "$work/app/Korobin.lst" || fail "the second copy changed the file"
    if compgen -G "$work/app/Korobin.lst.saving-*" >/dev/null; then
        fail "the second copy began a save"
    fi
    pid=$first
    ;;
*)
    fail "unknown case"
    ;;
esac

close_program
