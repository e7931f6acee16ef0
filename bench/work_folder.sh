# The start of a shell benchmark of qzm, sourced from the top of the tree: qzm built in BUILD-FOLDER
# (build unless given), which is then $build, and the benchmark gone on in $work, a folder of its own
# that goes at its end.
#   work_folder BUILD-FOLDER
work_folder() {
    cmake --build "${1:-build}" --target qzm >/dev/null
    build=$(cd "${1:-build}" && pwd)
    work=$(mktemp -d "${TMPDIR:-/tmp}/qzm-bench.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    cd "$work"
}
