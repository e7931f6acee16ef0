# The helpers of the end-to-end cases: qzm in a tmux pane of its own (a private tmux server), its
# screen read back with colours, keys typed, and the terminal checked after qzm has ended.
# A case is a shell script that sources this file; it is started as
#   sh CASE.sh QZM TERM-VALUE        (TERM-VALUE "unset" runs qzm without TERM)
# Every wait polls the pane until the expected state shows, up to a deadline: no fixed sleeps.
set -u

qzm=$1
term_value=${2:-unset}
here=$(cd "$(dirname "$0")" && pwd)
deadline_polls=200        # 200 polls, 50 ms apart: 10 seconds
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/qzm-e2e.XXXXXX")
runs=0
run="$work/run0"
pane="qzm"
tmux_() { tmux -u -S "$run/tmux" -f /dev/null "$@"; }
# Ends the run's tmux server and waits until the pane's shell is done with the run's folder.
end_run() {
    [ -e "$run/tmux" ] || return 0
    tmux_ kill-server >/dev/null 2>&1
    wait_until test -e "$run/gone"
}
cleanup() { end_run; rm -rf "$work"; }
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAIL: $*"
    echo "--- the pane:"
    screen_now
    [ -s "$run/stderr" ] && { echo "--- qzm's standard error:"; cat "$run/stderr"; }
    exit 1
}

# What a case may set before start_qzm: the locale qzm runs in, more of its environment
# ("NO_COLOR=1"), a command it runs under ("setsid"), and where its standard output goes ("> out").
locale=C.UTF-8
more_environment=
wrapper=
output=

# The rows of the pane that start_qzm opens unless told (in_each_window sets it).
window_rows=25

# Starts qzm in a pane of COLUMNS x ROWS (80 x window_rows by default), its standard input from the shell
# command INPUT when given ("cat file |"), with the ARGUMENTS given (words without blanks), in a
# folder of its own, $run, on a tmux server of its own. Waits until qzm runs.
start_qzm() {
    columns=${1:-80} rows=${2:-$window_rows} input=${3:-} arguments=${4:-}
    end_run
    runs=$((runs + 1))
    run="$work/run$runs"
    mkdir "$run"
    case $term_value in
        unset) environment="env -u TERM" ;;
        *) environment="env TERM=$term_value" ;;
    esac
    environment="$wrapper $environment LC_ALL=$locale $more_environment"
    # The pane's shell outlives a hang-up to say how qzm ended, then waits on the terminal (which
    # it leaves as qzm left it) until the pane goes. Without job control it shares qzm's process
    # group, and so the SIGINT of a Ctrl+C: it goes on (a handler, not an ignored signal, which qzm
    # would inherit).
    cat > "$run/pane.sh" <<PANE
cd "$run"
trap : HUP INT
ulimit -c 0
stty -a > before
echo "the shell before qzm"
$input sh -c 'echo \$\$ > pid.new && mv pid.new pid && exec $environment "$qzm" $arguments' $output 2> stderr
echo \$? > status.new && mv status.new status
stty -a > after
cat > /dev/null
: > gone
PANE
    # Every byte qzm writes is kept in $run/output: the pane's output is piped before tmux reads any.
    tmux_ new-session -d -s "$pane" -x "$columns" -y "$rows" "sh $run/pane.sh" \; \
        pipe-pane -O -t "$pane" "cat > '$run/output'; : > '$run/output.done'" || fail "tmux did not start"
    wait_until test -s "$run/pid" || fail "qzm did not start"
    qzm_pid=$(cat "$run/pid")
}

wait_until() {
    polls=0
    until "$@" 2>/dev/null; do
        polls=$((polls + 1))
        [ "$polls" -ge "$deadline_polls" ] && return 1
        sleep 0.05
    done
}

# The pane as text with colour marks (markup.awk).
screen_now() { tmux_ capture-pane -p -e -t "$pane" | LC_ALL=C awk -f "$here/markup.awk"; }
# The pane as plain text.
text_now() { tmux_ capture-pane -p -t "$pane"; }
pane_flag() { tmux_ display-message -p -t "$pane" "#{$1}"; }

