#include "pp/read_card.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pp/field_values.hpp"
#include "pp/layout.hpp"
#include "pp/line_reader.hpp"

namespace qzm::pp {

namespace {

// A field's text in a message: printable ASCII as it is, any other byte as \xNN, a long one cut.
std::string shown(std::string_view text)
{
    constexpr std::size_t longest = 24;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < longest; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7f) {
            out += static_cast<char>(byte);
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    out += text.size() > longest ? "...\"" : "\"";
    return out;
}

// The value whose code, as the model writes it, is `code`; `Other` for a code of none of them.
template <class Value>
Value ofCode(std::string_view code, std::string_view (*codeOf)(Value))
{
    for (int i = 0; i < static_cast<int>(Value::Other); ++i) {
        if (codeOf(static_cast<Value>(i)) == code) {
            return static_cast<Value>(i);
        }
    }
    return Value::Other;
}

// The fields of one line, read by the layout's kinds; the first refusal is kept and every later
// read gives nothing.
class LineFields {
public:
    LineFields(const std::vector<FieldText>& fields, int line, std::optional<ReadError>& error)
        : fields_(fields), line_(line), error_(error)
    {
    }

    std::string text(const LayoutField& f, int index = 1) const { return at(f.number(index)).value(); }
    bool empty(const LayoutField& f, int index = 1) const { return blank(at(f.number(index)).text); }

    std::optional<int> integer(const LayoutField& f, int index = 1)
    {
        return parsed<std::int32_t>(f, index, readInteger, "a whole number");
    }

    std::optional<std::int32_t> hundredths(const LayoutField& f, int index = 1)
    {
        return parsed<std::int32_t>(f, index, readHundredths, "a number of at most two decimals");
    }

    std::optional<Time> time(const LayoutField& f, int index = 1)
    {
        const std::optional<std::int32_t> value = hundredths(f, index);
        return value ? std::optional<Time>(Time{*value}) : std::nullopt;
    }

    std::optional<Lengths> lengths(const LayoutField& f, int index = 1)
    {
        const std::optional<std::int32_t> value = hundredths(f, index);
        return value ? std::optional<Lengths>(Lengths{*value}) : std::nullopt;
    }

    std::optional<Date> date(const LayoutField& f, int index = 1)
    {
        return parsed<Date>(f, index, readDate, "a date (YYYYMMDD)");
    }

    std::optional<Distance> distance(const LayoutField& f, int index = 1)
    {
        const std::optional<int> yards = integer(f, index);
        if (!yards) {
            return std::nullopt;
        }
        return Distance{*yards < 0 ? -*yards : *yards, *yards < 0};
    }

    std::optional<Surface> surface(const LayoutField& f, int index = 1) const
    {
        return empty(f, index) ? std::nullopt : std::optional<Surface>(ofCode(code(f, index), surfaceCode));
    }

    std::optional<RaceType> raceType(const LayoutField& f, int index = 1) const
    {
        return empty(f, index) ? std::nullopt : std::optional<RaceType>(ofCode(code(f, index), raceTypeCodeOf));
    }

    bool allWeather(const LayoutField& f, int index = 1) const { return code(f, index) == "A"; }

    // A field the model cannot go without: its absence refuses the line.
    void require(const LayoutField& f)
    {
        if (empty(f)) {
            refuse(f.first, "it is empty");
        }
    }

    Record record(const LayoutField& starts)
    {
        auto part = [&](RecordField which) {
            return integer(LayoutField{recordFieldNumber(starts, which), 1, FieldKind::Integer, {}});
        };
        return {part(RecordField::Starts), part(RecordField::Wins), part(RecordField::Places),
                part(RecordField::Shows), part(RecordField::Earnings)};
    }

    AtCall call(const LayoutField& position, const LayoutField& beaten, const LayoutField& leadMargin, int index)
    {
        AtCall c;
        // Looked at in place, without a copy: a line holds fifty calls.
        const std::string_view where = code(position, index);
        if (!where.empty()) {
            if (std::all_of(where.begin(), where.end(), [](char d) { return d >= '0' && d <= '9'; })) {
                c.position = integer(position, index);
            } else {
                c.positionCode = trimmedText(position, index);
            }
        }
        c.beaten = lengths(beaten, index);
        c.leadMargin = lengths(leadMargin, index);
        return c;
    }

private:
    static bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

    const FieldText& at(int number) const { return fields_[static_cast<std::size_t>(number - 1)]; }

    // A field's value by `read`: nothing where the field is blank, and where `read` finds no value in
    // it the line is refused as not being `what`.
    template <typename Value>
    std::optional<Value> parsed(const LayoutField& f, int index, std::optional<Value> (*read)(std::string_view),
                                std::string_view what)
    {
        const int number = f.number(index);
        const std::string_view raw = at(number).text;
        if (blank(raw)) {
            return std::nullopt;
        }
        std::optional<Value> value = read(raw);
        if (!value) {
            refuse(number, shown(raw) + " is not " + std::string(what));
        }
        return value;
    }

