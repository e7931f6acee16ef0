#pragma once
// The output channels (screen, printer, results file) and the printing rules they share: the fit
// rule, the integer form, the formatted fields, tabTo and the line end.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "console/screen_output.hpp"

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

// The printer's paper: 80 characters to the line, the line end right after the 80th.
struct PrinterOutput {
    ByteSink& sink;
    int column = 1;
};

// A results file: lines of any length.
struct ResultsFileOutput {
    ByteSink& sink;
    int column = 1;
};

// Where a channel prints; on the screen the cursor is the column.
using OutputChannel = std::variant<ScreenOutput, PrinterOutput, ResultsFileOutput>;

inline constexpr int printerLineWidth = 80;

OutputChannel screenChannel(ScreenOutput output);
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
