#pragma once
// Race cards built by hand, the report as bytes and lines, and a scratch directory to save in.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "card/race_card.hpp"
#include "card/rating_letters.hpp"
#include "console/console.hpp"
#include "console/output.hpp"
#include "report/race_report.hpp"
#include "screen/screen.hpp"
#include "testing/expectations.hpp"
#include "testing/files.hpp"
#include "testing/screen_text.hpp"
#include "testing/session.hpp"

namespace qzm::test {

inline HorseEntry horse(std::string name, std::int16_t best, std::int16_t second, std::int16_t earlySpeed,
                        std::int16_t formPoints, FormRating rating)
{
    HorseEntry entry{.name = std::move(name), .earlySpeedPoints = earlySpeed, .formPoints = formPoints,
                     .formRating = rating};
    entry.abilityPoints.points[0] = best;
    entry.abilityPoints.points[1] = second;
    entry.abilityPoints.racesRated = rating == FormRating::NotQualified ? 0 : 2;  // at least two races, unless NQ
    return entry;
}

inline RaceCard raceCard(std::string track, std::string date, std::int16_t raceNumber,
                         const std::vector<HorseEntry>& horses)
{
    return RaceCard{.track = std::move(track), .date = std::move(date), .raceNumber = raceNumber, .horses = horses};
}

// A race of `count` horses called HORSE 1, HORSE 2, ...
inline RaceCard numberedRace(int count, std::int16_t raceNumber = 5)
{
    std::vector<HorseEntry> horses;
    for (int i = 1; i <= count; ++i) {
        horses.push_back(horse("HORSE " + std::to_string(i), static_cast<std::int16_t>(i), 0, 2, 0, Q));
    }
    return raceCard("RIVERSIDE DOWNS", "june 5th", raceNumber, horses);
}

inline std::string fromColumn(int column, std::string_view text)
{
    return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text);
}

enum class ChannelKind { Printer, ResultsFile };

inline std::string reportOn(ChannelKind kind, const RaceCard& card)
{
    StringSink sink;
    OutputChannel channel = kind == ChannelKind::Printer ? printerChannel(sink) : resultsFileChannel(sink);
    writeRaceReport(channel, card);
    return sink.bytes();
}

// The lines of CR LF-ended bytes; a stray CR or LF, or bytes after the last line end, fail the test.
inline std::vector<std::string> crlfLines(std::string_view bytes)
{
    std::vector<std::string> problems;
    std::vector<std::string> lines = test::crlfLines(bytes, problems);
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
    }
    return lines;
}

// The names in the current directory: a save leaves its file and nothing else behind.
inline std::set<std::string> currentDirectoryEntries()
{
    return directoryEntries(".");
}

inline bool runningAsRoot()
{
    return geteuid() == 0;
}

}  // namespace qzm::test
