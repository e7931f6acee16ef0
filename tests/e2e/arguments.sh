# The command line by the GNU conventions: --help (or -h) and --version alone answer on standard
# output with status 0; any other argument, or one of them with another, gets one line on standard
# error and status 2; an answer that cannot be written is status 1 with a line on standard error.
# No tmux needed.
set -u
qzm=$1
version=$2
fail() { echo "FAIL: $*"; exit 1; }

for help in --help -h; do
    out=$("$qzm" $help) || fail "$help ended with status $?"
    echo "$out" | grep -q "^Usage: qzm" || fail "$help does not give the usage: $out"
done
out=$("$qzm" --version) || fail "--version ended with status $?"
[ "$out" = "qzm $version" ] || fail "--version says: $out"

# Misuse: one line on standard error, nothing on standard output, status 2.
for arguments in "--race 5" "--version --bogus" "--help --version" "--help extra" "-x" "--version=2" "card"; do
    # shellcheck disable=SC2086  # the arguments are split into words on purpose
    err=$("$qzm" $arguments 2>&1 >/dev/null)
    status=$?
    [ "$status" = 2 ] || fail "qzm $arguments ended with status $status, not 2"
    [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] && [ -n "$err" ] || fail "qzm $arguments: not one line: $err"
    out=$("$qzm" $arguments 2>/dev/null)
    [ -z "$out" ] || fail "qzm $arguments wrote on standard output: $out"
done

# An answer that cannot be written: standard output closed, or a full device.
for option in --help --version; do
    err=$("$qzm" $option 2>&1 >&-)
    status=$?
    [ "$status" = 1 ] || fail "qzm $option >&- ended with status $status, not 1"
    echo "$err" | grep -q "^qzm: write error: " || fail "qzm $option >&- says: $err"
    if [ -w /dev/full ]; then
        err=$("$qzm" $option 2>&1 >/dev/full)
        status=$?
        [ "$status" = 1 ] || fail "qzm $option >/dev/full ended with status $status, not 1"
        [ "$err" = "qzm: write error: No space left on device" ] || fail "qzm $option >/dev/full says: $err"
    fi
done
exit 0