    static std::string_view trimmed(std::string_view text)
    {
        const std::size_t first = text.find_first_not_of(' ');
        return first == std::string_view::npos ? std::string_view{}
                                               : text.substr(first, text.find_last_not_of(' ') + 1 - first);
    }

    // A field's text without the blanks around it, its quotes left doubled: a text with a quote is
    // unlike every code either way.
    std::string_view code(const LayoutField& f, int index) const { return trimmed(at(f.number(index)).text); }

    std::string trimmedText(const LayoutField& f, int index) const { return std::string(trimmed(text(f, index))); }

    void refuse(int number, std::string problem)
    {
        if (!error_) {
            error_ = ReadError{line_, number, std::move(problem)};
        }
    }

    const std::vector<FieldText>& fields_;
    int line_;
    std::optional<ReadError>& error_;
};

Workout readWorkout(LineFields& line, int index)
{
    using namespace field;
    Workout w;
    w.number = index;
    w.date = line.date(workoutDate, index).value_or(Date{});
    w.track = line.text(workoutTrack, index);
    w.distance = line.distance(workoutDistance, index);
    if (const std::optional<Time> time = line.time(workoutTime, index)) {
        w.fastestOfDay = time->hundredths < 0;
        w.time = Time{w.fastestOfDay ? -time->hundredths : time->hundredths};
    }
    return w;
}

// Into `p`, a new paceline in its place in the horse's list: not made aside and moved there.
void readPaceline(LineFields& line, int index, Paceline& p)
{
    using namespace field;
    p.number = index;
    p.date = line.date(pacelineDate, index).value_or(Date{});
    p.daysSincePrevious = line.integer(pacelineDaysSincePrevious, index);
    p.track = line.text(pacelineTrack, index);
    p.raceNumber = line.integer(pacelineRaceNumber, index);
    p.trackCondition = line.text(pacelineTrackCondition, index);
    p.distance = line.distance(pacelineDistance, index);
    p.surface = line.surface(pacelineSurface, index);
    p.entrants = line.integer(pacelineEntrants, index);
    p.raceClass = line.text(pacelineRaceClass, index);
    p.claimingPrice = line.integer(pacelineClaimingPrice, index);
    p.purse = line.integer(pacelinePurse, index);
    p.start = line.call(startPosition, startBeaten, startLeadMargin, index);
    p.at(Call::First) = line.call(firstCallPosition, firstCallBeaten, firstCallLeadMargin, index);
    p.at(Call::Second) = line.call(secondCallPosition, secondCallBeaten, secondCallLeadMargin, index);
    p.at(Call::Stretch) = line.call(stretchPosition, stretchBeaten, stretchLeadMargin, index);
    p.at(Call::Finish) = line.call(finishPosition, finishBeaten, finishLeadMargin, index);
    p.fraction2f = line.time(fraction2f, index);
    p.fraction4f = line.time(fraction4f, index);
    p.fraction6f = line.time(fraction6f, index);
    p.fractionMile = line.time(fractionMile, index);
    p.finalTime = line.time(finalTime, index);
    p.raceTypeCode = line.text(pacelineRaceType, index);
    p.raceType = line.raceType(pacelineRaceType, index);
    p.lowestClaimingPrice = line.integer(pacelineLowestClaimingPrice, index);
    p.highestClaimingPrice = line.integer(pacelineHighestClaimingPrice, index);
    p.allWeather = line.allWeather(pacelineAllWeather, index);
}

// The race of a line, and its entry; nothing where the line is refused.
struct LineRead {
    Race race;
    Entry entry;
};

std::optional<ReadError> readLine(const std::vector<FieldText>& fields, int number, LineRead& read)
{
    using namespace field;
    std::optional<ReadError> error;
    LineFields line(fields, number, error);
    for (const LayoutField* f : {&track, &date, &raceNumber, &distance, &horseName}) {
        line.require(*f);
    }

    Race& race = read.race;
    race.line = number;
    race.track = line.text(track);
    race.date = line.date(date).value_or(Date{});
    race.raceNumber = line.integer(raceNumber).value_or(0);
    race.distance = line.distance(distance).value_or(Distance{});
    race.surface = line.surface(surface);
    race.allWeather = line.allWeather(allWeather);
    race.raceTypeCode = line.text(raceType);
    race.raceType = line.raceType(raceType);
    race.raceClass = line.text(raceClass);
    race.purse = line.integer(purse);
    race.claimingPrice = line.integer(claimingPrice);

    Entry& entry = read.entry;
    entry.line = number;
    entry.programNumber = line.text(programNumber);
    entry.name = line.text(horseName);
    entry.postPosition = line.integer(postPosition);
    entry.entryCode = line.text(field::entry);
    entry.scratched = entry.entryCode == "S";
    entry.claimingPrice = line.integer(horseClaimingPrice);
    entry.daysSinceLastRace = line.integer(daysSinceLastRace);
    entry.atDistance = line.record(distanceStarts);
    entry.atTrack = line.record(trackStarts);
    entry.turf = line.record(turfStarts);
    entry.wet = line.record(wetStarts);
    entry.lifetime = line.record(lifetimeStarts);
    // Room for every paceline a line can hold, taken once: a paceline is large, and a list grown one
    // at a time would move each of them several times.
    entry.pacelines.reserve(pacelinesPerLine);
    for (int i = 1; i <= workoutsPerLine; ++i) {
        if (!line.empty(workoutDate, i)) {
            entry.workouts.push_back(readWorkout(line, i));
        }
    }
    for (int i = 1; i <= pacelinesPerLine; ++i) {
        if (!line.empty(pacelineDate, i)) {
            readPaceline(line, i, entry.pacelines.emplace_back());
        }
    }
    return error;
}

bool sameRace(const Race& a, const Race& b)
{
    return a.raceNumber == b.raceNumber && a.date == b.date && a.track == b.track;
}

}  // namespace

std::string ReadError::text() const
{
    if (line == 0) {
        return problem;
    }
    std::string where = "line " + std::to_string(line);
    if (field != 0) {
        where += ", field " + std::to_string(field);
        const std::string name = fieldName(field);
        if (!name.empty()) {
            where += " (" + name + ")";
        }
    }
    return where + ": " + problem;
}

std::optional<ReadError> readCard(std::string_view text, Card& card)
{
    card = {};
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(nul), '\n'));
        return ReadError{line, 0, "a NUL byte: this is not a text file"};
    }
    // A file saved by a spreadsheet or an editor may begin with a UTF-8 byte order mark: no part of its
    // first field.
    if (constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF"; text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    Card read;
    std::vector<FieldText> fields;
    fields.reserve(layoutFieldCount + 1);
    LineCursor lines(text);
    std::string_view line;
    while (lines.next(line)) {
        if (line.empty()) {
            continue;
        }
        const int number = lines.lineNumber();
        SplitLine split;
        if (std::optional<SplitProblem> problem = splitLine(line, fields, layoutFieldCount, split)) {
            return ReadError{number, problem->field, std::move(problem->problem)};
        }
        if (split.moreThanMax) {
            return ReadError{number, layoutFieldCount + 1,
                             "the line has more fields than the layout's " + std::to_string(layoutFieldCount)};
        }
        if (fields.size() < static_cast<std::size_t>(layoutFieldCount)) {
            return ReadError{number, static_cast<int>(fields.size()) + 1,
                             "the line ends after field " + std::to_string(fields.size()) + " of the layout's " +
                                 std::to_string(layoutFieldCount)};
        }
        LineRead entryLine;
        if (std::optional<ReadError> error = readLine(fields, number, entryLine)) {
            return error;
        }
        const auto race = std::find_if(read.races.begin(), read.races.end(),
                                       [&](const Race& r) { return sameRace(r, entryLine.race); });
        if (race == read.races.end()) {
            read.races.push_back(std::move(entryLine.race));
            read.races.back().entries.push_back(std::move(entryLine.entry));
        } else {
            race->entries.push_back(std::move(entryLine.entry));
        }
    }
    if (read.races.empty()) {
        return ReadError{0, 0, "the file holds no line of the layout"};
    }
    card = std::move(read);
    return std::nullopt;
}

std::optional<ReadError> readCardFile(const std::string& path, Card& card)
{
    card = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return ReadError{0, 0, std::string("cannot be opened: ") + std::strerror(errno)};
    }
    // Read straight into the text, not through a buffer of its own: room for the whole of a plain
    // file and a byte more (so that one read sees its end), grown where the file is longer than that
    // or not a plain file.
    std::string text;
    struct stat status {};
    const bool plain = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    text.resize(plain ? static_cast<std::size_t>(status.st_size) + 1 : std::size_t{1} << 16);
    std::size_t have = 0;
    for (;;) {
        if (have == text.size()) {
            text.resize(2 * text.size());
        }
        const ssize_t got = ::read(fd, text.data() + have, text.size() - have);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int readError = errno;
            ::close(fd);
            return ReadError{0, 0, std::string("cannot be read: ") + std::strerror(readError)};
        }
        if (got == 0) {
            break;
        }
        have += static_cast<std::size_t>(got);
    }
    ::close(fd);
    text.resize(have);
    return readCard(text, card);
}

}  // namespace qzm::pp
