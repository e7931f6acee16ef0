# Answers prepared in a file and piped to qzm: read as typed keys (a line end of CR LF is one
# Enter), no terminal mode touched on the pipe, the screen drawn on the terminal. The run goes to
# the closing screen, writes the results file and leaves the closing line on the user's screen.
. "$(dirname "$0")/lib.sh"

# The title key, track, date, race 1 at 6 furlongs, one horse passed on by the form questions, one
# past race rated, high early speed, no other horse, no hard copy, the results file "card", no
# other race.
printf ' Saratoga\r\nAug. 1\r\n1\r\n4\r\nSecretariat\r\nn\r\nn\r\n4\r\n46.0\r\n70.1\r\n2\r\n1.5\r\nn\r\ny\r\n n\r\nn\r\ny\r\ncard\r\nn\r\n' > "$work/answers"
start_qzm 80 25 "cat $work/answers |"
expect_exit 0
expect_terminal_restored
expect_stderr ""
expect_text_row 5 "         Thanks for using the Quellorandex Zantiverso Mobrilk (Q.Z.M.)"
grep -q "SECRETARIAT           19   0     6       0       U" "$run/card.qzm" || fail "the results file does not hold the horse"
