# Ctrl+C and the keys typed ahead of it. At an answer it breaks at once, however many keys were typed
# ahead of it: they are dropped, a paste's Enter too. In a pause it is kept, as any key that ends a
# pause: the next answer breaks at once, "*Break*" right after its prompt, the keys typed ahead
# dropped. Keys typed ahead of a pause, a paste of more than qzm holds too, do not shorten it.
# Each Ctrl+C lands in a stretch of pauses of many seconds, or behind the paste in the same tmux
# command: where it lands does not depend on how fast the machine is.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/typing.sh"

paste() { tmux_ load-buffer "$1" && tmux_ paste-buffer -t "$pane"; }
# The keys of FILE pasted, and Ctrl+C right behind them.
paste_then_ctrl_c() { tmux_ load-buffer "$1" && tmux_ paste-buffer -t "$pane" \; send-keys -t "$pane" C-c; }
# COUNT times a hundred of CHARACTER, after START and before END.
keys_file() {
    awk -v start="$1" -v character="$2" -v count="$3" -v end="$4" 'BEGIN {
        printf "%s", start
        while (n++ < 100 * count) printf "%s", character
        printf "%s", end }' > "$work/paste"
    echo "$work/paste"
}
enter=$(printf '\r')
expect_break_right_after() {
    expect_text "Hit any key to return to system"
    text_shows "$1 *Break*" || fail "the break is not right after: $1"
}

# Ten race distances that are refused, each with its pause of 2 seconds, and 3,000 keys behind them,
# more than qzm holds. Ctrl+C in the pauses breaks the distance question after the pause it ends.
start_qzm
open_card
type_first_horse_form
expect_text "Length of race for which Ability Speed is being computed?"
ten_refused="1${enter}1${enter}1${enter}1${enter}1${enter}1${enter}1${enter}1${enter}1${enter}1${enter}"
paste "$(keys_file "$ten_refused" x 30 "")"
expect_text "Don't use such a short race -- choose another..."
keys C-c
expect_text "Hit any key to return to system"
# (Between two pauses, the refused distance being typed, it breaks that answer: after its 1.)
text_shows "$distance_question *Break*" || text_shows "$distance_question 1*Break*" ||
    fail "Ctrl+C in a pause did not break the next answer at once"
text_shows "xx" && fail "keys typed ahead of the break were taken"
keys q
expect_exit 1
expect_terminal_restored

# A paste of 200,000 keys that ends in Enter; Ctrl+C behind it breaks this answer, not the next one.
start_qzm
open_card
type_first_horse_form
distance_answer 4
expect_text "Time after 4 furlongs (in seconds and fifths)?"
paste_then_ctrl_c "$(keys_file "" 4 2000 "$enter")"
expect_text "Hit any key to return to system"  # under the answer and "*Break*" after it, wrapped
text_shows "Time after 4 furlongs (in seconds and fifths)? 4444" || fail "the break is not at the pasted answer"
text_shows "Redo from start" && fail "the paste's Enter was taken before the break"
text_shows "Time at end of race" && fail "the paste's Enter was taken before the break"
keys q
expect_exit 1
expect_terminal_restored

# A paste of ten races, a minute of pauses; Ctrl+C in the first of them breaks the answer after it,
# whichever pause it lands in, and does not wait for the paste.
start_qzm
open_card
race="1${enter}4${enter}Secretariat${enter}n${enter}n${enter}4${enter}46.0${enter}70.1${enter}2${enter}1.5${enter}"
race="${race}n${enter}y${enter} n${enter}n${enter}n${enter}y${enter}"
: > "$work/races"
for number in 1 2 3 4 5 6 7 8 9 10; do printf '%s' "$race" >> "$work/races"; done
expect_text "Race number being handicapped?"
paste "$work/races"
expect_text "Ability Points for SECRETARIAT for that race ="
keys C-c
expect_text "Hit any key to return to system"
text_shows "(y/n)? *Break*" || fail "the break is not right after a question's prompt"
keys q
expect_exit 1
expect_terminal_restored
expect_stderr ""
