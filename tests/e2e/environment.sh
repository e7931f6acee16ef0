# qzm follows the user's environment: the locale's character set for what it draws and reads,
# NO_COLOR, TERM=dumb refused, and a standard output that is not a terminal.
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

# TERM=dumb cannot place a cursor: refused before anything is written, the terminal untouched.
term_value=dumb
start_qzm
expect_exit 2
expect_stderr "qzm: TERM=dumb cannot place the cursor; qzm needs a terminal that can, such as TERM=xterm"
expect_terminal_restored
[ "$(text_now | grep -c .)" = 1 ] || fail "something was written on the terminal: $(text_now)"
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
