# Every resize redraws: a window smaller than 80x23, down to 1x1, shows the request to enlarge it
# cut to its width; at 80x23 or larger the screen is back whole, at the top left, as far down as the
# window goes.
. "$(dirname "$0")/lib.sh"

start_qzm
expect_screen "$here/screens/title.screen"

resize() { tmux_ resize-window -t "$pane" -x "$1" -y "$2"; }
request="Enlarge to 80x23; keys are ignored"
for size in 79x25 80x22 40x10 6x1 1x1; do
    columns=${size%x*} rows=${size#*x}
    resize "$columns" "$rows"
    expect_row 1 "{d/d}$(printf '%s' "$request" | cut -c "1-$columns")"
    cursor_hidden || fail "the cursor shows at $size"
done

for rows in 25 23 24; do
    resize 80 "$rows"
    expect_screen "$here/screens/title.screen"
done

resize 100 30
{ cat "$here/screens/title.screen"; printf '\n\n\n\n\n'; } > "$work/larger.screen"
expect_screen "$work/larger.screen"

# Still answering keys after all that.
keys x
resize 80 25
expect_screen "$here/screens/frame.screen"
