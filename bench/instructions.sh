#!/bin/sh
# qzm's instructions under callgrind (valgrind), on a pseudo-terminal: the whole scripted run, each
# echoed character, and the start next to a hello world. The profiles stay in BUILD-FOLDER/bench/.
#   bench/instructions.sh [BUILD-FOLDER]       (default: build, as made by cmake --preset default)
set -e
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target qzm qzm_instructions_bench qzm_hello_bench >/dev/null
"$build/bench/qzm_instructions_bench" "$(command -v valgrind)" "$build/qzm" "$build/bench/qzm_hello_bench" \
    "$build/bench"
