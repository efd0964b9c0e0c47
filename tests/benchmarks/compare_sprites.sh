#!/usr/bin/env bash
# Frames per second of bench_sprites beside SDL's own sprite test (testsprite2 --blend blend) and
# beside the same sprites drawn by a bare OpenGL loop in our window (bench_sprites' BM_BareOpenGL:
# one vertex buffer, one draw call a frame), the machine's limit for the work; alternating all three
# under the same driver, window size and LP_NUM_THREADS, with the ratios ours/SDL and ours/limit.
# Each video driver in turn: SDL's offscreen one, and X11, where the window system's copy of every
# frame to a real window is part of the cost (on $DISPLAY, or on an Xvfb started for the run).
# Usage: tests/benchmarks/compare_sprites.sh [bench_sprites binary]
# Environment: LP_NUM_THREADS (default 4), SECONDS_PER_RUN (default 5), REPEATS (default 3),
#              COUNTS (default "100 1000 5000"), DRIVERS (default "offscreen x11"),
#              XVFB_DISPLAY (the display of that Xvfb when DISPLAY is not set; default :99).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bench=${1:-$top/build/tests/benchmarks/bench_sprites}
sprite_test=$(dpkg -L libsdl2-tests 2>/dev/null | grep '/testsprite2$' | head -1 || true)
[ -x "$bench" ] || { echo "no benchmark at $bench (build it first)" >&2; exit 1; }
[ -n "$sprite_test" ] || { echo "testsprite2 not found (package libsdl2-tests)" >&2; exit 1; }

export SDL_AUDIODRIVER=dummy
export LP_NUM_THREADS=${LP_NUM_THREADS:-4}
drivers=${DRIVERS:-offscreen x11}
seconds=${SECONDS_PER_RUN:-5}
repeats=${REPEATS:-3}
counts=${COUNTS:-100 1000 5000}

# A swap of an offscreen surface does not flush, so the driver would queue frames ahead without
# bound (gigabytes) and a rate would count frames not yet drawn. Our device flushes after its swap;
# this shim does the same after SDL's present, so both count frames the driver has been given.
work=$(mktemp -d)
xvfb=
trap 'rm -rf "$work"; [ -z "$xvfb" ] || kill "$xvfb"' EXIT
cat > "$work/flush.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
void SDL_RenderPresent(void* renderer)
{
    static void (*present)(void*);
    static void (*flush)(void);
    if (!present) {
        present = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
        void* (*address)(const char*) = (void* (*)(const char*))dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress");
        flush = (void (*)(void))address("glFlush");
    }
    present(renderer);
    if (flush) flush();
}
C
cc -O2 -shared -fPIC -o "$work/flush.so" "$work/flush.c" -ldl

# testsprite2 prints its rate every 5 s; the second period is taken (the first includes start-up),
# as bench_sprites measures after a second of warm-up.
sdl_fps() {
    local preload=
    [ "$SDL_VIDEODRIVER" != offscreen ] || preload="$work/flush.so"
    (cd "$(dirname "$sprite_test")" &&
        LD_PRELOAD="$preload" timeout -s INT 11 "$sprite_test" --renderer opengl --geometry 640x480 \
            --blend blend "$1" 2>&1 || true) |
        awk '/frames per second/ { n++; if (n == 2) print $2 }'
}

bench_fps() {
    "$bench" --benchmark_filter="$1/$2/" --benchmark_min_time="$seconds" --benchmark_format=csv 2>/dev/null |
        awk -F, -v name="$1" '$0 ~ name { print $NF }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

compare() {
    echo "LP_NUM_THREADS=$LP_NUM_THREADS, 640x480, $SDL_VIDEODRIVER driver, $repeats runs each (medians)"
    printf "%8s %12s %12s %12s %10s %10s\n" sprites ours_fps sdl_fps limit_fps ours/sdl ours/limit
    for n in $counts; do
        ours=() theirs=() limits=()
        for ((r = 0; r < repeats; ++r)); do
            theirs+=("$(sdl_fps "$n")")
            ours+=("$(bench_fps BM_Sprites "$n")")
            limits+=("$(bench_fps BM_BareOpenGL "$n")")
        done
        o=$(printf "%s\n" "${ours[@]}" | median)
        t=$(printf "%s\n" "${theirs[@]}" | median)
        l=$(printf "%s\n" "${limits[@]}" | median)
        printf "%8s %12.1f %12.1f %12.1f %10.2f %10.2f\n" "$n" "$o" "$t" "$l" \
            "$(awk -v a="$o" -v b="$t" 'BEGIN { print a / b }')" "$(awk -v a="$o" -v b="$l" 'BEGIN { print a / b }')"
    done
}

for driver in $drivers; do
    export SDL_VIDEODRIVER=$driver
    if [ "$driver" = x11 ] && [ -z "${DISPLAY:-}" ]; then
        command -v Xvfb >/dev/null || { echo "no DISPLAY and no Xvfb (package xvfb): X11 left out" >&2; continue; }
        export DISPLAY=${XVFB_DISPLAY:-:99}
        Xvfb "$DISPLAY" -screen 0 1024x768x24 >/dev/null 2>&1 &
        xvfb=$!
        sleep 2
    fi
    compare
done
