#include "driver/arguments.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <optional>
#include <set>
#include <utility>

namespace qzm {
namespace {

enum class Option { Help, Version, Answers, Record, Plain, Csv, Pp, Race, PpRaces, Ask };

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
    OptionEntry{Option::Pp, "pp", '\0', "FILE", false,
                "rate the races of the past-performance file FILE: its data answers"},
    OptionEntry{Option::Race, "race", '\0', "N", false, "of the file, rate race N only"},
    OptionEntry{Option::PpRaces, "pp-races", '\0', "N", false,
                "rate the N most recent past races that can be (1 to 10; 3)"},
    OptionEntry{Option::Ask, "ask", '\0', "NAMES", false,
                "ask these questions (a list with commas) at the keyboard"},
};

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// A number of decimal digits only, within [low, high].
std::optional<int> numberWithin(std::string_view text, int low, int high)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text[0] == '-' || text[0] == '+' || error != std::errc{} || end != text.data() + text.size() ||
        value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

bool sameInAnyCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// The questions of a list of names with commas; the misuse names the first unknown one.
std::string readAsked(std::string_view names, std::vector<QuestionId>& asked)
{
    while (true) {
        const std::size_t comma = names.find(',');
        const std::string_view name = names.substr(0, comma);
        if (sameInAnyCase(name, judgementsName)) {
            asked.insert(asked.end(), std::begin(judgements), std::end(judgements));
        } else {
            bool known = false;
            for (int i = 0; i < questionIdCount && !known; ++i) {
                const auto id = static_cast<QuestionId>(i);
                if (askableOfUser(id) && sameInAnyCase(name, questionName(id))) {
                    asked.push_back(id);
                    known = true;
                }
            }
            if (!known) {
                return "option '--ask' takes the names of questions, not " + quoted(name);
            }
        }
        if (comma == std::string_view::npos) {
            return "";
        }
        names.remove_prefix(comma + 1);
    }
}

// Takes the option; the misuse when its value is refused, else empty.
std::string take(CommandLine& commandLine, Option option, std::string_view value)
{
    switch (option) {
    case Option::Help: commandLine.help = true; break;
    case Option::Version: commandLine.version = true; break;
    case Option::Answers: commandLine.answersPath = std::string(value); break;
    case Option::Record: commandLine.recordPath = std::string(value); break;
    case Option::Plain: commandLine.plain = true; break;
    case Option::Csv: commandLine.csvPath = std::string(value); break;
    case Option::Pp: commandLine.ppPath = std::string(value); break;
    case Option::Race:
        commandLine.race = numberWithin(value, 1, 99);
        if (!commandLine.race) {
            return "option '--race' takes a race number from 1 to 99, not " + quoted(value);
        }
        break;
    case Option::PpRaces:
        if (const std::optional<int> count = numberWithin(value, 1, 10)) {
            commandLine.ppRaces = *count;
        } else {
            return "option '--pp-races' takes a number from 1 to 10, not " + quoted(value);
        }
        break;
    case Option::Ask: return readAsked(value, commandLine.askUser);
    }
    return "";
}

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
        if (result_.misuse.empty()) {
            result_.misuse = pastPerformanceMisuse(result_.commandLine);
        }
        return result_;
    }

private:
    // The options of a past-performance file go with --pp, and its data answers in the place of a
    // file of answers.
    std::string pastPerformanceMisuse(const CommandLine& commandLine) const
    {
        if (commandLine.ppPath) {
            return commandLine.answersPath ? "options '--pp' and '--answers' are not taken together" : "";
        }
        for (const std::string_view name : {"race", "pp-races", "ask"}) {
            if (given_.contains(std::string(name))) {
                return "option '--" + std::string(name) + "' is taken only with '--pp'";
            }
        }
        return "";
    }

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
        given_.insert(std::string(entry.longName));
        if (std::string misuse = take(result_.commandLine, entry.option, value); !misuse.empty()) {
            result_.misuse = std::move(misuse);
        }
    }

    std::span<const std::string_view> arguments_;
    std::size_t next_ = 0;
    int optionsFound_ = 0;
    const OptionEntry* alone_ = nullptr;
    std::set<std::string> given_;  // the long names of the options given
    ParsedCommandLine result_;
};

}  // namespace

ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments)
{
    return Reader(arguments).read();
}

bool askableOfUser(QuestionId id)
{
    return id >= QuestionId::RecentRace && id <= QuestionId::WithinFiveLengths;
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
