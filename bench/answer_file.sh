#!/bin/sh
# The peak memory of qzm replaying a 1 MiB and a 16 MiB answer file of whole races (--answers, none
# printed or saved), and one of 16 MiB of empty lines: the file is read as the replay goes, so the
# peaks are alike.
#   bench/answer_file.sh [BUILD-FOLDER]       (default: build, as made by cmake --preset default)
set -e
cd "$(dirname "$0")/.."
. bench/figure.sh
. bench/work_folder.sh
work_folder "${1:-build}"

# One race: one horse passed on by the form questions, one past race rated, high early speed, no
# other horse, no hard copy, no file; then yes to another race, and no after the last one.
race='1\n4\nSecretariat\nn\nn\n4\n46.0\n70.1\n2\n1.5\nn\ny\n[key]\nn\nn\nn\n'
printf "$race" > races
while [ "$(wc -c < races)" -lt 100000 ]; do printf 'y\n' >> races; printf "$race" >> races; done
peak() {
    /usr/bin/time -f "%M" -o took "$build/qzm" --answers "$1" < /dev/null > /dev/null 2>&1 && status=0 || status=$?
    [ "$status" = "$2" ] || { echo "qzm ended with status $status on $1" >&2; exit 1; }
    tail -n 1 took  # after the line that time adds for a status other than 0
}
for mebibytes in 1 16; do
    printf '[key]\nSaratoga\nAug. 1\n' > "races$mebibytes.answers"
    while [ "$(wc -c < "races$mebibytes.answers")" -lt $((mebibytes * 1048576)) ]; do
        cat races >> "races$mebibytes.answers"
        printf 'y\n' >> "races$mebibytes.answers"
    done
    printf "${race}n\n" >> "races$mebibytes.answers"
done
head -c $((16 * 1048576)) /dev/zero | tr '\0' '\n' > empty16.answers
peak1=$(peak races1.answers 0)
peak16=$(peak races16.answers 0)
empty16=$(peak empty16.answers 1)  # the first line is no key: the keyboard, which has ended, takes over
figure "peak memory, 1 MiB answer file" "$peak1 KiB" ""
figure "peak memory, 16 MiB answer file" "$peak16 KiB" "within 1.1x of 1 MiB: $peak1 KiB" \
    "$(within "$peak16" 1.1 "$peak1")"
figure "peak memory, 16 MiB of empty lines" "$empty16 KiB" "within 1.1x of 1 MiB: $peak1 KiB" \
    "$(within "$empty16" 1.1 "$peak1")"
