# Ctrl+C breaks at once, however many keys were typed ahead of it: ten race distances that are
# refused, each with its pause of 2 seconds, wait before it; the break does not wait for them.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/typing.sh"

start_qzm
open_card
type_first_horse_form
expect_text "Length of race for which Ability Speed is being computed?"

# The paste: 20 seconds of pauses.
keys 1 Enter 1 Enter 1 Enter 1 Enter 1 Enter 1 Enter 1 Enter 1 Enter 1 Enter 1 Enter
expect_text "Don't use such a short race -- choose another..."
keys C-c
expect_text "*Break*"
expect_text "Hit any key to return to system"
keys q
expect_exit 1
expect_terminal_restored
expect_stderr ""
