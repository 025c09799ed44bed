#!/usr/bin/env bash
# The desktop figures written in the README: on an Xvfb display of its own with Mesa's
# OpenGL, for each renderer (opengl, software) it measures launch to the first presented
# frame, idle CPU on the launcher and on the UI sample screen (IDLE_SCENES), CPU
# with the board animating at 60 frames a second, and peak resident memory against a bare
# SDL window with the same renderer, measured the same way (tools/figures/measure.py).
#   FIGURE_RUNS (launches, 11), FIGURE_SECONDS (CPU window, 10), FIGURE_WARMUP (seconds before it, 6),
#   IDLE_SCENES (other idle scenes, UiSample)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/setup.sh"
build="$root/build-figures"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF -DGAME_BENCH=OFF > /dev/null
cmake --build "$build" --target gem_rush > /dev/null
# shellcheck disable=SC2046
cc -O2 "$root/tools/figures/bare_window.c" $(pkg-config --cflags --libs sdl2) -o "$build/bare_window"

source "$root/tools/lib/xvfb.sh"
data="$(mktemp -d)"
trap 'stop_xvfb; rm -rf "$data"' EXIT
start_xvfb 1920x1080x24
# The game's default window on this screen: 9:16 at 85% of the height.
width=516
height=918

# The launcher's first screen (the consent popup for a new player) opens 2 to 3 s in, after
# the start-up's stages: the idle window starts after that.
export FIGURE_WARMUP="${FIGURE_WARMUP:-6}"
measure() { python3 "$root/tools/figures/measure.py" "$@"; }
game() { echo "$build/app/gem_rush" --data-root "$data" --renderer "$1"; }

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $(uname -r)"
for renderer in opengl software; do
  echo "== renderer: $renderer"
  echo -n "launch, game:        "; measure launch "Gem Rush" -- $(game "$renderer")
  echo -n "launch, bare window: "; measure launch "Bare SDL window" -- "$build/bare_window" "$width" "$height" "$renderer"
  echo -n "idle, Launcher:      "; measure cpu "Gem Rush" -- $(game "$renderer")
  for scene in ${IDLE_SCENES-UiSample}; do
    echo -n "idle, $scene: "; measure cpu "Gem Rush" -- $(game "$renderer") --scene "$scene"
  done
  echo -n "animating, BoardDemo: "; measure cpu "Gem Rush" -- $(game "$renderer") --scene BoardDemo
  echo -n "bare window:         "; measure cpu "Bare SDL window" -- "$build/bare_window" "$width" "$height" "$renderer"
done
