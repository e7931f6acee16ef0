# Several qzm runs adding to one CSV file at once, and another program holding the file's lock:
# 2 and then 8 runs of the plain dialogue, each a card of 100 races of three horses, give one header
# and every race whole, its rows together; a run that finds the file locked says on standard error
# what it waits for, is ended by SIGTERM meanwhile, and adds its race once the lock is let go.
set -u
qzm=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/qzm-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
fail() { echo "FAIL: $*"; exit 1; }

# The answers of a card at TRACK of RACES races with HORSES horses each, every horse passed on by
# the form questions with one past race of 19 points; no hard copy, no results file.
card() {
    track=$1 races=$2 horses=$3
    printf '\n%s\nJune 5\n' "$track"
    race=1
    while [ "$race" -le "$races" ]; do
        printf '%s\n4\n' "$race"
        horse=1
        while [ "$horse" -le "$horses" ]; do
            printf 'Horse %s\nn\nn\n4\n46.0\n70.1\n2\n1.5\nn\ny\n\n' "$horse"
            [ "$horse" -lt "$horses" ] && printf 'y\n' || printf 'n\n'
            horse=$((horse + 1))
        done
        printf 'n\nn\n'
        [ "$race" -lt "$races" ] && printf 'y\n' || printf 'n\n'
        race=$((race + 1))
    done
}

# Polls up to 10 seconds until the command succeeds.
wait_until() {
    polls=0
    until "$@"; do
        polls=$((polls + 1))
        [ "$polls" -ge 200 ] && return 1
        sleep 0.05
    done
}

for runs in 2 8; do
    csv=$work/season$runs.csv
    pids=
    run=1
    while [ "$run" -le "$runs" ]; do
        card "T$run" 100 3 > "$work/card$run"
        "$qzm" --plain --csv "$csv" < "$work/card$run" > "$work/out$run" 2> "$work/err$run" &
        pids="$pids $!"
        run=$((run + 1))
    done
    for pid in $pids; do
        wait "$pid" || fail "a run of $runs ended with status $?"
    done
    # Runs that add races as fast as they go may wait for each other more than a moment, and say so.
    cat "$work"/err* | grep -vxF "qzm: waiting for another program to unlock '$csv'" &&
        fail "the runs of $runs said something else on standard error"
    python3 - "$csv" "$runs" <<'EOF' || fail "$runs runs do not give whole races under one header"
import csv, sys
path, runs = sys.argv[1], int(sys.argv[2])
rows = list(csv.reader(open(path, encoding="utf-8", newline=""), strict=True))
assert rows[0][0] == "Track" and all(row[0] != "Track" for row in rows[1:]), "not one header"
assert all(len(row) == 11 for row in rows), "a row of another length"
races = [rows[i:i + 3] for i in range(1, len(rows), 3)]
for race in races:
    assert len({(row[0], row[2]) for row in race}) == 1, f"a race not whole: {race}"
    assert [row[5] for row in race] == ["HORSE 1", "HORSE 2", "HORSE 3"], f"a race not whole: {race}"
seen = sorted((race[0][0], int(race[0][2])) for race in races)
assert seen == sorted((f"T{run}", number) for run in range(1, runs + 1) for number in range(1, 101)), "races lost"
EOF
done

# Another program holds the lock when qzm opens the file. The lock's holder lets go once told to.
csv=$work/locked.csv
: > "$csv"
holder() {
    python3 -c '
import fcntl, os, sys, time
f = open(sys.argv[1], "a")
fcntl.flock(f, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
while not os.path.exists(sys.argv[3]):
    time.sleep(0.02)
' "$csv" "$work/locked" "$work/let-go" &
    holder_pid=$!
    wait_until test -e "$work/locked" || fail "the lock's holder did not start"
}
card L 1 1 > "$work/one"
waits="qzm: waiting for another program to unlock '$csv'"
for ending in term let-go; do
    rm -f "$work/locked" "$work/let-go"
    holder
    "$qzm" --plain --csv "$csv" < "$work/one" > "$work/out" 2> "$work/err" &
    pid=$!
    wait_until grep -qxF "$waits" "$work/err" || fail "the wait is not told: $(cat "$work/err")"
    if [ "$ending" = term ]; then
        kill -TERM "$pid"
        # Ended while the lock is still held: the wait does not hold the signal.
        wait_until sh -c "! kill -0 $pid 2>/dev/null" || fail "SIGTERM did not end the wait"
        wait "$pid"
        status=$?
        [ "$status" = 143 ] || fail "SIGTERM ended the wait with status $status"
        [ -s "$csv" ] && fail "the file changed: $(cat "$csv")"
        touch "$work/let-go"
        wait "$holder_pid"
    else
        touch "$work/let-go"
        wait "$holder_pid"
        wait "$pid" || fail "the run ended with status $? after the lock was let go"
        [ "$(cat "$work/err")" = "$waits" ] || fail "standard error: $(cat "$work/err")"
        [ "$(wc -l < "$csv")" = 2 ] || fail "not the header and the race: $(cat "$csv")"
    fi
done
exit 0
