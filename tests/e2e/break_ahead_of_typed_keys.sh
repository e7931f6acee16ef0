# Ctrl+C breaks at once, however many keys were typed ahead of it: ten race distances that are
# refused, each with its pause of 2 seconds, wait before it; the break does not wait for them.
. "$(dirname "$0")/lib.sh"

expect_text() { wait_until sh -c "tmux -u -S '$run/tmux' capture-pane -p -t '$pane' | grep -qF -- \"\$1\"" _ "$1" ||
                fail "the screen does not show: $1"; }
answer() { expect_text "$1"; typed "$2"; keys Enter; }

start_qzm
expect_text "Press any key when you are ready to continue..."
keys x
answer "Track where today's race is being run?" "Saratoga"
answer "Today's date?" "Aug. 1"
answer "Race number being handicapped?" 5
answer "Length of the race being Handicapped?" 4
answer "Name of Horse?" "Sea Biscuit"
answer "raced within the past 28 days (y/n)?" y
answer "surface for today's race (1) dirt or (2) turf?" 1
answer "last race (1) dirt or (2) turf?" 1
answer "win its last race (y/n)?" y
answer "Was the win by more than 3 lengths (y/n)?" y
answer "call (y/n)?" n
expect_text "Form Points for SEA BISCUIT =  4"
keys x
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
