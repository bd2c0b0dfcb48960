#!/usr/bin/env bash
# The settings dialog in the program: the audio button opens it, Escape closes it, the button opens a new
# one, and a close request for the main window while it is open ends the program cleanly, state saved.
# Usage: dialog-quit-test.sh PROGRAM CLOSE-REQUEST-TOOL PICTURES-FOLDER
source "$(dirname "$0")/desktop.sh"
program=$1
close_request=$2
pictures=$3

export JACK_DEFAULT_SERVER=zolta-none-$$
# At 1920 x 1080 the editor is 1370 wide: the wide layout, whose audio button is at (682, 835), 324 x 44.
start_display 1920x1080
start_program "$program"

# A first start is in the first language of the list, Spanish: the title is the editor's text for it.
find_dialog() {
    dialog=$(xdotool search --onlyvisible --name '^Audio y MIDI$' 2>/dev/null | head -n 1)
    [[ -n $dialog ]]
}
no_dialog() {
    ! find_dialog
}
press_audio_button() {
    xdotool mousemove --window "$window" $((682 + 162)) $((835 + 22)) click 1
    wait_for 10 find_dialog || fail "no settings dialog appeared"
}

press_audio_button
# The dialog takes the keyboard focus, so the key goes to it.
sleep 0.5
xdotool key Escape
wait_for 10 no_dialog || fail "Escape did not close the dialog"

press_audio_button
sleep 0.5
mkdir -p "$pictures"
import -window root "$pictures/program-with-audio-settings.png"

quit_program "$close_request"
state_saved || fail "no state.bin after quitting with the dialog open"
echo "settings dialog: opened, closed by Escape, opened again, and the program quit cleanly with it open"
