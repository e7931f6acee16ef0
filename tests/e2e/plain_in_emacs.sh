# The plain dialogue in an Emacs shell buffer (comint, driven by emacs --batch): TERM=dumb and a
# pseudo-terminal with its echo off, the buffer showing what is typed itself. The typical race typed
# there shows each answer once, and gives the results file and the hard copy of the full screen.
#   sh plain_in_emacs.sh QZM
set -u
qzm=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
command -v emacs >/dev/null 2>&1 || { echo "emacs is not installed"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/qzm-emacs.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -e "$work/run/buffer" ] && { echo "--- the buffer:"; cat "$work/run/buffer"; }; exit 1; }
. "$here/typing.sh"
printf '#!/bin/sh\ncat >> printed\n' > "$work/bin/lp"  # in the folder of the run
export LC_ALL=C.UTF-8
mkdir "$work/run"

# Each answer typed once its question shows below the last answer, as comint sends a line: the
# buffer keeps the line typed, and the process is sent it with a line end.
quoted() { printf '%s' "$1" | sed 's/[\\"]/\\&/g'; }
answer() { printf '(ans "%s" "%s")\n' "$(quoted "$1")" "$(quoted "$2")"; }
distance_answer() { answer "Length of race for which Ability Speed" "$1"; }
expect_text() { :; }
key_after() { answer "$1" x; }
{
    cat <<'EL'
(require 'comint)
;; The program is taken off the command line, which Emacs would otherwise visit as a file after this
;; one (and ask first of a file as large as a sanitized build).
(defvar qzm-buffer (make-comint-in-buffer "qzm" nil (pop command-line-args-left)))
(defvar qzm-from 1)
(defun qzm-fail (what)
  (with-current-buffer qzm-buffer (write-region nil nil "buffer"))
  (princ (format "FAIL: %s\n" what))
  (kill-emacs 1))
(defun ans (question answer)
  (with-current-buffer qzm-buffer
    (let ((deadline (+ (float-time) 10)) found)
      (while (and (not found) (< (float-time) deadline))
        (accept-process-output (get-buffer-process qzm-buffer) 0.05)
        (save-excursion (goto-char qzm-from) (setq found (search-forward question nil t))))
      (unless found (qzm-fail (format "no \"%s\"" question)))
      (goto-char (point-max))
      (insert answer)
      (comint-send-input)
      (setq qzm-from (point-max)))))
EL
    open_card
    type_typical_race
    answer "Do you want to handicap another race on today's card (y/n)?" n
    cat <<'EL'
(let ((process (get-buffer-process qzm-buffer)) (deadline (+ (float-time) 10)))
  (while (and (process-live-p process) (< (float-time) deadline))
    (accept-process-output process 0.05))
  (with-current-buffer qzm-buffer (write-region nil nil "buffer"))
  (unless (and (not (process-live-p process)) (= (process-exit-status process) 0))
    (qzm-fail "qzm did not end well")))
EL
} > "$work/card.el"
(cd "$work/run" && emacs --batch -Q -l "$work/card.el" "$qzm" > emacs.out 2>&1) ||
    { cat "$work/run/emacs.out"; fail "the card typed in Emacs did not end well"; }
cmp "$here/typical_race.qzm" "$work/run/race5.qzm" || fail "the results file is not the expected report"
cmp "$here/typical_race.qzm" "$work/run/printed" || fail "the hard copy is not the expected report"
for typed in "Saratoga" "Sea Biscuit" "Ruffian" "46.0" "70.1" "45.4" "63.2" "race5"; do
    times=$(grep -o -F -- "$typed" "$work/run/buffer" | wc -l)
    [ "$times" = 1 ] || fail "\"$typed\" shows $times times in the buffer"
done
grep -q "$(printf '\033')" "$work/run/buffer" && fail "an escape byte in the buffer"
echo "plain dialogue in an Emacs shell buffer: each answer once, the same files"
