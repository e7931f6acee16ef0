#include "driver/dialogue_driver.hpp"

#include "ability/ability.hpp"
#include "ability/distance_menu.hpp"
#include "ability/early_speed.hpp"
#include "console/dialogue.hpp"
#include "console/keyboard.hpp"
#include "console/questions.hpp"
#include "driver/screens.hpp"
#include "form/questionnaire.hpp"
#include "report/csv_results.hpp"
#include "report/hard_copy.hpp"
#include "report/results_file_offer.hpp"
#include "report/results_table.hpp"

namespace qzm {

namespace {

// Where the dialogue stands, named with each recorded answer: the race by its place on the card
// and, once typed, its number; the horse by its place in the race and, once typed, its name.
std::string raceOfCard(int race, const RaceCard& card, bool numbered)
{
    std::string place = "Race " + std::to_string(race) + " of the card";
    return numbered ? place + " (No. " + std::to_string(card.raceNumber) + ")" : place;
}

std::string horseOfRace(const std::string& race, const RaceCard& card, bool named)
{
    std::string place = race + ", horse " + std::to_string(card.horseCount() + (named ? 0 : 1));
    return named ? place + " (" + card.currentHorse().name + ")" : place;
}

void runRaces(Console& console, CsvFile* csvFile)
{
    showTitleScreen(console);
    drawScreenFrame(console);
    RaceCard card;
    askTrackAndDate(console, card);
    int race = 0;
    do {
        console.place = raceOfCard(++race, card, false);
        console.questionPlace = {race, 0, 0};
        beginRace(console, card);
        const std::string racePlace = raceOfCard(race, card, true);
        bool anotherHorse = true;
        while (anotherHorse) {
            HorseRating rating;
            console.place = horseOfRace(racePlace, card, false);
            console.questionPlace.horse = card.horseCount() + 1;
            beginHorse(console, card, rating);
            console.place = horseOfRace(racePlace, card, true);
            if (analyseForm(console, card.currentHorse(), rating) == FormVerdict::NotQualified) {
                finishNotQualified(console, card.currentHorse());
            } else {
                rateAbility(console, card, rating);
                rateEarlySpeed(console, card);
                finishHorse(console);
            }
            anotherHorse = askAnotherHorse(console);
            if (anotherHorse && card.horseCount() == maxHorsesPerRace) {
                lineFrom(console, 10, {"No more than 15 horses can be rated in one race."});
                keyWait(console, QuestionId::FifteenHorsesKey);
                anotherHorse = false;
            }
        }
        console.place = racePlace;
        console.questionPlace.horse = 0;
        showResultsTable(console, card);
        if (csvFile != nullptr) {
            addToCsvFile(console, *csvFile, card);
        }
        offerHardCopy(console, card);
        offerResultsFile(console, card);
    } while (askAnotherRace(console));
    showClosingScreen(console);
}

}  // namespace

void runDialogue(Console& console)
{
    runRaces(console, nullptr);
}

void runDialogueAddingTo(Console& console, CsvFile& csvFile)
{
    runRaces(console, &csvFile);
}

void askTrackAndDate(Console& console, RaceCard& card)
{
    tabTo(console.screenOut, 20);
    card.track = toCapitals(askText(console, QuestionId::Track, "Track where today's race is being run"));
    emptyLine(console);
    tabTo(console.screenOut, 30);
    card.date = askText(console, QuestionId::Date, "Today's date");
    emptyLine(console);
}

void beginRace(Console& console, RaceCard& card)
{
    card.horses.clear();
    clearViewport(console);
    tabTo(console.screenOut, 24);
    card.raceNumber = askInteger(console, QuestionId::RaceNumber, "Race number being handicapped");
    emptyLine(console);
    emptyLine(console);
    showDistanceMenu(console);
    emptyLine(console);
    emptyLine(console);
    tabTo(console.screenOut, 22);
    card.distanceCode = askInteger(console, QuestionId::TodaysDistance, "Length of the race being Handicapped");
}

void beginHorse(Console& console, RaceCard& card, HorseRating& rating)
{
    HorseEntry& horse = card.horses.emplace_back();
    rating = HorseRating{};
    clearViewport(console);
    tabTo(console.screenOut, 25);
    horse.name = toCapitals(askText(console, QuestionId::HorseName, "Name of Horse"));
    clearViewport(console);
    lineFrom(console, 10, {"The first step is to determine whether ", horse.name, " is"});
    lineFrom(console, 10, {"currently in good form or not."});
    emptyLine(console);
}

void finishNotQualified(Console& console, HorseEntry& horse)
{
    horse.formRating = FormRating::NotQualified;
    horse.earlySpeedPoints = 0;
    horse.formPoints = 0;
    emptyLine(console);
    emptyLine(console);
    keyWait(console, QuestionId::NotQualifiedKey);
    clearViewport(console);
}

void finishHorse(Console& console)
{
    keyWait(console, QuestionId::HorseRatedKey);
    clearViewport(console);
}

bool askAnotherHorse(Console& console)
{
    tabTo(console.screenOut, 10);
    return askYesNo(console, QuestionId::AnotherHorse, "Do you want to rate another horse in today's race (y/n)",
                    'Y') == YesNoAnswer::Yes;
}

bool askAnotherRace(Console& console)
{
    tabTo(console.screenOut, resultsQuestionColumn);
    return askYesNo(console, QuestionId::AnotherRace, "Do you want to handicap another race on today's card (y/n)",
                    'Y') == YesNoAnswer::Yes;
}

}  // namespace qzm
