#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs against the virtual X server (1024 x 768) started by e2e.sh: starts the program in the case's
# folder and plays the case with real X input events through xdotool.
#
# Usage: drive.sh <case folder> <case>
set -Eeuo pipefail

work=$1
case=$2

MainTitle='ロト６とミニロト' # part of the main window's caption
BoxTitle='^コロビン$'         # the caption of the program's message boxes
# The exact titles of the program's windows.
MainCaption='コロビン（　ロト６とミニロトの出そうな数字を占うぞ！　）'
HelpCaption='コロビン ヘルプ'
WarningCaption='警告'
BoxCaption='コロビン'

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
HelpButton=HelpSpeedButton
StartButton=CalculateBitBtn
FirstToggle=AlternateBtn1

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

# The title of a window exactly as the window manager reads it (_NET_WM_NAME), in Title.
Title=
read_title() {
    Title=$(xprop -id "$1" _NET_WM_NAME 2>/dev/null |
        sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
}

# Checks that a window's title is exactly the given text.
expect_title() {
    local id=$1 expected=$2 what=$3
    read_title "$id"
    [ "$Title" = "$expected" ] || fail "the title of $what is '$Title' instead of '$expected'"
}

# Where the main window should stand: its outer rectangle (the client area and the frame that a
# window manager may add, _NET_FRAME_EXTENTS) centred on the 1024 x 768 screen, (screen - outer)
# div 2. Puts the expected client position into CentreX and CentreY.
CentreX=
CentreY=
centred_position() {
    local id=$1 width=$2 height=$3 extents left=0 right=0 top=0 bottom=0
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
    if [ -n "$extents" ]; then
        IFS=, read -r left right top bottom <<<"$extents"
    fi
    CentreX=$(((1024 - (width + left + right)) / 2 + left))
    CentreY=$(((768 - (height + top + bottom)) / 2 + top))
}

# Waits for the main window, checks its title, that it stands centred on the screen at its design
# size, and gives it the keyboard. Its id goes into MainWindow.
MainWindow=
wait_main_window() {
    local wid X Y WIDTH HEIGHT deadline=$((SECONDS + 5))
    wait_window "$MainTitle" "the main window"
    wid=$Found
    MainWindow=$wid
    expect_title "$wid" "$MainCaption" "the main window"
    while :; do
        # xwininfo gives the client area's place on the screen also inside a window manager's
        # frame (xdotool adds the frame's offset once more).
        read -r X Y WIDTH HEIGHT < <(xwininfo -id "$wid" | awk '
            /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
            /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }')
        centred_position "$wid" "$WIDTH" "$HEIGHT"
        if [ "$X,$Y,$WIDTH,$HEIGHT" = "$CentreX,$CentreY,536,348" ] || ((SECONDS >= deadline)); then
            break
        fi
        sleep 0.1
    done
    if [ "$X,$Y,$WIDTH,$HEIGHT" != "$CentreX,$CentreY,536,348" ]; then
        fail "the main window is ${WIDTH}x$HEIGHT at $X,$Y instead of 536x348 at $CentreX,$CentreY"
    fi
    timeout 10 xdotool windowfocus --sync "$wid" || fail "the main window did not take the focus"
}

# Reads a place of the geometry dump into PlaceRect ("x y width height"); empty when the dump
# does not list it.
PlaceRect=
read_place() {
    PlaceRect=$({ grep -F -- "$1 " "$KOROBIN_GEOMETRY_DUMP" 2>/dev/null || true; } |
        head -n 1 | cut -d' ' -f2-)
}

# Fails unless the rectangle "x y width height" lies wholly inside the other.
expect_inside() {
    local inner=$1 outer=$2 what=$3 x y w h X Y W H
    read -r x y w h <<<"$inner"
    read -r X Y W H <<<"$outer"
    if ((x < X || y < Y || x + w > X + W || y + h > Y + H || w <= 0 || h <= 0)); then
        fail "$what ($inner) is not wholly inside the window ($outer)"
    fi
}

# Resizes the main window and waits until the geometry dump shows it at its new size.
resize_main_window() {
    local width=$1 height=$2 deadline=$((SECONDS + 10))
    rm -f "$KOROBIN_GEOMETRY_DUMP"
    xdotool windowsize "$MainWindow" "$width" "$height"
    while ((SECONDS < deadline)); do
        read_place Form1
        if [ -n "$PlaceRect" ] && [ "$(cut -d' ' -f3,4 <<<"$PlaceRect")" = "$width $height" ]; then
            return 0
        fi
        alive || fail "the program ended while it was resized"
        sleep 0.05
    done
    fail "the main window did not become ${width}x$height"
}

# The widths of the result table's first row of cells, in CellWidths.
CellWidths=
read_cell_widths() {
    local col
    CellWidths=
    for col in 1 2 3 4 5 6 7; do
        read_place "CalculateStringGrid.cell$col,1"
        CellWidths+="$(cut -d' ' -f3 <<<"$PlaceRect") "
    done
}

# After a resize: the panel with its buttons stands along the bottom of the page, the result
# table fills the page above it with its scroll bar, if shown, at its right edge, and the
# columns are as wide as before.
check_calculation_page() {
    local window table panel widths_before=$1 x y w h px py pw ph
    read_place Form1
    window=$PlaceRect
    read_place Panel1
    panel=$PlaceRect
    read_place CalculateStringGrid
    table=$PlaceRect
    [ -n "$panel" ] || fail "the panel is not on screen"
    expect_inside "$panel" "$window" "the panel"
    read_place "$StartButton"
    expect_inside "$PlaceRect" "$window" "the start button"
    expect_inside "$table" "$window" "the result table"
    read -r x y w h <<<"$window"
    read -r px py pw ph <<<"$panel"
    # The page border of 4 pixels around the page, the panel at its bottom, as wide as the page.
    ((py + ph == y + h - 4 && pw == w - 8)) ||
        fail "the panel ($panel) is not along the bottom of the page of the window ($window)"
    read -r x y w h <<<"$table"
    ((w == pw && y + h == py)) || fail "the result table ($table) does not fill the page above the panel ($panel)"
    read_place CalculateStringGrid.vscroll
    if [ -n "$PlaceRect" ]; then
        expect_inside "$PlaceRect" "$window" "the result table's scroll bar"
        read -r px py pw ph <<<"$PlaceRect"
        ((px + pw == x + w - 2)) || fail "the scroll bar ($PlaceRect) is not at the table's right edge ($table)"
    fi
    read_cell_widths
    [ "$CellWidths" = "$widths_before" ] ||
        fail "the column widths changed from $widths_before to $CellWidths"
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

# Waits for the program's end (after what is named) and checks that it ended with the status
# expected (0 unless given), within the seconds given (20 unless given).
wait_end() {
    local what=$1 expected=${2:-0} seconds=${3:-20} status deadline
    deadline=$((SECONDS + seconds))
    while alive && ((SECONDS < deadline)); do
        sleep 0.1
    done
    alive && fail "the program did not end within $seconds s of $what"
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq "$expected" ] || fail "the program ended with status $status after $what"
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

if [ "$case" = framed ]; then
    openbox >"$work/wm.log" 2>&1 &
    # The window manager owns the screen once it has set its supporting window.
    deadline=$((SECONDS + 10))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        ((SECONDS < deadline)) || fail "the window manager did not start"
        sleep 0.1
    done
fi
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
resize)
    # Narrower and shorter than the design, then larger: the panel, the start button and the
    # table's scroll bar stay on screen, and no column changes its width. Then a draw typed into
    # the larger window.
    wait_main_window
    read_cell_widths
    widths=$CellWidths
    resize_main_window 420 240
    read_place CalculateStringGrid.vscroll
    [ -n "$PlaceRect" ] || fail "the result table shows no scroll bar in the short window"
    check_calculation_page "$widths"
    resize_main_window 800 600
    read_place CalculateStringGrid.vscroll
    [ -z "$PlaceRect" ] || fail "the result table shows a scroll bar in the large window"
    check_calculation_page "$widths"
    click "$DataTab"
    read_place Form1
    window=$PlaceRect
    read_place DataStringGrid
    expect_inside "$PlaceRect" "$window" "the past-data table"
    [ "$(cut -d' ' -f3,4 <<<"$PlaceRect")" = "792 544" ] ||
        fail "the past-data table ($PlaceRect) does not fill its page of 792 x 544"
    type_draw 5 11 17 24 38 43
    click "$CalculationTab"
    ;;
titles)
    # Each window carries exactly its own title: the error box of the damaged file, the main
    # window, the help window and the warning before a number is switched off after a run.
    wait_window "$BoxTitle" "the error box"
    box=$Found
    expect_title "$box" "$BoxCaption" "the error box"
    answer_box Return "the error box"
    wait_window "$BoxTitle" "the box that tells where the damaged file went"
    expect_title "$Found" "$BoxCaption" "the box that tells where the damaged file went"
    answer_box Return "the box that tells where the damaged file went"
    wait_main_window
    click "$HelpButton"
    wait_window 'ヘルプ' "the help window"
    help=$Found
    expect_title "$help" "$HelpCaption" "the help window"
    timeout 10 xdotool windowfocus --sync "$help" || fail "the help window did not take the focus"
    xdotool key Escape
    wait_no_window 'ヘルプ' "the help window"
    timeout 10 xdotool windowfocus --sync "$MainWindow" || fail "the main window did not take the focus"
    click "$StartButton"
    sleep 0.5
    click "$ExclusionTab"
    click "$FirstToggle"
    wait_window "$WarningCaption" "the warning"
    warning=$Found
    expect_title "$warning" "$WarningCaption" "the warning"
    timeout 10 xdotool windowfocus --sync "$warning" || fail "the warning did not take the focus"
    xdotool key Escape
    wait_no_window "$WarningCaption" "the warning"
    click "$CalculationTab"
    ;;
