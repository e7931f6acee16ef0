// The output channels and the printing rules they share.
#include "console/output.hpp"

#include <algorithm>
#include <string>
#include <type_traits>

namespace qzm {

namespace {

// The column of the next character: the screen's cursor, or the channel's own count.
int currentColumn(const OutputChannel& channel)
{
    if (const auto* screen = std::get_if<ScreenOutput>(&channel)) {
        return screen->screen.cursorColumn;
    }
    if (const auto* paper = std::get_if<PrinterOutput>(&channel)) {
        return paper->column;
    }
    return std::get<ResultsFileOutput>(channel).column;
}

bool hasWidth(const OutputChannel& channel)
{
    return !std::holds_alternative<ResultsFileOutput>(channel);
}

// The screen and the printer both hold 80 characters to the line.
constexpr int lineWidth = screenColumns;
static_assert(lineWidth == printerLineWidth);

// One character, without the fit rule: the deferred wrap on the screen, the line end right after
// the 80th character on the printer.
void putCharacter(OutputChannel& channel, char character)
{
    if (auto* screen = std::get_if<ScreenOutput>(&channel)) {
        writeCharacter(*screen, static_cast<std::uint8_t>(character));
    } else if (auto* paper = std::get_if<PrinterOutput>(&channel)) {
        paper->sink.write(std::string_view(&character, 1));
        if (++paper->column > printerLineWidth) {
            newLine(channel);
        }
    } else {
        auto& file = std::get<ResultsFileOutput>(channel);
        file.sink.write(std::string_view(&character, 1));
        ++file.column;
    }
}

void putCharacters(OutputChannel& channel, std::string_view text)
{
    if (auto* screen = std::get_if<ScreenOutput>(&channel)) {
        writeText(*screen, text);
        return;
    }
    for (char character : text) {
        putCharacter(channel, character);
    }
}

// An item that does not fit into the rest of a started line begins a new one.
void applyFitRule(OutputChannel& channel, std::size_t itemLength)
{
    const int used = currentColumn(channel) - 1;
    if (hasWidth(channel) && used != 0 && itemLength > static_cast<std::size_t>(lineWidth - used)) {
        newLine(channel);
    }
}

struct Field {
    enum class Kind { None, Text, Digits } kind = Kind::None;
    std::size_t start = 0;
    std::size_t width = 0;
};

// The first field of a format: a backslash, blanks and a backslash, or a run of "#".
Field findField(std::string_view format)
{
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '#') {
            std::size_t end = i;
            while (end < format.size() && format[end] == '#') {
                ++end;
            }
            return Field{Field::Kind::Digits, i, end - i};
        }
        if (format[i] == '\\') {
            std::size_t end = i + 1;
            while (end < format.size() && format[end] == ' ') {
                ++end;
            }
            if (end < format.size() && format[end] == '\\') {
                return Field{Field::Kind::Text, i, end + 1 - i};
            }
        }
    }
    return Field{};
}

// The literals around the field, and the value in it; a format without a field of the kind is
// written as it stands.
void printThroughField(OutputChannel& channel, std::string_view format, Field::Kind kind,
                       const std::string& filled, const Field& field)
{
    if (field.kind != kind) {
        putCharacters(channel, format);
        return;
    }
    putCharacters(channel, format.substr(0, field.start));
    putCharacters(channel, filled);
    putCharacters(channel, format.substr(field.start + field.width));
}

}  // namespace

OutputChannel screenChannel(ScreenOutput output)
{
    return OutputChannel{output};
}

OutputChannel printerChannel(ByteSink& sink)
{
    return OutputChannel{PrinterOutput{sink}};
}

OutputChannel resultsFileChannel(ByteSink& sink)
{
    return OutputChannel{ResultsFileOutput{sink}};
}

std::string integerForm(std::int16_t value)
{
    const int wide = value;
    std::string form = wide < 0 ? "-" : " ";
    form += std::to_string(wide < 0 ? -wide : wide);
    form += ' ';
    return form;
}

void printText(OutputChannel& channel, std::string_view text)
{
    if (text.empty()) {
        return;
    }
    applyFitRule(channel, text.size());
    putCharacters(channel, text);
}

void printInteger(OutputChannel& channel, std::int16_t value)
{
    printText(channel, integerForm(value));
}

void printUsing(OutputChannel& channel, std::string_view format, std::string_view text)
{
    const Field field = findField(format);
    std::string filled(text.substr(0, field.width));
    filled.resize(field.width, ' ');
    printThroughField(channel, format, Field::Kind::Text, filled, field);
}

void printUsing(OutputChannel& channel, std::string_view format, std::int16_t value)
{
    const Field field = findField(format);
    std::string digits = std::to_string(value);
    if (digits.size() > field.width) {
        digits = "%" + digits;  // the value in full, marked as too wide for its field
    } else {
        digits.insert(0, field.width - digits.size(), ' ');
    }
    printThroughField(channel, format, Field::Kind::Digits, digits, field);
}

void tabTo(OutputChannel& channel, int column)
{
    if (hasWidth(channel)) {
        column = std::clamp(column, 1, lineWidth);  // a column past the width is never reached
    }
    if (currentColumn(channel) > column) {
        newLine(channel);
    }
    if (const int blanks = column - currentColumn(channel); blanks > 0) {
        // The blanks taken from a line of them made once, a line's worth at a time (a tab in a results
        // file, which has no width, can go further).
        static const std::string line(lineWidth, ' ');
        for (auto left = static_cast<std::size_t>(blanks); left > 0;) {
            const std::size_t run = std::min(left, line.size());
            putCharacters(channel, std::string_view(line).substr(0, run));
            left -= run;
        }
    }
}

void newLine(OutputChannel& channel)
{
    std::visit(
        [](auto& output) {
            if constexpr (std::is_same_v<std::decay_t<decltype(output)>, ScreenOutput>) {
                lineEnd(output);
            } else {
                output.sink.write("\r\n");
                output.column = 1;
            }
        },
        channel);
}

}  // namespace qzm
