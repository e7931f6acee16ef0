# Turns `tmux capture-pane -p -e` into text with colour marks, so that a screen reads as text:
# {F/B} stands before a character whose colours differ from the mark before it on its row, F and B
# being PC palette numbers (F + 16 when blinking) or d for the terminal's default colour. A blank
# shows only its background: it gets a mark {*/B} only where the background changes, and blanks on
# black at the end of a row are dropped.
# Run with LC_ALL=C: bytes, so that the marks never split a UTF-8 character.
function pcColour(ansi) { return substr("04261537", ansi + 1, 1) + 0 }
function applySgr(parameters,    count, codes, i, code) {
    count = split(parameters, codes, ";")
    if (count == 0) { count = 1; codes[1] = 0 }
    for (i = 1; i <= count; i++) {
        code = codes[i] + 0
        if (code == 0) { fg = "d"; bg = "d"; blink = 0 }
        else if (code == 5) blink = 1
        else if (code == 25) blink = 0
        else if (code >= 30 && code <= 37) fg = pcColour(code - 30)
        else if (code == 39) fg = "d"
        else if (code >= 40 && code <= 47) bg = pcColour(code - 40)
        else if (code == 49) bg = "d"
        else if (code >= 90 && code <= 97) fg = pcColour(code - 90) + 8
        else if (code >= 100 && code <= 107) bg = pcColour(code - 100) + 8
        else if (code == 38 || code == 48) {  # 256 colours or RGB: not ours
            if (code == 38) fg = "x"; else bg = "x"
            i += (codes[i + 1] == 5) ? 2 : 4
        }
    }
}
BEGIN { fg = "d"; bg = "d"; blink = 0 }
{
    line = $0; out = ""; markFg = ""; markBg = ""
    while (length(line) > 0) {
        if (substr(line, 1, 2) == "\033[") {
            end = index(line, "m")
            applySgr(substr(line, 3, end - 3))
            line = substr(line, end + 1)
            continue
        }
        c = substr(line, 1, 1); line = substr(line, 2)
        if (c == " ") {
            if (markBg != bg "") { out = out "{*/" bg "}"; markBg = bg ""; markFg = "*" }
        } else {
            shownFg = (blink && fg != "d") ? fg + 16 : fg
            if (markFg != shownFg "" || markBg != bg "") { out = out "{" shownFg "/" bg "}"; markFg = shownFg ""; markBg = bg "" }
        }
        out = out c
    }
    # Blanks at the end of a row on black or the default background show nothing: where tmux kept
    # them (it keeps those before a change of colour that a blank cannot show), they go.
    sub(/( |\{\*\/[0d]\})+$/, "", out)
    print out
}
