#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/answer_file.hpp"
#include "driver/dialogue_driver.hpp"
#include "report/csv_file.hpp"
#include "report/csv_rows.hpp"
#include "testing/expectations.hpp"
#include "testing/files.hpp"

namespace qzm {
namespace {

std::string answerFileOf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Two races of one horse each, passed on and worth 19 points; the results file of the first is
// tried under the CSV file's name, refused, and not saved; the second gets none.
const std::vector<std::string> twoRaces = {
    "[key]", "Saratoga", "Aug. 1",
    "1", "4", "Secretariat", "n", "n", "4", "46.0", "70.1", "2", "1.5", "n", "y", "[key]", "n",
    "n", "y", "season", "n", "y",
    "2", "4", "Man o' War", "n", "n", "4", "46.0", "70.1", "2", "1.5", "n", "y", "[key]", "n",
    "n", "n", "n",
};

// The two races replayed through the dialogue, the run holding the CSV file by its name.
void runTwoRacesAddingTo(CsvFile& csv)
{
    AnswerFile answers;
    answers.replayText(answerFileOf(twoRaces));
    test::Session session;
    session.console.answerSource = &answers;
    session.console.heldFiles = {csv.path()};
    EXPECT_EQ(session.run([&](Console& console) { runDialogueAddingTo(console, csv); }), 0);
    EXPECT_EQ(answers.firstUnusedLine(), std::nullopt) << "the save question was not asked again";
}

TEST(CsvRun, EachRaceIsAddedAfterItsTableAndNoResultsFileReplacesTheCsvFile)
{
    test::ScratchDirectory scratch;
    CsvFile csv;
    ASSERT_EQ(csv.openFor("season.qzm"), std::nullopt);
    runTwoRacesAddingTo(csv);
    EXPECT_EQ(test::readWholeFile("season.qzm"), csvHeader() +
                                                     "SARATOGA,Aug. 1,1,4,6 furlongs,SECRETARIAT,19,,6,0,U\r\n"
                                                     "SARATOGA,Aug. 1,2,4,6 furlongs,MAN O' WAR,19,,6,0,U\r\n");
    EXPECT_EQ(scratch.entries(), std::set<std::string>{"season.qzm"});
}

TEST(CsvRun, TheCsvFileReplacedBetweenRacesIsHeldAsTheFileItsNameNamesNow)
{
    test::ScratchDirectory scratch;
    CsvFile csv;
    ASSERT_EQ(csv.openFor("season.qzm"), std::nullopt);
    // What an editor or a sync tool does: a copy written beside it, then renamed over it.
    test::writeWholeFile("copy", test::readWholeFile("season.qzm"));
    std::filesystem::rename("copy", "season.qzm");
    runTwoRacesAddingTo(csv);
    EXPECT_EQ(test::readWholeFile("season.qzm").substr(0, csvHeader().size()), csvHeader());
}

}  // namespace
}  // namespace qzm
