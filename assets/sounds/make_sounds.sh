#!/usr/bin/env bash
# Synthesises every effect sound and the music loop with sox, so the game
# ships no binary audio in the repo.  Usage: make_sounds.sh OUTDIR
# Output is mono 22050 Hz; -R makes sox seed its noise and dither the same
# way on every run, so a rebuild produces byte-identical files.
set -euo pipefail
# awk prints the note times; a decimal comma would break every sox call.
export LC_ALL=C

if [[ $# -ne 1 ]]; then
    echo "usage: $0 OUTDIR" >&2
    exit 2
fi
# The build passes the sox it found in SOX; otherwise take the one on PATH.
SOX_BIN=${SOX:-sox}
if ! command -v "$SOX_BIN" >/dev/null 2>&1; then
    echo "make_sounds.sh: sox not found; install it with: apt-get install sox" >&2
    exit 1
fi
sox() { command "$SOX_BIN" "$@"; }

DEST=$1
RATE=22050
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
# Everything is written here first and moved at the end, so a failed run
# never leaves a half-written set that a build would take as up to date.
OUT=$TMP/out
mkdir -p "$OUT"

# Intermediate files are 32-bit float so quiet layers keep their precision
# until the final normalise; sox still clips at full scale, so every layer is
# generated HEAD dB down and only the final step sets the level.
FLT=(-r "$RATE" -c 1 -b 32 -e floating-point)
WAV=(-r "$RATE" -c 1 -b 16 -e signed-integer)
HEAD=-15

calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }

# tone OUT DUR START WAVE PITCH GAIN_DB [effects...]
# PITCH is sox's: %N for N semitones from A4, or Hz (A:B sweeps).
# Exponential-like decay over the whole note, placed START seconds in.
tone() {
    local out=$1 dur=$2 start=$3 wave=$4 pitch=$5 gain=$6 att=${ATTACK:-0.004}
    shift 6
    sox -R -n "${FLT[@]}" "$out" synth "$dur" "$wave" "$pitch" \
        fade l "$att" 0 "$(calc "$dur - $att")" gain "$(calc "$gain + $HEAD")" "$@" pad "$start"
}

# bell OUT DUR START SEMITONE GAIN_DB: fundamental plus a quieter, shorter octave.
bell() {
    local out=$1 dur=$2 start=$3 semi=$4 gain=$5
    tone "$TMP/b1.wav" "$dur" "$start" sine "%$semi" "$gain"
    tone "$TMP/b2.wav" "$(calc "$dur * 0.5")" "$start" sine "%$((semi + 12))" "$(calc "$gain - 10")"
    sox -R -m -v 1 "$TMP/b1.wav" -v 1 "$TMP/b2.wav" "${FLT[@]}" "$out"
}

# mix OUT IN... at unit volume (sox -m would otherwise divide by the input count).
mix() {
    local out=$1
    shift
    local args=() f
    for f in "$@"; do args+=(-v 1 "$f"); done
    if [[ $# -eq 1 ]]; then
        cp "$1" "$out"
    else
        sox -R -m "${args[@]}" "${FLT[@]}" "$out"
    fi
}

# finish IN OUT PEAK_DB [effects...]: apply effects, normalise to a peak level, write 16-bit.
finish() {
    local in=$1 out=$2 peak=$3
    shift 3
    sox -R "$in" "${WAV[@]}" "$out" "$@" gain -n "$peak"
}

# --- effects --------------------------------------------------------------

# Button: a soft wooden "tock" - a fast downward sweep, no sharp attack.
sox -R -n "${FLT[@]}" "$TMP/button.wav" synth 0.07 sine 1100:420 \
    fade q 0.002 0 0.06 gain $HEAD lowpass 2500
finish "$TMP/button.wav" "$OUT/button.wav" -6

# Tile select: a tiny bright tick, quieter than the button.
sox -R -n "${FLT[@]}" "$TMP/tick.wav" synth 0.04 sine 2400 \
    fade l 0.001 0 0.038 gain $HEAD highpass 800
finish "$TMP/tick.wav" "$OUT/tile_select.wav" -10

# Correct word: a rising C-major triad of bells with a little room.
bell "$TMP/c1.wav" 0.55 0.00 15 0
bell "$TMP/c2.wav" 0.55 0.08 19 0
bell "$TMP/c3.wav" 0.80 0.16 22 0
mix "$TMP/correct.wav" "$TMP"/c[123].wav
finish "$TMP/correct.wav" "$OUT/word_correct.wav" -3 pad 0 0.2 reverb 20 50 40

# Wrong word: a low, rounded double thud; lowpassed so it never buzzes harshly.
tone "$TMP/w1.wav" 0.16 0.00 triangle 190:130 0
tone "$TMP/w2.wav" 0.20 0.11 triangle 160:100 0
mix "$TMP/wrong.wav" "$TMP/w1.wav" "$TMP/w2.wav"
finish "$TMP/wrong.wav" "$OUT/word_wrong.wav" -5 lowpass 700

# Hint used: a soft noise whoosh under a quick upward shimmer of high bells.
sox -R -n "${FLT[@]}" "$TMP/whoosh.wav" synth 0.6 pinknoise \
    fade h 0.25 0 0.35 sinc 1200-5000 gain "$(calc "-14 + $HEAD")"
i=0
for semi in 22 27 31 34 39 43; do
    bell "$TMP/h$i.wav" 0.35 "$(calc "0.05 + $i * 0.05")" "$semi" -4
    i=$((i + 1))
done
mix "$TMP/hint.wav" "$TMP/whoosh.wav" "$TMP"/h[0-9].wav
finish "$TMP/hint.wav" "$OUT/hint_used.wav" -4 pad 0 0.3 reverb 40 50 60

# Gold earned: the classic two-step coin ding, B5 then E6.
tone "$TMP/g1.wav" 0.09 0.00 square %14 -12 lowpass 5000
tone "$TMP/g2.wav" 0.40 0.07 square %19 -12 lowpass 5000
bell "$TMP/g3.wav" 0.40 0.07 19 -4
mix "$TMP/gold.wav" "$TMP/g1.wav" "$TMP/g2.wav" "$TMP/g3.wav"
finish "$TMP/gold.wav" "$OUT/gold_earn.wav" -4

# Level complete: C-E-G-C arpeggio into a held major chord.
i=0
for semi in 3 7 10 15; do
    start=$(calc "$i * 0.11")
    tone "$TMP/f$i.wav" 0.35 "$start" triangle "%$semi" -2
    bell "$TMP/fb$i.wav" 0.35 "$start" "$((semi + 12))" -10
    i=$((i + 1))
done
for semi in 3 7 10 15; do
    sox -R -n "${FLT[@]}" "$TMP/fc$semi.wav" synth 1.3 triangle "%$semi" \
        fade h 0.02 0 1.0 gain "$(calc "-4 + $HEAD")" pad 0.46
done
mix "$TMP/fanfare.wav" "$TMP"/f[0-9].wav "$TMP"/fb[0-9].wav "$TMP"/fc*.wav
finish "$TMP/fanfare.wav" "$OUT/complete_level.wav" -2 lowpass 6000 pad 0 0.4 reverb 35 50 70

# --- music loop -------------------------------------------------------------
# 96 BPM, eight bars of C Am F G C Em F G = exactly 20 s.  Everything is
# rendered with a tail, the tail is folded back onto the start, and the
# result trimmed to 20 s so the loop point is seamless.

BEAT=0.625
BAR=2.5
LOOP=20
MUS=$TMP/music
mkdir -p "$MUS"
# softer note onsets than the effects: no clicks under the melody
ATTACK=0.02

# chord tones (semitones from A4), bass root, per bar
CHORDS=("-9 -5 -2" "-12 -9 -5" "-16 -12 -9" "-14 -10 -7"
        "-9 -5 -2" "-17 -14 -10" "-16 -12 -9" "-14 -10 -7")
BASS=(-21 -24 -28 -26 -21 -29 -28 -26)

for bar in 0 1 2 3 4 5 6 7; do
    t0=$(calc "$bar * $BAR")
    read -r c1 c2 c3 <<<"${CHORDS[$bar]}"
    # warm pad, overlapping into the next bar so chords blend
    sox -R -n "${FLT[@]}" "$MUS/pad$bar.wav" synth 3.1 \
        triangle "%$c1" triangle mix "%$c2" triangle mix "%$c3" \
        lowpass 900 fade h 0.6 0 1.0 gain "$(calc "-6 + $HEAD")" pad "$t0"
    # bass on beats 1 and 3
    tone "$MUS/bass${bar}a.wav" 1.3 "$t0" sine "%${BASS[$bar]}" -2
    tone "$MUS/bass${bar}b.wav" 1.3 "$(calc "$t0 + 2 * $BEAT")" sine "%${BASS[$bar]}" -5
    # gentle broken chord an octave up, in eighths
    j=0
    for step in 1 3 2 3 1 3 2 3; do
        case $step in
            1) semi=$((c1 + 12)) ;;
            2) semi=$((c2 + 12)) ;;
            3) semi=$((c3 + 12)) ;;
        esac
        tone "$MUS/arp${bar}_$j.wav" 0.5 "$(calc "$t0 + $j * $BEAT / 2")" sine "%$semi" -16
        j=$((j + 1))
    done
