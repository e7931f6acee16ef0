// The output channels and the printing rules they share.
#include "console/output.hpp"

#include <algorithm>
#include <string>

namespace qzm {

namespace {

// The column of the next character: the screen's cursor, or the channel's own count.
int currentColumn(const OutputChannel& channel)
{
    return channel.kind == ChannelKind::Screen ? channel.screen->cursorColumn : channel.column;
}

bool hasWidth(const OutputChannel& channel)
{
    return channel.kind != ChannelKind::ResultsFile;
}

// The screen and the printer both hold 80 characters to the line.
constexpr int lineWidth = screenColumns;
static_assert(lineWidth == printerLineWidth);

// One character, without the fit rule: the deferred wrap on the screen, the line end right after
// the 80th character on the printer.
void putCharacter(OutputChannel& channel, char character)
{
    if (channel.kind == ChannelKind::Screen) {
        writeCharacter(*channel.screen, static_cast<std::uint8_t>(character));
        return;
    }
    channel.sink->write(std::string_view(&character, 1));
    ++channel.column;
    if (channel.kind == ChannelKind::Printer && channel.column > printerLineWidth) {
        newLine(channel);
    }
}

void putCharacters(OutputChannel& channel, std::string_view text)
{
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

OutputChannel screenChannel(Screen& screen)
{
    return OutputChannel{ChannelKind::Screen, &screen, nullptr, 1};
}

OutputChannel printerChannel(ByteSink& sink)
{
    return OutputChannel{ChannelKind::Printer, nullptr, &sink, 1};
}

OutputChannel resultsFileChannel(ByteSink& sink)
{
    return OutputChannel{ChannelKind::ResultsFile, nullptr, &sink, 1};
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
    while (currentColumn(channel) < column) {
        putCharacter(channel, ' ');
    }
}

void newLine(OutputChannel& channel)
{
    if (channel.kind == ChannelKind::Screen) {
        lineEnd(*channel.screen);
        return;
    }
    channel.sink->write("\r\n");
    channel.column = 1;
}

}  // namespace qzm
