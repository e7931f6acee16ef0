// A run from a past-performance data file: the data answers, the keyboard only what it cannot; the
// record of it replays, and typed, gives the same results.
#include "driver/data_answers.hpp"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "driver/answer_file.hpp"
#include "driver/answer_lines.hpp"
#include "driver/dialogue_driver.hpp"
#include "pp/layout.hpp"
#include "pp/read_card.hpp"
#include "report/csv_file.hpp"
#include "testing/expectations.hpp"
#include "testing/files.hpp"
#include "testing/pp_lines.hpp"
#include "testing/screen_text.hpp"

namespace qzm {
namespace {

pp::Card cardOf(const std::string& text)
{
    pp::Card card;
    const std::optional<pp::ReadError> error = pp::readCard(text, card);
    EXPECT_EQ(error, std::nullopt) << error->text();
    return card;
}

struct Results {
    int status = -1;
    std::string csv;
    std::string record;
};

// The whole dialogue on `source` (and the keys scripted), the results added to a CSV file and, where
// `record` is given, the replies recorded there too.
Results runAddingTo(test::Session& session, AnswerSource& source, AnswerFile* record = nullptr)
{
    Results results;
    CsvFile csv;
    EXPECT_EQ(csv.openFor("card.csv"), std::nullopt);
    if (record != nullptr) {
        EXPECT_EQ(record->recordTo("card.answers"), std::nullopt);
    }
    session.console.answerSource = &source;
    results.status = session.run([&](Console& console) { runDialogueAddingTo(console, csv); });
    results.csv = test::readWholeFile("card.csv");
    if (record != nullptr) {
        results.record = test::readWholeFile("card.answers");
    }
    return results;
}

TEST(DataRun, ACardRatedUnattendedEqualsItsRecordReplayedAndItsAnswersTyped)
{
    test::ScratchDirectory scratch;
    const pp::Card card = cardOf(test::ppCard(3, 4, 4));
    AnswerFile record;
    DataAnswers data(planDataRun(card, std::nullopt), DataRunChoices{}, &record);
    test::Session unattended;
    // The first race's results are saved at the keyboard; then the input ends, and the rest is declined.
    for (std::string_view answer : {"n", "y", "race1"}) unattended.keys.answer(answer);
    const Results fromData = runAddingTo(unattended, data, &record);
    ASSERT_EQ(fromData.status, 0) << unattended.endReason;
    EXPECT_EQ(std::ranges::count(fromData.csv, '\n'), 1 + 3 * 4);

    // Every answer says where it came from: the data's fields, the keyboard, or the question declined.
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = fromData.record.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(fromData.record.substr(at, end - at));
    }
    for (std::size_t i = 3; i < lines.size(); ++i) {
        if (lines[i].starts_with('#') || lines[i] == keyLine) continue;
        const std::string& note = lines[i - 1];
        EXPECT_TRUE(note.starts_with("# from ") || note.starts_with("# declined: ") ||
                    note.starts_with("# typed at the keyboard")) << "line " << i + 1;
    }
    EXPECT_NE(fromData.record.find("# typed at the keyboard\nrace1\n"), std::string::npos);
    EXPECT_NE(fromData.record.find("\n# declined: the keyboard's input had ended\nn\n"), std::string::npos);
    EXPECT_NE(fromData.record.find("\n# from paceline 1: 4-furlong fraction "), std::string::npos);

    const std::string resultsFile = test::readWholeFile("race1.qzm");
    EXPECT_NE(resultsFile.find("HORSE 1-1"), std::string::npos);
    std::filesystem::rename("card.csv", "data.csv");
    std::filesystem::rename("card.answers", "data.answers");
    std::filesystem::remove("race1.qzm");
    AnswerFile replay;
    ASSERT_EQ(replay.replayFrom("data.answers"), std::nullopt);
    test::Session replayed;
    EXPECT_EQ(runAddingTo(replayed, replay).csv, fromData.csv);
    EXPECT_EQ(replay.firstUnusedLine(), std::nullopt);
    EXPECT_EQ(test::readWholeFile("race1.qzm"), resultsFile);

