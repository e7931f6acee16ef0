# Ctrl+C and the keys typed ahead of it. At an answer it breaks at once, however many keys were typed
# ahead of it: they are dropped, a paste's Enter too. At a pause it is an ordinary key: the pause
# ends, the keys typed ahead are dropped all the same, and the next answer is typed as if nothing
# had been.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/typing.sh"

start_qzm
open_card
type_first_horse_form
expect_text "Length of race for which Ability Speed is being computed?"

# Ten race distances that are refused, each with its pause of 2 seconds; Ctrl+C in the first pause.
keys 1 Enter 1 Enter 1 Enter 1 Enter 1 Enter 1 Enter 1 Enter 1 Enter 1 Enter 1 Enter
expect_text "Don't use such a short race -- choose another..."
keys C-c
distance_answer 4
expect_text "Time after 4 furlongs (in seconds and fifths)?"
text_shows "*Break*" && fail "Ctrl+C in a pause broke the next answer"

# A paste of 200,000 keys that ends in Enter; Ctrl+C behind it breaks this answer, not the next one.
awk 'BEGIN { while (n++ < 2000) printf "%s", "4444444444444444444444444444444444444444444444444444444444444444444444444444444444444444444444444444"; printf "\r" }' > "$work/paste"
tmux_ load-buffer "$work/paste"
tmux_ paste-buffer -t "$pane"
keys C-c
expect_text "Hit any key to return to system"  # under the answer and "*Break*" after it, wrapped
text_shows "Time after 4 furlongs (in seconds and fifths)? 4444" || fail "the break is not at the pasted answer"
text_shows "Redo from start" && fail "the paste's Enter was taken before the break"
text_shows "Time at end of race" && fail "the paste's Enter was taken before the break"
keys q
expect_exit 1
expect_terminal_restored
expect_stderr ""
