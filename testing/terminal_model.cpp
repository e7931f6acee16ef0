#include "testing/terminal_model.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

#include "screen/cp437.hpp"

namespace qzm::test {

namespace {

// The number of bytes of a UTF-8 character from its first byte; 0 for a byte that cannot start one.
std::size_t utf8Length(unsigned char first)
{
    if (first < 0x80) return 1;
    if (first >= 0xC2 && first <= 0xDF) return 2;
    if (first >= 0xE0 && first <= 0xEF) return 3;
    if (first >= 0xF0 && first <= 0xF4) return 4;
    return 0;
}

std::optional<char32_t> decodeUtf8(std::string_view bytes)
{
    const auto first = static_cast<unsigned char>(bytes[0]);
    char32_t code = bytes.size() == 1 ? first : first & (0x7F >> bytes.size());
    for (std::size_t at = 1; at < bytes.size(); ++at) {
        const auto next = static_cast<unsigned char>(bytes[at]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    static constexpr std::array<char32_t, 5> smallest = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[bytes.size()] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return code;
}

// The parameters of a control sequence; an empty one is nothing. Nothing at all for a malformed list.
std::optional<std::vector<std::optional<int>>> parametersOf(std::string_view text)
{
    std::vector<std::optional<int>> parameters;
    while (true) {
        const std::size_t end = std::min(text.find(';'), text.size());
        const std::string_view one = text.substr(0, end);
        if (one.empty()) {
            parameters.emplace_back();
        } else {
            int value = 0;
            const auto [rest, error] = std::from_chars(one.data(), one.data() + one.size(), value);
            if (error != std::errc{} || rest != one.data() + one.size() || value > 9999) return std::nullopt;
            parameters.emplace_back(value);
        }
        if (end == text.size()) return parameters;
        text.remove_prefix(end + 1);
    }
}

int parameterOr(const std::vector<std::optional<int>>& parameters, std::size_t at, int fallback)
{
    return at < parameters.size() && parameters[at] ? *parameters[at] : fallback;
}

// A count of 0 or none counts as 1, for moves and ECH.
int countOf(const std::vector<std::optional<int>>& parameters)
{
    return std::max(parameterOr(parameters, 0, 1), 1);
}

// The PC colour of an ANSI colour: blue and red, cyan and brown are swapped.
int pcColour(int ansi)
{
    static constexpr std::array<int, 8> pcOfAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
    return pcOfAnsi[static_cast<std::size_t>(ansi)];
}

}  // namespace

TerminalModel::TerminalModel(bool lineFeedKeepsColumn, int rows)
    : lineFeedKeepsColumn_(lineFeedKeepsColumn), rows_(std::clamp(rows, 1, screenRows)), regionBottom_(rows_)
{
}

void TerminalModel::fail(std::string what)
{
    if (!fault_) fault_ = std::move(what);
}

bool TerminalModel::needCursor(std::string_view what)
{
    if (!cursor_) fail(std::string(what) + " where the cursor is not known");
    return cursor_.has_value();
}

bool TerminalModel::needPen(std::string_view what)
{
    if (!pen_) fail(std::string(what) + " before any colour was set");
    return pen_.has_value();
}

void TerminalModel::feed(std::string_view bytes)
{
    for (const char byte : bytes) {
        if (fault_) return;
        const auto value = static_cast<unsigned char>(byte);
        switch (state_) {
        case State::Escape:
            state_ = State::Ground;
            if (byte == '[') {
                state_ = State::ControlSequence;
                sequence_.clear();
            } else {
                escape(byte);
            }
            continue;
        case State::ControlSequence:
            if (value >= 0x40 && value <= 0x7E) {
                state_ = State::Ground;
                controlSequence(sequence_, byte);
            } else if (value >= 0x20 && value <= 0x3F && sequence_.size() < 16) {
                sequence_ += byte;
            } else {
                fail("a control sequence broken by byte " + std::to_string(value));
            }
            continue;
        case State::Ground:
            break;
        }
        if (!utf8_.empty() || value >= 0x80) {
            if (utf8_.empty() && utf8Length(value) == 0) {
                fail("byte " + std::to_string(value) + " that starts no UTF-8 character");
                continue;
            }
            if (!utf8_.empty() && (value & 0xC0) != 0x80) {
                fail("a UTF-8 character broken by byte " + std::to_string(value));
                continue;
            }
            utf8_ += byte;
            if (utf8_.size() == utf8Length(static_cast<unsigned char>(utf8_[0]))) {
                const std::optional<char32_t> character = decodeUtf8(utf8_);
                utf8_.clear();
                if (!character) {
                    fail("a malformed UTF-8 character");
                } else {
                    text(*character);
                }
            }
            continue;
        }
        switch (byte) {
        case '\x1b': state_ = State::Escape; break;
        case '\b':
            if (needCursor("a backspace")) cursor_->column = std::max(cursor_->column - 1, 1);
            break;
        case '\r':
            if (needCursor("a carriage return")) cursor_->column = 1;
            break;
        case '\n': lineFeed(); break;
        default:
            if (value < 0x20 || value == 0x7F) {
                fail("control byte " + std::to_string(value));
            } else {
                text(value);
            }
        }
    }
}

void TerminalModel::text(char32_t character)
{
    if (!needCursor("text") || !needPen("text")) return;
    cells_[index(cursor_->row, cursor_->column)] = ModelCell{character, *pen_};
    if (cursor_->column == screenColumns) {
        cursor_.reset();
    } else {
        ++cursor_->column;
    }
}

void TerminalModel::lineFeed()
{
    if (!needCursor("a line feed")) return;
    if (cursor_->row == regionBottom_) {
        if (!needPen("a scroll")) return;
        for (int row = regionTop_; row < regionBottom_; ++row) {
            std::copy_n(&cells_[index(row + 1, 1)], screenColumns, &cells_[index(row, 1)]);
        }
        erase(regionBottom_, 1, screenColumns);
    } else if (cursor_->row < rows_) {
        ++cursor_->row;
    }
    if (cursor_->column != 1 && !lineFeedKeepsColumn_) {
        cursor_.reset();  // a CR may come with it or not
    }
}

void TerminalModel::erase(int row, int fromColumn, int toColumn)
{
    for (int column = fromColumn; column <= toColumn; ++column) {
        cells_[index(row, column)] = ModelCell{U' ', Pen{pen_->foreground, pen_->background, false}};
    }
}

void TerminalModel::escape(char final)
{
    switch (final) {
    case '7': saved_ = Saved{cursor_, pen_}; break;
    case '8':
        if (!saved_) {
            fail("a cursor restored that was never saved");
        } else {
            cursor_ = saved_->cursor;
            pen_ = saved_->pen;
        }
        break;
    case 'D': {
        if (!needCursor("an index")) return;
        const int column = cursor_->column;
        cursor_->column = 1;
        lineFeed();
        cursor_ = Cursor{cursor_->row, column};
        break;
    }
    default: fail(std::string("escape sequence ESC ") + final);
    }
}

void TerminalModel::controlSequence(std::string_view parameterText, char final)
{
    const std::string name = "CSI " + std::string(parameterText) + final;
    if (parameterText == "?25" && (final == 'h' || final == 'l')) {
        cursorShown_ = final == 'h';
        return;
    }
    if ((parameterText == "2 " || parameterText == "4 ") && final == 'q') {
        cursorStyle_ = parameterText[0] - '0';
        return;
    }
    const std::optional<std::vector<std::optional<int>>> parameters = parametersOf(parameterText);
    if (!parameters) {
        fail("malformed " + name);
        return;
    }
    const std::vector<std::optional<int>>& p = *parameters;
    switch (final) {
    case 'm': selectGraphicRendition(parameterText); return;
    case 'H':
        if (parameterOr(p, 0, 1) > rows_) {
            fail(name + " beyond the last row");
            return;
        }
        cursor_ = Cursor{std::clamp(parameterOr(p, 0, 1), 1, rows_),
                         std::clamp(parameterOr(p, 1, 1), 1, screenColumns)};
        return;
    case 'r': {
        const int top = std::max(parameterOr(p, 0, 1), 1);
        const int bottom = parameterOr(p, 1, rows_);
        if (bottom > rows_) {
            fail("a scroll region beyond the last row: " + name);
            return;
        }
        if (top >= bottom) {
            fail("a scroll region of less than two rows: " + name);
            return;
        }
        regionTop_ = top;
        regionBottom_ = bottom;
        cursor_.reset();
        return;
    }
    case 'J':
        if (parameterOr(p, 0, 0) == 2) {
            if (!needPen(name)) return;
            for (int row = 1; row <= rows_; ++row) erase(row, 1, screenColumns);
            return;
        }
        break;
    default: break;
    }
    if (!needCursor(name)) return;
    Cursor& cursor = *cursor_;
    switch (final) {
    case 'A': cursor.row = std::max(cursor.row - countOf(p), cursor.row >= regionTop_ ? regionTop_ : 1); return;
    case 'B':
        if (cursor.row + countOf(p) > rows_) {
            fail(name + " beyond the last row");
            return;
        }
        cursor.row = std::min(cursor.row + countOf(p), cursor.row <= regionBottom_ ? regionBottom_ : rows_);
        return;
    case 'C': cursor.column = std::min(cursor.column + countOf(p), screenColumns); return;
    case 'D': cursor.column = std::max(cursor.column - countOf(p), 1); return;
    default: break;
    }
    if (!needPen(name)) return;
    switch (final) {
    case 'X': erase(cursor.row, cursor.column, std::min(cursor.column + countOf(p) - 1, screenColumns)); return;
    case 'K':
        switch (parameterOr(p, 0, 0)) {
        case 0: erase(cursor.row, cursor.column, screenColumns); return;
        case 1: erase(cursor.row, 1, cursor.column); return;
        case 2: erase(cursor.row, 1, screenColumns); return;
        default: break;
        }
        break;
    case 'J':
        switch (parameterOr(p, 0, 0)) {
        case 0:
            erase(cursor.row, cursor.column, screenColumns);
            for (int row = cursor.row + 1; row <= rows_; ++row) erase(row, 1, screenColumns);
            return;
        case 1:
            for (int row = 1; row < cursor.row; ++row) erase(row, 1, screenColumns);
            erase(cursor.row, 1, cursor.column);
            return;
        default: break;
        }
        break;
    default: break;
    }
    fail("unknown " + name);
}

void TerminalModel::selectGraphicRendition(std::string_view parameterText)
{
    const std::optional<std::vector<std::optional<int>>> parameters = parametersOf(parameterText);
    for (const std::optional<int>& parameter : *parameters) {
        const int code = parameter.value_or(0);
        if (code == 0) {
            pen_ = terminalsOwnPen;
            continue;
        }
        if (!needPen("SGR " + std::to_string(code) + " without SGR 0 first")) return;
        if (code == 5 || code == 25) {
            pen_->blink = code == 5;
        } else if (code >= 30 && code <= 37) {
            pen_->foreground = static_cast<std::uint8_t>(pcColour(code - 30));
        } else if (code >= 90 && code <= 97) {
            pen_->foreground = static_cast<std::uint8_t>(pcColour(code - 90) + 8);
        } else if (code >= 40 && code <= 47) {
            pen_->background = static_cast<std::uint8_t>(pcColour(code - 40));
        } else {
            fail("SGR " + std::to_string(code));
            return;
        }
    }
}

std::string TerminalModel::differencesFrom(const Screen& screen) const
{
    std::string differences;
    if (state_ != State::Ground || !utf8_.empty()) {
        differences += "a sequence or a character not ended\n";
    }
    static const std::array<char32_t, 256> unicodeOf = [] {
        std::array<char32_t, 256> characters{};
        for (std::size_t byte = 0; byte < characters.size(); ++byte) {
            characters[byte] = cp437ToUnicode(static_cast<std::uint8_t>(byte));
        }
        return characters;
    }();
    int cellsListed = 0;
    for (int row = 1; row <= rows_; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            const Cell& want = screen.at(row, column);
            const ModelCell& shownCell = at(row, column);
            const Pen& shown = shownCell.pen;
            const char32_t character = unicodeOf[want.character];
            const bool blank = character == U' ';
            if (shownCell.character == character && shown.background == want.background &&
                (blank || (shown.foreground == want.foreground && shown.blink == want.blink))) {
                continue;
            }
            if (++cellsListed <= 5) {
                differences += "cell " + std::to_string(row) + "," + std::to_string(column) + ": shows U+" +
                               std::to_string(static_cast<unsigned long>(shownCell.character)) + " in " +
                               std::to_string(shown.foreground) + " on " + std::to_string(shown.background) +
                               (shown.blink ? " blinking" : "") + ", wanted " + std::to_string(want.character) +
                               " in " + std::to_string(want.foreground) + " on " + std::to_string(want.background) +
                               (want.blink ? " blinking" : "") + "\n";
            }
        }
    }
    if (cellsListed > 5) {
        differences += "and " + std::to_string(cellsListed - 5) + " cells more\n";
    }
    const bool cursorWanted = screen.cursorVisible && screen.cursorRow <= rows_;
    if (cursorShown_ != cursorWanted) {
        differences += cursorShown_ ? "the cursor is shown\n" : "the cursor is hidden\n";
    } else if (cursorWanted) {
        const int column = std::min(screen.cursorColumn, screenColumns);
        if (!cursor_) {
            differences += "the cursor is nowhere\n";
        } else if (cursor_->row != screen.cursorRow || cursor_->column != column) {
            differences += "the cursor is at " + std::to_string(cursor_->row) + "," + std::to_string(cursor_->column) +
                           ", wanted " + std::to_string(screen.cursorRow) + "," + std::to_string(column) + "\n";
        }
        if (cursorStyle_ != (screen.cursorShape == CursorShape::Underline ? 4 : 2)) {
            differences += "the cursor has style " + std::to_string(cursorStyle_) + "\n";
        }
    }
    return differences;
}

}  // namespace qzm::test
