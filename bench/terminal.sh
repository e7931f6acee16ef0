#!/bin/sh
# qzm on a terminal: the bytes of its first full screen (next to a curses program drawing the same
# screen, where curses is installed), the bytes per echoed character at a prompt, the time from start
# to the first full screen and the peak memory, next to a C++ hello world.
#   bench/terminal.sh [BUILD-FOLDER]       (default: build, as made by cmake --preset default)
set -e
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target qzm qzm_terminal_bench qzm_hello_bench >/dev/null
curses=""
if cmake --build "$build" --target qzm_curses_title_bench >/dev/null 2>&1; then
    curses="$build/bench/qzm_curses_title_bench"
fi
"$build/bench/qzm_terminal_bench" "$build/qzm" "$build/bench/qzm_hello_bench" $curses
