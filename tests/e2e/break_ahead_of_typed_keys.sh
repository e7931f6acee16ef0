# Ctrl+C and the keys typed ahead of it. At an answer it breaks at once, however many keys were typed
# ahead of it: they are dropped, a paste's Enter too. At a pause it is an ordinary key: the pause
# ends, the keys typed ahead are dropped all the same, and the next answer is typed as if nothing
# had been. Keys typed ahead of a pause, a paste of more than qzm holds too, do not shorten it.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/typing.sh"

paste() { tmux_ load-buffer "$1" && tmux_ paste-buffer -t "$pane"; }
# COUNT times a hundred of CHARACTER, after START and before END.
keys_file() {
    awk -v start="$1" -v character="$2" -v count="$3" -v end="$4" 'BEGIN {
        printf "%s", start
        while (n++ < 100 * count) printf "%s", character
        printf "%s", end }' > "$work/paste"
    echo "$work/paste"
}
start_qzm
open_card
type_first_horse_form
expect_text "Length of race for which Ability Speed is being computed?"

# A distance that is refused and 3,000 keys behind it, more than qzm holds: the pause is not cut
# short by them, and Ctrl+C in it ends it.
paste "$(keys_file "1$(printf '\r')" x 30 "")"
expect_text "Don't use such a short race -- choose another..."
keys C-c
expect_text_row 13 "$distance_question"

# Ten race distances that are refused, each with its pause of 2 seconds; Ctrl+C in the first pause.
keys 1 Enter 1 Enter 1 Enter 1 Enter 1 Enter 1 Enter 1 Enter 1 Enter 1 Enter 1 Enter
expect_text "Don't use such a short race -- choose another..."
keys C-c
distance_answer 4
expect_text "Time after 4 furlongs (in seconds and fifths)?"
text_shows "*Break*" && fail "Ctrl+C in a pause broke the next answer"

# A paste of 200,000 keys that ends in Enter; Ctrl+C behind it breaks this answer, not the next one.
paste "$(keys_file "" 4 2000 "$(printf '\r')")"
keys C-c
expect_text "Hit any key to return to system"  # under the answer and "*Break*" after it, wrapped
text_shows "Time after 4 furlongs (in seconds and fifths)? 4444" || fail "the break is not at the pasted answer"
text_shows "Redo from start" && fail "the paste's Enter was taken before the break"
text_shows "Time at end of race" && fail "the paste's Enter was taken before the break"
keys q
expect_exit 1
expect_terminal_restored
expect_stderr ""