framed)
    # Under a window manager the framed window is centred, (screen - outer size) div 2; the
    # driver checks that in wait_main_window. Nothing typed: the file stays as it was.
    wait_main_window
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
import-file | import-loto7)
    # Started with a result file: the window opens, then the question whether to add its draws,
    # answered with its default button (yes).
    wait_main_window
    answer_box Return "the import question"
    ;;
shortcuts)
    # F1 opens the help window; Ctrl+P on the past-data page, with no printer here, writes a PDF
    # file into the documents folder, or into the home folder when there is none (as in this fresh
    # home: none is made), and says so; Ctrl+Q in the cell editor closes the program as the close
    # button does.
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
    compgen -G "$HOME/過去のデータ_*.pdf" >/dev/null || fail "no PDF file was written in the home folder"
    [ ! -e "$HOME/Documents" ] || fail "a Documents folder was made"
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
leftover-sigterm)
    # SIGTERM while the question about a newer leftover is open: nothing has been read yet, so
    # nothing is written; both files stay as they were, and the program ends.
    wait_window "$BoxTitle" "the question about the leftover"
    kill -TERM "$pid"
    wait_end "SIGTERM at the question" 0 5
    exit 0
    ;;
damaged-sigterm)
    # SIGTERM while the error box of a damaged file is open: the file stays where and as it is.
    wait_window "$BoxTitle" "the error box"
    kill -TERM "$pid"
    wait_end "SIGTERM at the error box" 0 5
    exit 0
    ;;
