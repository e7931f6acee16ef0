#!/bin/sh
# qzm on a terminal: the bytes of its first full screen, the bytes per echoed character at a prompt,
# the time from start to the first full screen and the peak memory, next to a C++ hello world.
#   bench/terminal.sh [BUILD-FOLDER]       (default: build, as made by cmake --preset default)
set -e
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target qzm qzm_terminal_bench qzm_hello_bench >/dev/null
"$build/bench/qzm_terminal_bench" "$build/qzm" "$build/bench/qzm_hello_bench"
