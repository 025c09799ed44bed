#!/usr/bin/env bash
# Set-up, build and start the game. Extra arguments go to the game (e.g. --headless --frames 600).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DGAME_TESTS=OFF -DGAME_BENCH=OFF > /dev/null
cmake --build "$root/build" --target gem_rush
# The game reads its shipped files from here wherever it is started from (the built-in
# fallback is a source path that a compiler cache may leave relative to the build folder).
export GAME_RESOURCES_DIR="${GAME_RESOURCES_DIR:-$root/resources}"
exec "$root/build/app/gem_rush" "$@"
