#pragma once
// Reading a race report back from its bytes, line by line and field by field, and comparing it with
// the race as the user saw it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/sessions/random_user.hpp"

namespace qzm::sessions {

struct ReportRow {
    std::string name;  // the 20 characters of the name field
    int bestAbility = 0;
    int secondAbility = 0;
    int earlySpeedPoints = 0;
    int formPoints = 0;
    std::string formRating;
};

struct ReportRead {
    std::string track;
    std::string date;
    int raceNumber = 0;
    std::vector<ReportRow> rows;
    std::vector<std::string> problems;  // empty when the bytes are a whole report
};

// A results file keeps every line whole; on paper a track or date too long for its line is broken,
// so only the table and what follows it are read there.
enum class ReportMedium { ResultsFile, Paper };

ReportRead readRaceReport(std::string_view bytes, ReportMedium medium);

// The problems of a report read back: values out of their ranges, and rows or heading unlike the race.
std::vector<std::string> differences(const ReportRead& report, const RaceSeen& race, ReportMedium medium);

}  // namespace qzm::sessions
