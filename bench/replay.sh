#!/bin/sh
# A card of twelve races replayed from an answer file: 8 horses a race, each passed on by the form
# questions and rated on one past race, a results file per race; 1227 answers in all, with 120
# two-second pauses that a replay does not wait for. The wall time of the replay alone and with a
# record of it (each typed answer is synced to the disk; the replayed ones once, at the end).
#   bench/replay.sh [BUILD-FOLDER]       (default: build, as made by cmake --preset default)
set -eu
. "$(dirname "$0")/figure.sh"
qzm=$(cd "${1:-build}" && pwd)/qzm
work=$(mktemp -d "${TMPDIR:-/tmp}/qzm-replay.XXXXXX")
trap 'rm -rf "$work"' EXIT
awk 'BEGIN {
    print "[key]"; print "Saratoga"; print "Aug. 1"
    for (race = 1; race <= 12; ++race) {
        print race; print 4
        for (horse = 1; horse <= 8; ++horse) {
            print "Horse " race "-" horse
            print "n"; print "n"; print 4; print "46.0"; print "70.1"; print 2; print "1.5"; print "n"; print "y"
            print "[key]"; print (horse < 8 ? "y" : "n")
        }
        print "n"; print "y"; print "race" race; print (race < 12 ? "y" : "n")
    }
}' > "$work/card.answers"
milliseconds() { echo $(( $(date +%s%N) / 1000000 )); }
cd "$work"
for record in "" "--record again.answers"; do
    start=$(milliseconds)
    # No terminal: nothing is drawn; the closing screen comes at the file's last answer.
    # shellcheck disable=SC2086 # the words are the arguments
    "$qzm" --answers card.answers $record < /dev/null > /dev/null
    took=$(( $(milliseconds) - start ))
    [ "$(ls race*.qzm | wc -l)" = 12 ] || { echo "the replay did not save 12 results files" >&2; exit 1; }
    rm -f race*.qzm
    figure "twelve races replayed${record:+, recorded again}" "$took ms" "seconds, not the 240 s of its pauses" \
        "$( [ "$took" -lt 10000 ] && echo meets || echo misses)"
done
grep -v '^#' again.answers | cmp -s - card.answers ||
    { echo "the record of the replay holds other answers" >&2; exit 1; }