# A screen file holds the 25 rows of qzm's screen: a pane of fewer rows shows the first of them.
screen_is() { [ "$(screen_now)" = "$(head -n "$(pane_flag pane_height)" "$1")" ]; }
row_is() { [ "$(screen_now | sed -n "$1p")" = "$2" ]; }
text_row_is() { [ "$(text_now | sed -n "$1p")" = "$2" ]; }
cursor_is() { [ "$(pane_flag cursor_flag) $(pane_flag cursor_x) $(pane_flag cursor_y)" = "1 $(($1 - 1)) $(($2 - 1))" ]; }
cursor_hidden() { [ "$(pane_flag cursor_flag)" = 0 ]; }

# Waits for the whole screen of FILE (rows of markup, as screens/*.screen).
expect_screen() {
    wait_until screen_is "$1" || {
        echo "FAIL: the screen is not $(basename "$1"); the difference, expected first:"
        head -n "$(pane_flag pane_height)" "$1" > "$work/expected.screen"
        screen_now | diff "$work/expected.screen" - ; exit 1; }
}
expect_row() { wait_until row_is "$1" "$2" || fail "row $1 is not: $2"; }
expect_text_row() { wait_until text_row_is "$1" "$2" || fail "row $1 is not: $2"; }
# Column and row counted from 1, as qzm counts them.
expect_cursor_at() { wait_until cursor_is "$1" "$2" || fail "the cursor is not shown at column $1, row $2"; }

keys() { tmux_ send-keys -t "$pane" "$@"; }
typed() { tmux_ send-keys -t "$pane" -l "$1"; }

# Waits until the pane shows TEXT somewhere.
text_shows() { text_now | grep -qF -- "$1"; }
expect_text() { wait_until text_shows "$1" || fail "the screen does not show: $1"; }
# Types ANSWER and Enter once QUESTION shows; the screen then is added to $run/screens.
answer() { expect_text "$1"; { screen_now; echo "--"; } >> "$run/screens"; typed "$2"; keys Enter; }

# Waits until qzm has ended with STATUS.
expect_exit() {
    wait_until test -s "$run/status" || fail "qzm did not end"
    [ "$(cat "$run/status")" = "$1" ] || fail "qzm ended with status $(cat "$run/status"), not $1"
}

# After qzm: the terminal settings as before it, the user's own screen back with its cursor, and
# autowrap on again.
expect_terminal_restored() {
    wait_until test -s "$run/after" || fail "the pane did not go on after qzm"
    diff "$run/before" "$run/after" >/dev/null || { echo "FAIL: stty -a differs after qzm:"; diff "$run/before" "$run/after"; exit 1; }
    [ "$(pane_flag alternate_on)" = 0 ] || fail "the alternate screen is still on"
    [ "$(pane_flag cursor_flag)" = 1 ] || fail "the cursor is still hidden"
    [ "$(pane_flag wrap_flag)" = 1 ] || fail "autowrap is still off"
    text_now | grep -q "^the shell before qzm$" || fail "the user's screen is not back"
}

expect_stderr() {
    [ "$(cat "$run/stderr")" = "$1" ] || { echo "FAIL: standard error is not \"$1\" but:"; cat "$run/stderr"; exit 1; }
}

# Runs the shell function CARD (a card typed from start_qzm to its end) in panes of 80x25, 80x24 and
# 80x23. In the smaller ones, each screen that an answer was typed at shows the rows of the 80x25 run
# that the pane has, and no byte of qzm's output addresses a row beyond the pane (the bytes are read
# by $QZM_ROWS_WITHIN, tests/e2e/rows_within.cpp).
in_each_window() {
    for window_rows in 25 24 23; do
        "$1"
        end_run
        wait_until test -e "$run/output.done" || fail "the output of qzm was not all kept"
        [ -e "$run/screens" ] || : > "$run/screens"
        "$QZM_ROWS_WITHIN" "$window_rows" "$run/output" || fail "qzm wrote beyond the pane of 80x$window_rows"
        cp "$run/screens" "$work/screens.$window_rows"
        LC_ALL=C awk -v rows="$window_rows" '/^--$/ { shown = 0; print; next } ++shown <= rows' \
            "$work/screens.25" > "$work/screens.cut"
        diff "$work/screens.cut" "$work/screens.$window_rows" ||
            fail "the screens of the pane of 80x$window_rows are not those of 80x25 (above: expected first)"
    done
    window_rows=25
}
