/*
 * Checks a printed or saved race report strictly by position: the bytes are split into lines, the
 * table is found by its line of hyphens, and each row is cut into fixed-width fields. Reading goes
 * on after most faults and collects them as texts, so one run can tell several things that are
 * wrong; only a report without a table is given up early. The comparison starts from those texts
 * and adds values out of range and values unlike the race, so an empty list means that layout,
 * ranges and contents all agree.
 */
#include "tests/sessions/race_report_reading.hpp"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>

#include "testing/files.hpp"

namespace qzm::sessions {

namespace {

const std::string margin(11, ' ');  // text from column 12
const std::string banner = margin + "************  Quellorandex Zantiverso Mobrilk  ***********";
// The third line, the hyphens, is also what the reader searches for to find the table, so its
// place in this array matters.
const std::string headerLines[] = {
    margin + "                           Ability   Early   Form    Form",
    margin + "Odds  Horse                 Points   Speed  Points  Rating",
    margin + std::string(58, '-'),
};
// 17 blanks, 20 for the name, 4 + 4 for the ability points, 6 for early speed, 8 for form points,
// 6 blanks and 2 for the rating.
constexpr std::size_t rowLength = 67;

// An integer right-aligned in its positions: blanks, an optional minus sign, at least one digit.
std::optional<int> rightAligned(std::string_view field)
{
    const std::size_t start = field.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    std::string_view number = field.substr(start);
    const bool negative = number.front() == '-';
    if (negative) number.remove_prefix(1);
    // Blanks after the digits are refused here too, since a blank is no digit: " 7" gives 7, but
    // "7 " and a lone "-" give nothing.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    return (negative ? -1 : 1) * std::stoi(std::string(number));
}

// Any stray character between the fields makes the whole line no row, so a shifted column is
// noticed rather than read as another number.
std::optional<ReportRow> readRow(const std::string& line)
{
    if (line.size() != rowLength || line.substr(0, 17) != std::string(17, ' ')) return std::nullopt;
    // The first `lead` positions must be blank and the number must end the field. With width 4 and
    // lead 2, "  19" gives 19, while " 119" is refused.
    const auto field = [&](std::size_t from, std::size_t width, std::size_t lead) -> std::optional<int> {
        if (line.substr(from, lead) != std::string(lead, ' ')) return std::nullopt;
        return rightAligned(std::string_view(line).substr(from + lead, width - lead));
    };
    const std::optional<int> best = field(37, 4, 2);
    const std::optional<int> second = field(41, 4, 2);
    const std::optional<int> earlySpeed = field(45, 6, 5);
    const std::optional<int> formPoints = field(51, 8, 7);
    if (!best || !second || !earlySpeed || !formPoints || line.substr(59, 6) != std::string(6, ' ')) {
        return std::nullopt;
    }
    return ReportRow{line.substr(17, 20), *best, *second, *earlySpeed, *formPoints, line.substr(65, 2)};
}

// "Race No.: " and the integer form: a blank or minus sign, the digits, one blank.
std::optional<int> readRaceNumber(const std::string& line)
{
    // After the label at least three characters must follow: " 5 " loses its last blank, then its
    // sign position, and gives 5; "-3 " keeps the minus sign and gives -3.
    const std::string label = margin + "Race No.: ";
    if (line.rfind(label, 0) != 0 || line.size() < label.size() + 3 || line.back() != ' ') return std::nullopt;
    const std::string_view number = std::string_view(line).substr(label.size(), line.size() - label.size() - 1);
    if (number.front() != ' ' && number.front() != '-') return std::nullopt;
    const std::optional<int> value = rightAligned(number.front() == ' ' ? number.substr(1) : number);
    // rightAligned skips leading blanks, so a second blank before the digits has to be refused
    // here.
    return value && (number.size() == 1 || number[1] != ' ') ? value : std::nullopt;
}

// The rest of the line after the label, which may be empty; nothing when the line does not start
// with the label.
std::optional<std::string> after(const std::string& line, const std::string& label)
{
    if (line.rfind(label, 0) != 0) return std::nullopt;
    return line.substr(label.size());
}

}  // namespace

ReportRead readRaceReport(std::string_view bytes, ReportMedium medium)
{
    ReportRead report;
    std::vector<std::string>& problems = report.problems;
    const std::vector<std::string> lines = test::crlfLines(bytes, problems);
    // Searching for the hyphens, rather than counting lines, finds the table however many lines
    // the heading takes.
    const auto hyphens = std::find(lines.begin(), lines.end(), headerLines[2]);
    // A whole results file with one row has 15 + 1 lines. This minimum also makes the fixed
    // indexes up to 7 below valid.
    if (lines.size() < 16 || hyphens == lines.end() || hyphens - lines.begin() < 2) {
        problems.push_back("no table in the report");
        return report;
    }
    const std::size_t table = static_cast<std::size_t>(hyphens - lines.begin()) - 2;
    if (!lines[0].empty() || !lines[1].empty() || lines[2] != banner || !lines[3].empty()) {
        problems.push_back("the heading is not two empty lines, the banner and an empty line");
    }
    if (lines[table] != headerLines[0] || lines[table + 1] != headerLines[1] || !lines[table - 1].empty() ||
        lines[table + 3].size() != 0) {
        problems.push_back("the table header is not as it should be");
    }
    // Skips the two header lines, the hyphens and the empty line. The rows then run to the next
    // empty line, and a bad one is noted without ending the loop.
    std::size_t at = table + 4;
    for (; at < lines.size() && !lines[at].empty(); ++at) {
        if (std::optional<ReportRow> row = readRow(lines[at])) {
            report.rows.push_back(*row);
        } else {
            problems.push_back("not a row: " + lines[at]);
        }
    }
    const std::string& closing = lines.back();
    // Only the two ends of the closing banner are compared, 14 characters each after the margin;
    // the minimum length keeps them from overlapping.
    const bool closingBanner = closing.rfind(margin + std::string(12, '*') + "  ", 0) == 0 &&
                               closing.size() >= 11 + 28 &&
                               closing.substr(closing.size() - 14) == "  " + std::string(12, '*');
    // The line count is tested first, so `at + 1` is looked up only when that line exists.
    if (at + 3 != lines.size() || !lines[at + 1].empty() || !closingBanner) {
        problems.push_back("the rows are not followed by two empty lines and the closing banner, and nothing else");
    }
    if (medium == ReportMedium::ResultsFile) {
        const std::optional<std::string> track = after(lines[4], margin + "Track:     ");
        const std::optional<std::string> date = after(lines[5], margin + "Date:      ");
        const std::optional<int> raceNumber = readRaceNumber(lines[6]);
        if (table != 8 || !track || !date || !raceNumber || !lines[7].empty()) {
            problems.push_back("the track, date and race number lines are not as they should be");
        } else {
            report.track = *track;
            report.date = *date;
            report.raceNumber = *raceNumber;
        }
        // N counts only the rows that could be read, so a line refused by readRow shows up here as
        // well.
        if (lines.size() != 15 + report.rows.size()) problems.push_back("not 15 + N lines");
    }
    return report;
}

std::vector<std::string> differences(const ReportRead& report, const RaceSeen& race, ReportMedium medium)
{
    std::vector<std::string> found = report.problems;
    if (report.rows.size() > 15) found.push_back("more than 15 horses");
    if (report.rows.size() != race.horses.size()) {
        found.push_back(std::to_string(report.rows.size()) + " rows for " + std::to_string(race.horses.size()) +
                        " horses");
    }
    // Reading from paper leaves these three values at their defaults, so they are compared for a
    // results file only.
    if (medium == ReportMedium::ResultsFile &&
        (report.track != race.track || report.date != race.date || report.raceNumber != race.raceNumber)) {
        found.push_back("track, date or race number differ: " + report.track + " / " + report.date + " / " +
                        std::to_string(report.raceNumber));
    }
    for (std::size_t i = 0; i < report.rows.size(); ++i) {
        const ReportRow& row = report.rows[i];
        const std::string where = "row " + std::to_string(i + 1) + ": ";
        const auto inSet = [](int value, std::initializer_list<int> set) {
            return std::find(set.begin(), set.end(), value) != set.end();
        };
        if (row.bestAbility < 0 || row.bestAbility > 26 || row.secondAbility < 0 ||
            row.secondAbility > row.bestAbility) {
            found.push_back(where + "ability points out of range or order");
        }
        if (!inSet(row.earlySpeedPoints, {0, 2, 3, 4, 6})) found.push_back(where + "early speed points out of range");
        if (!inSet(row.formPoints, {0, 2, 4})) found.push_back(where + "form points out of range");
        if (row.formRating != " Q" && row.formRating != " U" && row.formRating != "NQ") {
            found.push_back(where + "no form rating");
        }
        // The second ability needs no test here: the order check above already holds it between 0
        // and the best.
        if (row.formRating == "NQ" && (row.bestAbility != 0 || row.earlySpeedPoints != 0 || row.formPoints != 0)) {
            found.push_back(where + "a Not Qualified horse with points");
        }
        // A row beyond the horses seen still gets the range checks above, but has nothing to be
        // compared with.
        if (i >= race.horses.size()) continue;
        const HorseSeen& horse = race.horses[i];
        // Sorted in a copy, best first, and padded with zeros to at least two: {19} gives 19 and
        // 0, {7, 19, 12} gives 19 and 12.
        std::vector<int> passes = horse.passes;
        std::sort(passes.begin(), passes.end(), std::greater<>());
        passes.resize(std::max<std::size_t>(passes.size(), 2), 0);
        // The name is padded or cut to the 20 characters of its field. For a horse not marked as
        // Not Qualified, both " Q" and " U" are accepted, and any other rating is compared with "
        // Q" and so reported.
        const ReportRow expected{(horse.name + std::string(20, ' ')).substr(0, 20), passes[0], passes[1],
                                 horse.earlySpeedPoints, horse.formPoints,
                                 horse.notQualified ? "NQ" : row.formRating == " U" ? " U" : " Q"};
        if (row.name != expected.name || row.bestAbility != expected.bestAbility ||
            row.secondAbility != expected.secondAbility || row.earlySpeedPoints != expected.earlySpeedPoints ||
            row.formPoints != expected.formPoints || row.formRating != expected.formRating) {
            found.push_back(where + "[" + row.name + "] " + std::to_string(row.bestAbility) + " " +
                            std::to_string(row.secondAbility) + " " + std::to_string(row.earlySpeedPoints) + " " +
                            std::to_string(row.formPoints) + " [" + row.formRating + "], but the screens showed [" +
                            expected.name + "] " + std::to_string(expected.bestAbility) + " " +
                            std::to_string(expected.secondAbility) + " " + std::to_string(expected.earlySpeedPoints) +
                            " " + std::to_string(expected.formPoints) + " [" + expected.formRating + "]");
        }
    }
    return found;
}

}  // namespace qzm::sessions