ranout-sigterm)
    # Seven numbers left, a batch of ten runs: the box that says all seven are listed opens after
    # the run; SIGTERM there ends the program within 5 s.
    wait_main_window
    click "$ExclusionTab"
    for n in $(seq 8 43); do
        click "AlternateBtn$n"
    done
    click "$CalculationTab"
    click RunCountSpinEdit
    xdotool key ctrl+a
    xdotool type 10
    click "$StartButton"
    wait_window "$BoxTitle" "the box that says every combination is listed"
    kill -TERM "$pid"
    wait_end "SIGTERM at the box after the run" 0 5
    exit 0
    ;;
sigterm-twice)
    # The data file cannot be written: SIGTERM closes the window, the save fails and its error
    # box opens; a second SIGTERM ends the process at once, and the file stays as it was.
    wait_main_window
    click "$DataTab"
    type_draw 2 19 23 31 40 42
    kill -TERM "$pid"
    wait_window "$BoxTitle" "the error box of the failed save"
    kill -TERM "$pid"
    wait_end "the second SIGTERM" 143 5
    exit 0
    ;;
nohup-sighup)
    # Started under nohup (KOROBIN_E2E_LAUNCH): SIGHUP stays ignored, and the window stays.
    wait_main_window
    kill -HUP "$pid"
    sleep 1
    alive || fail "the program ended on SIGHUP although it was started under nohup"
    ;;
second-start-file)
    # A result file opened while the program runs: a second copy hands it over and ends, and the
    # running window asks whether to add its draws.
    wait_main_window
    first=$pid
    "$work/app/korobin" "$work/draws.csv" >"$work/second.log" 2>&1 &
    pid=$!
    wait_end "the second copy's start"
    pid=$first
    answer_box Return "the import question in the running window"
    ;;
prize-check)
    # Three lines and a check against a draw at the window's size of the design: every cell of
    # the 等級 column and the whole summary are on screen.
    wait_main_window
    for _ in 1 2 3; do
        click "$StartButton"
    done
    xdotool key ctrl+k
    wait_window "当せん確認" "the prize check dialog"
    timeout 10 xdotool windowfocus --sync "$Found" || fail "the dialog did not take the focus"
    xdotool type "1 2 3 4 5 6"
    xdotool key Tab
    xdotool type 7
    xdotool key Return
    wait_no_window "当せん確認" "the prize check dialog"
    deadline=$((SECONDS + 10))
    until read_place CheckSummaryLabel.text && [ -n "$PlaceRect" ]; do
        ((SECONDS < deadline)) || fail "the summary of the check is not on screen"
        sleep 0.1
    done
    read_place Form1
    window=$PlaceRect
    read_place CalculateStringGrid
    table=$PlaceRect
    read_place CheckSummaryLabel
    summary=$PlaceRect
    expect_inside "$summary" "$window" "the summary"
    read_place CheckSummaryLabel.text
    expect_inside "$PlaceRect" "$summary" "the summary's text"
    read_place CalculateStringGrid.vscroll
    [ -z "$PlaceRect" ] || fail "the result table shows a scroll bar over its columns"
    for row in 1 2 3; do
        for col in 7 8; do
            read_place "CalculateStringGrid.cell$col,$row"
            expect_inside "$PlaceRect" "$table" "the cell $col,$row"
        done
    done
    ;;
*)
    fail "unknown case"
    ;;
esac

close_program
