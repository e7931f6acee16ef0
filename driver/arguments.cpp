#include "driver/arguments.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace qzm {
namespace {

enum class Option { Help, Version, Answers, Record, Plain, Csv };

struct OptionEntry {
    Option option;
    std::string_view longName;  // without its "--"
    char shortName;             // '\0': none
    std::string_view valueName; // empty: the option takes no value
    bool alone;                 // taken only as the one argument
    std::string_view help;      // its line in the --help text
};

constexpr std::array optionTable{
    OptionEntry{Option::Help, "help", 'h', "", true, "show this help and exit"},
    OptionEntry{Option::Version, "version", '\0', "", true, "show the version and exit"},
    OptionEntry{Option::Answers, "answers", '\0', "FILE", false,
                "replay the answers in FILE, then go on at the keyboard"},
    OptionEntry{Option::Record, "record", '\0', "FILE", false, "write every answer to FILE as it is given"},
    OptionEntry{Option::Plain, "plain", '\0', "", false,
                "show the dialogue as lines of text, answers typed a line at a time"},
    OptionEntry{Option::Csv, "csv", '\0', "FILE", false, "add the results of every race to FILE, as CSV"},
};

void take(CommandLine& commandLine, Option option, std::string_view value)
{
    switch (option) {
    case Option::Help: commandLine.help = true; break;
    case Option::Version: commandLine.version = true; break;
    case Option::Answers: commandLine.answersPath = std::string(value); break;
    case Option::Record: commandLine.recordPath = std::string(value); break;
    case Option::Plain: commandLine.plain = true; break;
    case Option::Csv: commandLine.csvPath = std::string(value); break;
    }
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The option named in full, else the only one whose name starts with the given text.
struct LongMatch {
    const OptionEntry* entry = nullptr;
    bool ambiguous = false;
};

LongMatch findLong(std::string_view name)
{
    LongMatch match;
    for (const OptionEntry& entry : optionTable) {
        if (entry.longName == name) {
            return {&entry, false};
        }
        if (entry.longName.starts_with(name)) {
            match.ambiguous = match.entry != nullptr;
            match.entry = &entry;
        }
    }
    return match.ambiguous ? LongMatch{nullptr, true} : match;
}

const OptionEntry* findShort(char name)
{
    for (const OptionEntry& entry : optionTable) {
        if (entry.shortName != '\0' && entry.shortName == name) {
            return &entry;
        }
    }
    return nullptr;
}

// Reads the arguments one by one; the first misuse ends the reading, as getopt does.
class Reader {
public:
    explicit Reader(std::span<const std::string_view> arguments) : arguments_(arguments) {}

    ParsedCommandLine read()
    {
        bool operandsOnly = false;
        for (next_ = 0; next_ < arguments_.size() && result_.misuse.empty();) {
            const std::string_view argument = arguments_[next_++];
            if (operandsOnly || argument == "-" || !argument.starts_with('-')) {
                result_.misuse = "extra operand " + quoted(argument);
            } else if (argument == "--") {
                operandsOnly = true;
            } else if (argument.starts_with("--")) {
                readLong(argument);
            } else {
                readShorts(argument);
            }
        }
        if (result_.misuse.empty() && alone_ != nullptr && (arguments_.size() > 1 || optionsFound_ > 1)) {
            result_.misuse = "option '--" + std::string(alone_->longName) + "' is taken alone";
        }
        return result_;
    }

private:
    void readLong(std::string_view argument)
    {
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(2, equals == std::string_view::npos ? equals : equals - 2);
        const LongMatch match = findLong(name);
        if (match.entry == nullptr) {
            result_.misuse = (match.ambiguous ? "option " + quoted(argument) + " is ambiguous"
                                              : "unrecognized option " + quoted(argument));
            return;
        }
        const std::string fullName = "--" + std::string(match.entry->longName);
        if (match.entry->valueName.empty()) {
            if (equals != std::string_view::npos) {
                result_.misuse = "option " + quoted(fullName) + " doesn't allow an argument";
                return;
            }
            found(*match.entry, "");
        } else if (equals != std::string_view::npos) {
            found(*match.entry, argument.substr(equals + 1));
        } else if (next_ < arguments_.size()) {
            found(*match.entry, arguments_[next_++]);
        } else {
            result_.misuse = "option " + quoted(fullName) + " requires an argument";
        }
    }

    void readShorts(std::string_view argument)
    {
        for (std::size_t i = 1; i < argument.size(); ++i) {
            const OptionEntry* entry = findShort(argument[i]);
            if (entry == nullptr) {
                result_.misuse = "invalid option -- " + quoted(argument.substr(i, 1));
                return;
            }
            if (entry->valueName.empty()) {
                found(*entry, "");
            } else if (i + 1 < argument.size()) {  // "-fFILE"
                found(*entry, argument.substr(i + 1));
                return;
            } else if (next_ < arguments_.size()) {
                found(*entry, arguments_[next_++]);
                return;
            } else {
                result_.misuse = "option requires an argument -- " + quoted(argument.substr(i, 1));
                return;
            }
        }
    }

    void found(const OptionEntry& entry, std::string_view value)
    {
        ++optionsFound_;
        if (entry.alone && alone_ == nullptr) {
            alone_ = &entry;
        }
        take(result_.commandLine, entry.option, value);
    }

    std::span<const std::string_view> arguments_;
    std::size_t next_ = 0;
    int optionsFound_ = 0;
    const OptionEntry* alone_ = nullptr;
    ParsedCommandLine result_;
};

}  // namespace

ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments)
{
    return Reader(arguments).read();
}

std::string helpText()
{
    std::string text = "Usage: qzm [OPTION]...\n"
                       "Handicaps the horses of a race from their past performances: answer the questions\n"
                       "on the screen of a terminal of at least 80x23. See qzm(1).\n"
                       "What each question takes (yes is not y, a time's last digit is fifths):\n"
                       "\"Typing the answers\" in qzm(1) and in the README.\n"
                       "\n";
    for (const OptionEntry& entry : optionTable) {
        std::string names = entry.shortName != '\0' ? std::string{'-', entry.shortName} + ", " : "    ";
        names += "--" + std::string(entry.longName);
        if (!entry.valueName.empty()) {
            names += "=" + std::string(entry.valueName);
        }
        names.resize(std::max<std::size_t>(names.size() + 2, 24), ' ');
        text += "  " + names + std::string(entry.help) + "\n";
    }
    return text;
}

}  // namespace qzm