done

# melody: start beat, semitone, length in beats
MELODY="0 7 1  1 10 1  2 15 2
        4 12 1.5  5.5 10 0.5  6 7 2
        8 5 1  9 7 1  10 12 1  11 10 1
        12 7 2  14 5 2
        16 7 1  17 10 1  18 15 1  19 17 1
        20 19 2  22 15 1  23 14 1
        24 12 2  26 10 1  27 5 1
        28 10 1  29 7 1  30 5 2"
set -- $MELODY
k=0
while [[ $# -ge 3 ]]; do
    bell "$MUS/mel$k.wav" "$(calc "$3 * $BEAT + 0.6")" "$(calc "$1 * $BEAT")" "$2" -7
    k=$((k + 1))
    shift 3
done

mix "$TMP/music_full.wav" "$MUS"/*.wav
sox -R "$TMP/music_full.wav" "${FLT[@]}" "$TMP/music_wet.wav" \
    highpass 60 lowpass 5000 pad 0 2 reverb 45 50 80
sox -R "$TMP/music_wet.wav" "${FLT[@]}" "$TMP/music_body.wav" trim 0 "$LOOP"
sox -R "$TMP/music_wet.wav" "${FLT[@]}" "$TMP/music_tail.wav" trim "$LOOP"
mix "$TMP/music_loop.wav" "$TMP/music_body.wav" "$TMP/music_tail.wav"
sox -R "$TMP/music_loop.wav" -r "$RATE" -c 1 -C 3 "$OUT/music.ogg" trim 0 "$LOOP" gain -n -9

mkdir -p "$DEST"
mv -f "$OUT"/* "$DEST"/
echo "make_sounds.sh: wrote $(ls "$DEST" | wc -l) files to $DEST"
