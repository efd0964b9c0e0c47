#!/usr/bin/env bash
# Sets everything up and runs every test: once in the normal build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. Headless: no display or sound card needed.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs=$(nproc)

"$top/scripts/setup.sh" build
(cd "$top/build" && ctest --output-on-failure -j "$jobs" --timeout 600)

# Release builds with warnings as errors too, and its optimiser warns where the default build's
# does not: it is built (the tests are the same code).
"$top/scripts/setup.sh" build-release -DCMAKE_BUILD_TYPE=Release -DZK4_GAMEDATA=OFF

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The leak checker stops every thread at exit and now and then trips over one of the software
# rasteriser's worker threads; one rasteriser thread keeps that rare, and a test that fails that
# way gets up to three more runs (a real failure fails every one).
export LP_NUM_THREADS=0
"$top/scripts/setup.sh" build-asan -DZK4_SANITIZE=ON -DZK4_BENCHMARKS=OFF -DZK4_GAMEDATA=OFF -DZK4_DATA_DIR="$top/build/game"
(cd "$top/build-asan" && ctest --output-on-failure -j "$jobs" --timeout 900 --repeat until-pass:4)
