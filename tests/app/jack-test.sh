#!/usr/bin/env bash
# End to end through a real audio server: a JACK server on its dummy driver, the program pointed at it by
# audio.xml, a key of the on-screen keyboard played with the mouse, the program's output recorded by a
# JACK client. The recording must hold the note; quitting keeps audio.xml as the user wrote it.
# Usage: jack-test.sh PROGRAM CLOSE-REQUEST-TOOL WAV-STATS-TOOL
source "$(dirname "$0")/desktop.sh"
program=$1
close_request=$2
wav_stats=$3

export JACK_DEFAULT_SERVER=zolta-test-$$
# No real-time rights and no sound card are needed for the dummy driver.
JACK_NO_AUDIO_RESERVATION=1 jackd -n "$JACK_DEFAULT_SERVER" -r -d dummy -r 48000 -p 512 >"$work/jackd.log" 2>&1 &
pids+=($!)
wait_for 10 jack_lsp >/dev/null 2>&1 || fail "the JACK server did not start"

mkdir -p "$settings"
cat >"$settings/audio.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>

<DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName=""/>
XML
cp "$settings/audio.xml" "$work/audio.xml"

# At 1920 x 1080 the editor is 1370 wide: the wide layout, whose keyboard starts at (125, 437) with
# 24-pixel white keys from note 36.
start_display 1920x1080
start_program "$program"

ports_up() {
    jack_lsp 2>/dev/null | grep -q '^Brumex Zolta:out_2$'
}
wait_for 10 ports_up || fail "the program did not open its JACK output"

jack_capture --daemon -d 4 -p 'Brumex Zolta:out_1' -p 'Brumex Zolta:out_2' "$work/take.wav" \
    >"$work/capture.log" 2>&1 &
capture=$!
pids+=("$capture")
recording() {
    jack_lsp -c 'Brumex Zolta:out_1' 2>/dev/null | grep -q jack_capture
}
wait_for 10 recording || fail "the recorder did not connect"

# White key 14 from note 36 is note 60; press it low, below the black keys, for a second and a half.
xdotool mousemove --window "$window" $((125 + 14 * 24 + 12)) $((437 + 65)) mousedown 1 sleep 1.5 mouseup 1

wait_for 20 ended "$capture" || fail "the recording did not end"
wait "$capture" || fail "the recorder failed"
forget "$capture"

stats=$("$wav_stats" "$work/take.wav") || fail "no readable recording"
echo "recording: $stats"
read -r frames channels peak nonfinite <<<"$(sed 's/[a-z]*=//g' <<<"$stats")"
((channels == 2)) || fail "the recording is not stereo"
((frames >= 3 * 48000)) || fail "the recording is too short"
((nonfinite == 0)) || fail "the recording holds values that are not numbers"
awk -v p="$peak" 'BEGIN { exit !(p >= 0.01 && p <= 1.0) }' || fail "peak $peak: no note, or beyond -1..1"

quit_program "$close_request"
cmp -s "$settings/audio.xml" "$work/audio.xml" || fail "audio.xml changed although the user chose nothing"
state_saved || fail "no state.bin after quitting"
echo "JACK end to end: the note was recorded, settings as expected"
