#!/usr/bin/env bash
# The program on a desktop without a sound device: its window comes up with the icon, fits the screen once
# the window manager has framed it, and a close request ends it cleanly; the first start creates the
# settings folder and writes state.bin, and no audio.xml.
# Usage: start-quit-test.sh PROGRAM CLOSE-REQUEST-TOOL
source "$(dirname "$0")/desktop.sh"
program=$1
close_request=$2

# No JACK server of this machine may be found; there is no sound card here for ALSA.
export JACK_DEFAULT_SERVER=zolta-none-$$
# The editor's content is taller than this screen, so a fit that ignores the frame shows at once.
start_display 1280x720
[[ ! -e $settings ]] || fail "the settings folder exists before the first start"
start_program "$program"

xprop -id "$window" WM_CLASS | grep -q '"Brumex Zolta", "Brumex Zolta"' || fail "wrong window class"
# The icon's width and height, the first two numbers of the property.
[[ $(xprop -id "$window" -f _NET_WM_ICON 32c ' $0 $1' _NET_WM_ICON) == *' 256 256' ]] || fail "no window icon"

# The window with its frame inside the work area, once the window manager has told the frame.
fits_work_area() {
    local extents area geometry
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | grep -o '= [0-9, ]*' | tr -d '= ')
    [[ $extents == *,*,*,* ]] || return 1
    area=$(xprop -root _NET_WORKAREA | grep -o '= [0-9, ]*' | tr -d '= ')
    geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
    IFS=, read -r left right top bottom <<<"$extents"
    IFS=, read -r ax ay aw ah _ <<<"$area"
    read -r x y w h <<<"$geometry"
    echo "frame $left $right $top $bottom, window $x $y $w $h, work area $ax $ay $aw $ah" >"$work/fit.txt"
    ((x - left >= ax && y - top >= ay && x + w + right <= ax + aw && y + h + bottom <= ay + ah))
}
wait_for 10 fits_work_area || fail "the window does not fit the work area: $(cat "$work/fit.txt")"

quit_program "$close_request"
state_saved || fail "no state.bin after quitting"
[[ ! -e $settings/audio.xml ]] || fail "audio.xml written although the setup was never set"
echo "start and quit: window, icon, fit and settings as expected"
