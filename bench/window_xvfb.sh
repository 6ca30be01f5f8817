#!/usr/bin/env bash
# The game in a real window on a virtual X server (no GPU). Prints the process's peak memory and its
# CPU time per frame: while the autoplay plays LEVELS levels at normal speed, or, with "idle", while
# the game sits untouched from 5 s to 35 s after its start (CPU per 1/60 s). Not part of CI.
#   bench/window_xvfb.sh [BUILD_DIR] [LEVELS | idle]
set -euo pipefail
build="${1:-$(dirname "${BASH_SOURCE[0]}")/../build}"
what="${2:-2}"
command -v xvfb-run > /dev/null || { echo "needs xvfb-run (apt-get install xvfb xauth)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
run=("$build/src/velmora" --data-dir "$work/data" --seed 1 --now 2026-01-01T10:00)
if [ "$what" = idle ]; then
  # CPU between 5 s and 35 s after the start, so that loading cancels out; SIGTERM closes the window.
  for secs in 5 35; do
    cmd="/usr/bin/time -f '%M %U %S' -o '$work/time$secs' ${run[*]} > '$work/out' & sleep $secs; kill -TERM \$(pgrep -n -f '$work/data'); wait"
    rm -rf "$work/data"
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$cmd"
  done
  read -r peak_kb u5 s5 < "$work/time5"
  read -r peak_kb u35 s35 < "$work/time35"
  awk -v kb="$peak_kb" -v c="$(awk -v a="$u5" -v b="$s5" -v x="$u35" -v y="$s35" 'BEGIN { print x + y - a - b }')" 'BEGIN {
    printf "idle: frames 1800  peak memory %.1f MB  CPU %.2f s  CPU per frame %.3f ms\n", kb / 1024, c, c * 1000 / 1800 }'
  exit 0
fi
cmd="/usr/bin/time -f '%M %U %S' -o '$work/time' ${run[*]} --autoplay $what > '$work/out'"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$cmd"
read -r peak_kb user sys < "$work/time"
frames="$(tail -n 1 "$work/out" | sed -n 's/.*"frames":\([0-9]*\).*/\1/p')"
awk -v kb="$peak_kb" -v u="$user" -v s="$sys" -v f="$frames" -v w="$what" 'BEGIN {
  printf "%s: frames %d  peak memory %.1f MB  CPU %.2f s  CPU per frame %.2f ms\n", w, f, kb / 1024, u + s, (u + s) * 1000 / f }'
