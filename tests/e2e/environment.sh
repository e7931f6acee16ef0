# qzm follows the user's environment: the locale's character set for what it draws and reads,
# NO_COLOR, TERM=dumb given the plain dialogue, and a standard output that is not a terminal.
. "$(dirname "$0")/lib.sh"

prompt="Track where today's race is being run?"

# The C locale: ASCII only. The frame's double lines become "+", "=" and "|", the shades "#"; a
# typed letter outside ASCII is no character of it and is dropped.
locale=C
start_qzm
expect_text_row 1 "                    +===================================+"
expect_text_row 3 "                    |  QUELLORANDEX ZANTIVERSO MOBRILK  |"
keys x
expect_text_row 2 "|#####################  Quellorandex Zantiverso Mobrilk  ######################|"
typed "Café1"
expect_text_row 5 "                   $prompt Caf1"
locale=C.UTF-8

# NO_COLOR: the same screen, no colour set, the blinking kept.
more_environment="NO_COLOR=1"
start_qzm
expect_text_row 3 "                    ║  QUELLORANDEX ZANTIVERSO MOBRILK  ║"
screen_now | grep -q '{[0-9]' && fail "colours with NO_COLOR set: $(screen_now | grep '{[0-9]' | head -1)"
tmux_ capture-pane -p -e -t "$pane" | grep -q "$(printf '\033\\[5m')" || fail "nothing blinks with NO_COLOR set"
more_environment="NO_COLOR="
start_qzm
expect_screen "$here/screens/title.screen"
more_environment=

# TERM=dumb cannot place a cursor: the dialogue comes as lines (plain_dialogue.sh tries it whole),
# and a Ctrl+C at an answer breaks it; the terminal is left as it was.
term_value=dumb
start_qzm
expect_text "                 Press any key when you are ready to continue..."
keys Enter
expect_text "$prompt"
typed "Sara"
keys C-c
expect_text "Hit any key to return to system"
keys Enter
expect_exit 1
expect_terminal_restored
text_now | grep -q "$(printf '\342\225')" && fail "a box character was written: $(text_now)"
term_value=xterm-256color

# Standard output to a file: the screen is drawn on the controlling terminal.
output="> out"
start_qzm
expect_screen "$here/screens/title.screen"
keys x
expect_screen "$here/screens/frame.screen"
[ ! -s "$run/out" ] || fail "the screen went to standard output"
# No controlling terminal either: refused at once.
wrapper=setsid
start_qzm
expect_exit 2
expect_stderr "qzm: standard output is not a terminal, and there is no terminal to draw on"
expect_terminal_restored
