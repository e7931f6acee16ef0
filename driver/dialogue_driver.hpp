#pragma once
// The main line of the program: the title screen, the frame, and the loops of races and horses.
#include "console/console.hpp"
#include "card/race_card.hpp"

namespace qzm {

void runDialogue(Console& console);

void askTrackAndDate(Console& console, RaceCard& card);
void beginRace(Console& console, RaceCard& card);
void beginHorse(Console& console, RaceCard& card, HorseRating& rating);
void finishNotQualified(Console& console, RaceCard& card, HorseRating& rating);
void finishHorse(Console& console, RaceCard& card, HorseRating& rating);
bool askAnotherHorse(Console& console);
bool askAnotherRace(Console& console);

}  // namespace qzm
