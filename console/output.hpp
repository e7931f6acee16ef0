#pragma once
// The output channels (screen, printer, results file) and the printing rules they share: the fit
// rule, the integer form, the formatted fields, tabTo and the line end.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen.hpp"

namespace qzm {

// Where the printer's or a results file's bytes go.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
};

// Keeps every byte written to it, to be sent on as a whole.
class StringSink : public ByteSink {
public:
    void write(std::string_view bytes) override { bytes_ += bytes; }
    const std::string& bytes() const { return bytes_; }
    void clear() { bytes_.clear(); }

private:
    std::string bytes_;
};

enum class ChannelKind { Screen, Printer, ResultsFile };

struct OutputChannel {
    ChannelKind kind = ChannelKind::Screen;
    Screen* screen = nullptr;  // the screen channel's target
    ByteSink* sink = nullptr;  // the printer's and the results file's target
    int column = 1;            // printer and results file; on the screen the cursor is the column
};

inline constexpr int printerLineWidth = 80;

OutputChannel screenChannel(Screen& screen);
OutputChannel printerChannel(ByteSink& sink);
OutputChannel resultsFileChannel(ByteSink& sink);

// The integer form: a blank or minus sign, the digits, one blank.
std::string integerForm(std::int16_t value);

void printText(OutputChannel& channel, std::string_view text);
void printInteger(OutputChannel& channel, std::int16_t value);
void printUsing(OutputChannel& channel, std::string_view format, std::string_view text);
void printUsing(OutputChannel& channel, std::string_view format, std::int16_t value);
void tabTo(OutputChannel& channel, int column);
void newLine(OutputChannel& channel);

}  // namespace qzm
