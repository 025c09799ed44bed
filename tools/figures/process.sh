#!/usr/bin/env bash
# The desktop process's figures, short enough for CI (tools/test.sh runs it on its Xvfb
# after the benchmarks): per renderer, launch to the first presented frame of the game and
# of a bare SDL window side by side (3 launches each), peak resident memory of the
# windowed game on the main menu against the bare window's, and the CPU of the main menu
# and of a round's pause menu left alone (the round's load and intro take the first 6 s).
# Figures only: it fails only when nothing could be measured.
#   usage: process.sh <build dir holding app/gem_rush>   (DISPLAY must name an X server)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$1"
# shellcheck disable=SC2046
cc -O2 "$root/tools/figures/bare_window.c" $(pkg-config --cflags --libs sdl2) -o "$build/bare_window"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
measure() { python3 "$root/tools/figures/measure.py" "$@"; }
game() { echo "$build/app/gem_rush" --data-root "$data" --renderer "$1"; }
export FIGURE_RUNS="${FIGURE_RUNS:-3}" FIGURE_SECONDS="${FIGURE_SECONDS:-2}" FIGURE_WARMUP="${FIGURE_WARMUP:-2}"
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for renderer in opengl software; do
  echo "launch, game ($renderer):        $(measure launch "Gem Rush" -- $(game "$renderer"))"
  echo "launch, bare window ($renderer): $(measure launch "Bare SDL window" -- "$build/bare_window" 516 918 "$renderer")"
  echo "main menu, game ($renderer):     $(measure cpu "Gem Rush" -- $(game "$renderer") --scene MainMenuDemo)"
  echo "pause menu, game ($renderer):    $(FIGURE_WARMUP=6 GAME_ROUND_DEMO_PAUSE=0.5 measure cpu "Gem Rush" -- $(game "$renderer") --scene RoundDemo)"
  echo "bare window ($renderer):         $(measure cpu "Bare SDL window" -- "$build/bare_window" 516 918 "$renderer")"
done
