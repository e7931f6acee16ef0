# The title screen and the frame with their characters and colours; qzm's modes while it runs.
. "$(dirname "$0")/lib.sh"

start_qzm
expect_screen "$here/screens/title.screen"
cursor_hidden || fail "the cursor shows at the title screen"
[ "$(pane_flag alternate_on) $(pane_flag wrap_flag)" = "1 0" ] || fail "not on the alternate screen with autowrap off"
settings=$(stty -a < "$(pane_flag pane_tty)")
for raw in -icanon -echo -ixon -icrnl isig noflsh "intr = ^C" "quit = <undef>" "susp = <undef>"; do
    echo "$settings" | grep -qw -- "$raw" || fail "the terminal is not raw: no $raw in $settings"
done

keys x
expect_screen "$here/screens/frame.screen"
expect_cursor_at 59 5
