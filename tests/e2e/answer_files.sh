# Answers that last: a two-race card typed with --record, then replayed with --answers: the same
# results files and hard copies; one time changed in the file changes only its race; a file cut
# in the middle, a refused answer and a break hand over to the keyboard at the right question; a
# record that the disk or a pipe's reader cannot take names the last line kept.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/typing.sh"

card=$work/card.answers
# Race 7 at 6 furlongs: one horse passed on by the form questions, one past race, high early speed.
type_second_race() {
    answer "Race number being handicapped?" 7
    answer "Length of the race being Handicapped?" 4
    answer "Name of Horse?" "Secretariat"
    answer "raced within the past 28 days (y/n)?" n
    answer "allowance horse (y/n)?" n
    distance_answer 4
    answer "Time after 4 furlongs (in seconds and fifths)?" 46.0
    expect_text "Time at end of race (in seconds and fifths)?"
    screen_now > "$work/time_question.screen"
    answer "Time at end of race (in seconds and fifths)?" 70.1
    answer "Lengths behind leader after 4 furlongs?" 2
    expect_text "Lengths behind leader at end of race?"
    screen_now > "$work/lengths_question.screen"
    answer "Lengths behind leader at end of race?" 1.5
    expect_text "Ability Points for SECRETARIAT for that race = 19"
    answer "Do you want to rate another race for this horse (y/n)?" n
    answer "within 2 lengths of the lead at the first" y
    key_after "Early Speed Points for SECRETARIAT = 6"
    answer "Do you want to rate another horse in today's race (y/n)?" n
    answer "Do you want to print a hard copy of these results (y/n)?" y
    answer "Do you want to save a file with these results (y/n)?" y
    answer "What file name do you want to use (max. 8 characters)?" race7
}
# The answers as typed, line by line, without the comments.
answers_of() { grep -v '^#' "$1"; }
# The line of FILE that holds the answer after the first comment holding TEXT.
line_after_comment() { grep -nF -- "$2" "$1" | head -n 1 | cut -d: -f1 | awk '{ print $1 + 1 }'; }
# Runs qzm with ARGUMENTS to the end without a key typed; the results files and what was printed
# go to folder DIR.
replay_whole() {
    rm -f "$work/printed"
    start_qzm 80 25 "" "$1"
    expect_exit 0
    expect_stderr ""
    mkdir "$work/$2"
    mv "$run"/race5.qzm "$run"/race7.qzm "$work/printed" "$work/$2/"
}

# The card typed and recorded.
start_qzm 80 25 "" "--record $card"
open_card
type_typical_race
answer "Do you want to handicap another race on today's card (y/n)?" y
type_second_race
answer "Do you want to handicap another race on today's card (y/n)?" n
expect_exit 0
expect_terminal_restored
mkdir "$work/typed"
mv "$run"/race5.qzm "$run"/race7.qzm "$work/printed" "$work/typed/"
cmp "$here/typical_race.qzm" "$work/typed/race5.qzm" || fail "the typed card's race 5 is not the typical race"
grep -q "SECRETARIAT           19   0     6       0       U" "$work/typed/race7.qzm" || fail "race 7 was not typed"
comment='# Race 2 of the card (No. 7), horse 1 (SECRETARIAT): Time at end of race (in seconds and fifths)?'
grep -qxF -- "$comment" "$card" ||
    fail "an answer's comment does not name its race, horse and question"
[ "$(grep -c '^\[key\]$' "$card")" = 5 ] || fail "the five key waits are not recorded as [key]"

# Replayed, and recorded again: the same results files, hard copies and answers.
replay_whole "--answers $card --record $work/again.answers" replayed
for file in race5.qzm race7.qzm printed; do
    cmp "$work/typed/$file" "$work/replayed/$file" || fail "the replay's $file differs from the typed one"
done
cmp "$card" "$work/again.answers" || fail "the replay recorded other answers than it was given"

# One time changed, in race 7: only race 7's file changes; seven fifths slower, its horse has 7 points less.
time_line=$(line_after_comment "$card" "(SECRETARIAT): Time at end of race")
sed "${time_line}s/^70\.1\$/71.3/" "$card" > "$work/slower.answers"
[ "$(answers_of "$work/slower.answers" | grep -cx '71.3')" = 1 ] || fail "the time was not changed in the file"
replay_whole "--answers $work/slower.answers" slower
cmp "$work/typed/race5.qzm" "$work/slower/race5.qzm" || fail "race 5 changed with a time of race 7"
grep -q "SECRETARIAT           12   0     6       0       U" "$work/slower/race7.qzm" ||
    fail "race 7 does not show the points of the new time: $(grep SECRETARIAT "$work/slower/race7.qzm")"

