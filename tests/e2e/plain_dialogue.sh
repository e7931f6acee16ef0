# The plain dialogue typed through a real terminal client (expect, on a terminal of its own) and
# piped: the same answers give the same results files, hard copies and records as the full screen;
# the transcript holds no escape sequence and no box character, and each question stands on a line
# of its own, in order. Line editing is the terminal's; Ctrl+C breaks an answer.
#   sh plain_dialogue.sh QZM
set -u
qzm=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
command -v expect >/dev/null 2>&1 || { echo "expect is not installed"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/qzm-plain.XXXXXX")
trap 'rm -rf "$work"' EXIT
[ -n "${KEEP:-}" ] && trap - EXIT  # KEEP=1: the folder stays, to be looked into
fail() { echo "FAIL: $*"; exit 1; }
. "$here/typing.sh"
printf '#!/bin/sh\ncat >> printed\n' > "$work/bin/lp"  # in the folder of the run
export LC_ALL=C.UTF-8

# The typing of typing.sh as lines of answers: a key wait is a line of its own (plain) or one key
# with no line end (the full screen from a pipe).
answer() { printf '%s\n' "$2"; }
distance_answer() { printf '%s\n' "$1"; }
expect_text() { :; }
key_after() { if [ "$mode" = plain ]; then echo x; else printf x; fi; }
second_race() {
    type_race_of_secretariat
    answer "Do you want to print a hard copy of these results (y/n)?" y
    answer "Do you want to save a file with these results (y/n)?" y
    answer "What file name do you want to use (max. 8 characters)?" "no/race7"
    answer "Do you want to save a file with these results (y/n)?" y
    answer "What file name do you want to use (max. 8 characters)?" race7
}
fifteen() {
    type_fifteen_horses
    answer "" n; answer "" y; answer "" race15
}
two_races() { open_card; type_typical_race; answer "" y; second_race; answer "" n; }
typical() { open_card; type_typical_race; answer "" n; }
fifteen_horses() { open_card; fifteen; answer "" n; }
# A break: Ctrl+C in the middle of an answer, after a mistyped answer and its "Redo from start".
break_card() { open_card; answer "" 5x; printf '12\003\n'; key_after "Hit any key"; }

# Runs CARD piped into qzm with OPTIONS in folder DIR; the status in DIR/status. With TERM=dumb,
# which asks for the plain dialogue only where a terminal shows it: with neither end a terminal, the
# full screen writes nothing, as with any TERM.
piped() {
    card=$1 dir=$2; shift 2
    mkdir -p "$dir"
    (cd "$dir" && $card > input && env TERM=dumb "$qzm" "$@" --record record < input > transcript 2> stderr
     echo $? > status)
}
for card in typical two_races fifteen_horses break_card; do
    mode=screen piped $card "$work/screen/$card"
    mode=plain piped $card "$work/plain/$card" --plain
    for file in status record race5.qzm race7.qzm race15.qzm printed; do
        [ -e "$work/screen/$card/$file" ] || [ -e "$work/plain/$card/$file" ] || continue
        cmp "$work/screen/$card/$file" "$work/plain/$card/$file" || fail "$card: the plain dialogue's $file differs"
    done
    [ -s "$work/screen/$card/transcript" ] && fail "$card: TERM=dumb wrote the dialogue where no terminal shows it"
    transcript="$work/plain/$card/transcript"
    [ "$(tr -cd '\033' < "$transcript" | wc -c)" = 0 ] || fail "$card: an escape byte in the transcript"
    grep -q "$(printf '\342\225')" "$transcript" && fail "$card: a box character in the transcript"
    # Every question of the record stands on a line of its own, in order: the last words of each.
    grep '^# ' "$work/plain/$card/record" | sed -n '4,$p' | sed 's/.*: //; s/.* \(.*\)$/\1/' > "$work/asked"
    line=0
    while read -r words; do
        found=$(tail -n +"$((line + 1))" "$transcript" | grep -nF -- "$words" | head -n 1 | cut -d: -f1)
        [ -n "$found" ] || fail "$card: '$words' is not in the transcript after line $line"
        line=$((line + found))
    done < "$work/asked"
done
cmp "$here/typical_race.qzm" "$work/plain/typical/race5.qzm" || fail "the plain typical race is not the expected report"
[ "$(cat "$work/plain/break_card/status")" = 1 ] || fail "the break did not end the run with status 1"
grep -q "Redo from start" "$work/plain/break_card/transcript" || fail "a mistyped answer was not refused"
grep -q '^\*Break\*\|\*Break\*$' "$work/plain/break_card/transcript" || fail "no *Break* in the transcript"

# A transcript whose reader has gone before qzm writes: the run goes on to the end, the results file
# and the CSV file written whole, and standard error says it once.
mkdir "$work/gone" && (cd "$work/gone" && mode=plain && typical > input)
(cd "$work/gone" && python3 -c '
import os, subprocess, sys
reading, writing = os.pipe()
os.close(reading)
with open("input") as keys, open("stderr", "w") as told:
    sys.exit(subprocess.run(sys.argv[1:], stdin=keys, stdout=writing, stderr=told).returncode)
' "$qzm" --plain --csv season.csv); status=$?
[ "$status" = 0 ] || fail "a transcript whose reader had gone ended the run with status $status"
cmp "$here/typical_race.qzm" "$work/gone/race5.qzm" || fail "the results file is not whole when the transcript went"
[ "$(wc -l < "$work/gone/season.csv")" -gt 1 ] || fail "the CSV file holds no race when the transcript went"
gone="qzm: the dialogue's lines cannot be written (Broken pipe); the run goes on without them"
[ "$(cat "$work/gone/stderr")" = "$gone" ] ||
    fail "standard error, when the transcript went: $(cat "$work/gone/stderr")"

# Through expect, on a terminal: TERM=dumb without the option, the typical race typed line by line,
# a Backspace and a Ctrl+U of the terminal's line editing on the way; the same results.
mkdir "$work/typed"
{
    echo "spawn env TERM=dumb \"$qzm\""
    cat <<'EXP'
set timeout 10
expect_after timeout { puts "\nFAIL: timed out"; exit 1 } eof { puts "\nFAIL: qzm ended"; exit 1 }
proc ans {q a} {
    expect -ex $q
    send -- "$a\r"
}
EXP
    mode=plain
    answer() { printf 'ans "%s" "%s"\n' "$1" "$2"; }
    distance_answer() { printf 'ans "Length of race for which Ability Speed" "%s"\n' "$1"; }
    key_after() { printf 'ans "%s" "x"\n' "$1"; }
    open_card | sed 's/"Saratoga"/"Sarx\\177atoga"/; s/"Aug. 1"/"junk\\025Aug. 1"/'
    type_typical_race
    answer "Do you want to handicap another race on today's card (y/n)?" n
    echo 'expect_after'
    echo 'expect eof'
    echo 'lassign [wait] pid spawnid os status; exit $status'
} > "$work/typed.exp"
(cd "$work/typed" && expect "$work/typed.exp" > transcript 2>&1) ||
    { tail -20 "$work/typed/transcript"; fail "the card typed through expect did not end well"; }
cmp "$here/typical_race.qzm" "$work/typed/race5.qzm" ||
    fail "the typed plain card's results file is not the expected report"
cmp "$here/typical_race.qzm" "$work/typed/printed" || fail "the typed plain card's hard copy is not the expected report"
[ "$(tr -cd '\033' < "$work/typed/transcript" | wc -c)" = 0 ] || fail "an escape byte reached the terminal"
# Each answer typed shows once: the terminal's echo shows it, and qzm writes it nowhere.
for typed in "Sea Biscuit" "Ruffian" "46.0" "70.1" "45.4" "63.2" "race5"; do
    times=$(grep -o -F -- "$typed" "$work/typed/transcript" | wc -l)
    [ "$times" = 1 ] || fail "the answer \"$typed\" shows $times times on the terminal"
done

# Ctrl+C at an answer breaks the run; a key then ends it.
cat > "$work/break.exp" <<EXP
set timeout 10
spawn "$qzm" --plain
expect -ex "continue..." { send "\r" } timeout { exit 3 }
expect -ex "being run? " { send "Sara\003" } timeout { exit 3 }
expect -ex "Hit any key to return to system" { send "\r" } timeout { exit 3 }
expect eof
lassign [wait] pid spawnid os status
exit \$status
EXP
(cd "$work/typed" && expect "$work/break.exp" > break 2>&1); status=$?
[ "$status" = 1 ] || { cat "$work/typed/break"; fail "a Ctrl+C at an answer did not break the run (status $status)"; }
# Answers typed ahead, the date with the track: the echo shows each once, and qzm writes neither.
cat > "$work/ahead.exp" <<EXP
set timeout 10
spawn "$qzm" --plain
expect -ex "continue..." { send "\r" } timeout { exit 3 }
expect -ex "being run? " { send "Belmont\rJune 5\r" } timeout { exit 3 }
expect -ex "Race number being handicapped? " { send "\003" } timeout { exit 3 }
expect -ex "Hit any key to return to system" { send "\r" } timeout { exit 3 }
expect eof
EXP
(cd "$work/typed" && expect "$work/ahead.exp" > ahead 2>&1) || { cat "$work/typed/ahead"; fail "answers typed ahead"; }
for typed in "Belmont" "June 5"; do
    times=$(grep -o -F -- "$typed" "$work/typed/ahead" | wc -l)
    [ "$times" = 1 ] || { cat "$work/typed/ahead"; fail "the answer \"$typed\", typed ahead, shows $times times"; }
done
echo "plain dialogue: the same files as the full screen, piped and typed"
