#!/usr/bin/env bash
# Set-up, build and start the game. Extra arguments go to the game (e.g. --headless --frames 600).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DGAME_TESTS=OFF -DGAME_BENCH=OFF > /dev/null
cmake --build "$root/build" --target gem_rush
exec "$root/build/app/gem_rush" "$@"
