#pragma once
// The main line of the program: the title screen, the frame, and the loops of races and horses.
#include "card/race_card.hpp"
#include "console/console.hpp"
#include "report/csv_file.hpp"

namespace qzm {

void runDialogue(Console& console);
// The same, each race's results also appended to the CSV file after its results table.
void runDialogueAddingTo(Console& console, CsvFile& csvFile);

void askTrackAndDate(Console& console, RaceCard& card);
void beginRace(Console& console, RaceCard& card);
void beginHorse(Console& console, RaceCard& card, HorseRating& rating);
// A horse that the form analysis eliminated gets no points, whatever a step set on the way.
void finishNotQualified(Console& console, HorseEntry& horse);
// The steps have filled the horse's entry; the key wait ends it.
void finishHorse(Console& console);
bool askAnotherHorse(Console& console);
bool askAnotherRace(Console& console);

}  // namespace qzm
