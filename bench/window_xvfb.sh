#!/usr/bin/env bash
# The game in a real window on a virtual X server (no GPU): plays LEVELS levels at normal speed and
# prints the process's peak memory and its CPU time per frame. Not part of CI.
#   bench/window_xvfb.sh [BUILD_DIR] [LEVELS]
set -euo pipefail
build="${1:-$(dirname "${BASH_SOURCE[0]}")/../build}"
levels="${2:-2}"
command -v xvfb-run > /dev/null || { echo "needs xvfb-run (apt-get install xvfb xauth)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
  /usr/bin/time -f "%M %U %S" -o "$work/time" \
  "$build/src/velmora" --autoplay "$levels" --data-dir "$work/data" --seed 1 --now 2026-01-01T10:00 > "$work/out"
summary="$(tail -n 1 "$work/out")"
read -r peak_kb user sys < "$work/time"
frames="$(sed -n 's/.*"frames":\([0-9]*\).*/\1/p' <<< "$summary")"
awk -v kb="$peak_kb" -v u="$user" -v s="$sys" -v f="$frames" 'BEGIN {
  printf "frames %d  peak memory %.1f MB  CPU %.2f s  CPU per frame %.2f ms\n", f, kb / 1024, u + s, (u + s) * 1000 / f }'
echo "$summary"