# Cut after a whole answer: the keyboard goes on at the next question, on the screen as typed.
lengths_line=$(line_after_comment "$card" "(SECRETARIAT): Lengths behind leader after 4 furlongs")
head -n "$lengths_line" "$card" > "$work/cut.answers"
start_qzm 80 25 "" "--answers $work/cut.answers"
expect_screen "$work/lengths_question.screen"
typed 1.5; keys Enter
expect_text "Ability Points for SECRETARIAT for that race = 19"

# Cut inside an answer: nothing is guessed; the notice names the line, and the question is asked
# again from the keyboard.
head -c "$(head -n "$time_line" "$card" | wc -c | awk '{ print $1 - 2 }')" "$card" > "$work/cut_inside.answers"
[ "$(tail -n 1 "$work/cut_inside.answers")" = "70." ] || fail "the file is not cut inside the time"
start_qzm 80 25 "" "--answers $work/cut_inside.answers"
expect_text_row 6 "              Time at end of race (in seconds and fifths)?"
expect_text_row 8 "Answer file line $time_line ends inside the answer; the keyboard takes over."
expect_text_row 9 "Time at end of race (in seconds and fifths)?"
expect_cursor_at 46 9
typed 70.1; keys Enter
expect_text "Lengths behind leader after 4 furlongs?"

# A refused answer stops the replay there with its notice.
number_line=$(line_after_comment "$card" "Race 2 of the card: Race number being handicapped?")
sed "${number_line}s/^7\$/seven/" "$card" > "$work/refused.answers"
start_qzm 80 25 "" "--answers $work/refused.answers"
expect_text "                       Race number being handicapped? seven"
expect_text "Answer file line $number_line is refused here; the keyboard takes over."
answer "Race number being handicapped?" 7
answer "Length of the race being Handicapped?" 4
expect_text "Name of Horse?"

# A break while recording: every answer before it is in the file, and a replay of the file goes
# on at the question of the break.
start_qzm 80 25 "" "--record $work/broken.answers"
open_card
answer "Race number being handicapped?" 5
expect_text "Length of the race being Handicapped?"
typed 4; keys C-c
expect_text "Hit any key to return to system"
keys x
expect_exit 1
[ "$(answers_of "$work/broken.answers" | tr '\n' '|')" = "[key]|Saratoga|Aug. 1|5|" ] ||
    fail "the file does not hold the answers before the break: $(cat "$work/broken.answers")"
start_qzm 80 25 "" "--answers $work/broken.answers"
expect_text_row 16 "                     Length of the race being Handicapped?"
expect_cursor_at 60 16

# A record that the disk cannot take in full (a file size limit of 3 KB): the replay goes on to the
# end, the file keeps whole answers, and standard error names its last line, since the notice on
# the screen went by with the replay.
start_qzm 80 25 "ulimit -f 6;" "--answers $card --record $work/full.answers"
expect_exit 0
recorded=$(wc -l < "$work/full.answers")
[ "$recorded" -gt 3 ] && [ "$recorded" -lt "$(wc -l < "$card")" ] || fail "the limit did not cut the record"
head -n "$recorded" "$card" | cmp -s - "$work/full.answers" || fail "the cut record is not the card's first lines"
expect_stderr "qzm: the answers after line $recorded of '$work/full.answers' were not recorded: File too large"

# A record into a pipe whose reader takes 300 bytes, keeps the pipe open while the replay writes the
# rest into it, and goes: what it left there is lost, and at the end standard error names the last
# line that it took whole.
mkfifo "$work/record.fifo" "$work/go"
{ head -c 300 > "$work/taken"; read -r _ < "$work/go"; } < "$work/record.fifo" &
reader=$!
start_qzm 80 25 "" "--answers $work/cut.answers --record $work/record.fifo"
expect_screen "$work/lengths_question.screen"
echo > "$work/go"
wait "$reader"
keys C-c
expect_text "Hit any key to return to system"
keys x
expect_exit 1
taken=$(tr -cd '\n' < "$work/taken" | wc -c)
[ "$taken" -lt "$(wc -l < "$work/cut.answers")" ] || fail "the reader took every line"
expect_stderr "qzm: the answers after line $taken of '$work/record.fifo' were not recorded: its reader has gone"
exit 0