    std::filesystem::remove("card.csv");
    std::filesystem::remove("race1.qzm");
    test::Session typed;
    for (const PreparedLine& line : readAnswerLines(fromData.record)) {
        if (line.awaited == Awaited::Key) {
            typed.keys.type(" ");
        } else {
            typed.keys.answer(line.answer);
        }
    }
    AnswerFile none;
    EXPECT_EQ(runAddingTo(typed, none).csv, fromData.csv);
    EXPECT_EQ(test::readWholeFile("race1.qzm"), resultsFile);
}

// A card of one race whose horses are made by `horse` from the generator's line of each.
std::string oneRace(int horses, const std::function<void(int, test::PpLine&)>& horse)
{
    test::PpRace race;
    race.number = 5;
    std::string text;
    for (int h = 1; h <= horses; ++h) {
        test::PpLine line = test::ppEntry(race, std::to_string(h), "HORSE " + std::to_string(h));
        test::PpPaceline paceline;
        paceline.date = "20261220";
        test::setPaceline(line, 1, paceline);
        paceline.date = "20261201";
        test::setPaceline(line, 2, paceline);
        horse(h, line);
        text += line.text() + "\n";
    }
    return text;
}

TEST(DataRun, WhatTheDataCannotSayIsTypedAfterALineNamingTheField)
{
    test::ScratchDirectory scratch;
    const pp::Card card = cardOf(oneRace(1, [](int, test::PpLine& line) {
        line.set(pp::field::finishPosition, "", 1);
    }));
    AnswerFile record;
    DataAnswers data(planDataRun(card, std::nullopt), DataRunChoices{}, &record);
    test::Session session;
    Screen asked;
    session.keys.whenWaiting([&](const Screen& screen) { asked = screen; });
    session.keys.answer("y");  // it won
    session.keys.answer("n");  // no stronger performance: the finish of the last race is wanted again
    const Results results = runAddingTo(session, data, &record);
    ASSERT_EQ(results.status, 0) << session.endReason;

    EXPECT_TRUE(test::viewportIs(asked, {
        "         Did HORSE 1 win its last race (y/n)?",
        "The data cannot answer: the finish position of paceline 1 is empty.",
        "         Did HORSE 1 win its last race (y/n)?",
    }));
    EXPECT_NE(results.record.find("# typed at the keyboard: the finish position of paceline 1 is empty\ny\n"),
              std::string::npos) << results.record;
}

TEST(DataRun, AQuestionNamedToAskIsTypedThoughTheDataCouldAnswerIt)
{
    test::ScratchDirectory scratch;
    const pp::Card card = cardOf(oneRace(1, [](int, test::PpLine&) {}));
    AnswerFile record;
    DataAnswers data(planDataRun(card, std::nullopt), DataRunChoices{3, {QuestionId::LastRaceWin}}, &record);
    test::Session session;
    session.keys.answer("n");
    const Results results = runAddingTo(session, data, &record);
    ASSERT_EQ(results.status, 0) << session.endReason;
    EXPECT_TRUE(session.keys.scriptFinished());
    EXPECT_NE(results.record.find("# typed at the keyboard, as --ask LastRaceWin asks\nn\n"), std::string::npos)
        << results.record;
}

TEST(DataRun, ANameWithACommaIsTakenWhole)
{
    test::ScratchDirectory scratch;
    const pp::Card card = cardOf(oneRace(1, [](int, test::PpLine& line) {
        line.set(pp::field::horseName, "SMOKE, MIRRORS");
    }));
    DataAnswers data(planDataRun(card, std::nullopt), DataRunChoices{});
    test::Session session;
    const Results results = runAddingTo(session, data);
    ASSERT_EQ(results.status, 0) << session.endReason;
    EXPECT_NE(results.csv.find("\"SMOKE, MIRRORS\""), std::string::npos) << results.csv;
}

TEST(DataRun, ScratchedHorsesAreLeftOutAndARaceOfMoreThanFifteenRatesTheFirstFifteen)
{
    const pp::Card card = cardOf(oneRace(18, [](int h, test::PpLine& line) {
        if (h == 2) line.set(pp::field::entry, "S");
    }));
    const DataRun run = planDataRun(card, std::nullopt);
    ASSERT_EQ(run.races.size(), 1u);
    EXPECT_EQ(run.leftOut, std::vector<std::string>{"race 5 has 17 horses: the first 15 are rated"});

    test::ScratchDirectory scratch;
    DataAnswers data(run, DataRunChoices{});
    test::Session session;
    const Results results = runAddingTo(session, data);
    ASSERT_EQ(results.status, 0) << session.endReason;
    EXPECT_EQ(std::ranges::count(results.csv, '\n'), 1 + 15);
    EXPECT_EQ(results.csv.find("HORSE 2,"), std::string::npos);
    EXPECT_NE(results.csv.find("HORSE 16,"), std::string::npos);
    EXPECT_EQ(results.csv.find("HORSE 17,"), std::string::npos);
}

TEST(DataRun, OnlyTheRacesThatCanBeRatedAreChosenAndTheOthersSaidSo)
{
    std::string text;
    for (const auto& [number, yards] : {std::pair{1, 1320}, {2, 3520}, {3, 1760}}) {
        test::PpRace race;
        race.number = number;
        race.yards = yards;
        text += test::ppEntry(race, "1", "A").text() + "\n";
    }
    const pp::Card card = cardOf(text);
    const DataRun all = planDataRun(card, std::nullopt);
    ASSERT_EQ(all.races.size(), 2u);
    EXPECT_EQ(all.races[0]->raceNumber, 1);
    EXPECT_EQ(all.races[1]->raceNumber, 3);
    ASSERT_EQ(all.leftOut.size(), 1u);
    EXPECT_TRUE(all.leftOut[0].starts_with("race 2 is not rated: ")) << all.leftOut[0];

    const DataRun third = planDataRun(card, 3);
    ASSERT_EQ(third.races.size(), 1u);
    EXPECT_EQ(third.races[0]->raceNumber, 3);
    EXPECT_TRUE(planDataRun(card, 2).races.empty());
    EXPECT_TRUE(planDataRun(card, 4).races.empty());
}

TEST(DataRun, ARaceOfAnotherTrackOrDayIsLeftOutAsTheCardHasTheFirstRacesTrackAndDate)
{
    std::string text;
    for (const test::PpRace& race : {test::PpRace{.number = 1},
                                     test::PpRace{.track = "SAR", .number = 2},
                                     test::PpRace{.date = "20270104", .number = 3},
                                     test::PpRace{.number = 4}}) {
        text += test::ppEntry(race, "1", "A").text() + "\n";
    }
    const pp::Card card = cardOf(text);
    const DataRun all = planDataRun(card, std::nullopt);
    ASSERT_EQ(all.races.size(), 2u);
    EXPECT_EQ(all.races[1]->raceNumber, 4);
    EXPECT_EQ(all.leftOut,
              (std::vector<std::string>{
                  "race 2 of SAR on 01/03/2027 is not rated: the card rated is of AQU on 01/03/2027",
                  "race 3 of AQU on 01/04/2027 is not rated: the card rated is of AQU on 01/03/2027"}));
    // Alone, such a race is the card.
    const DataRun second = planDataRun(card, 2);
    ASSERT_EQ(second.races.size(), 1u);
    EXPECT_EQ(second.races[0]->track, "SAR");
}

}  // namespace
}  // namespace qzm
