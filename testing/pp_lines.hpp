#pragma once
// Lines of the past-performance layout for tests, fuzz seeds and benchmarks, written from field
// numbers and values: every one of the layout's fields, empty unless set, text fields in quotes as
// the files write them. No vendor's file is needed.
#include <string>
#include <string_view>
#include <vector>

#include "pp/layout.hpp"

namespace qzm::test {

class PpLine {
public:
    PpLine();
    // Field `number`, from 1, written as given (a text field of the layout in quotes).
    PpLine& set(int number, std::string value);
    // The `index`-th field of a run (a workout or paceline, from 1).
    PpLine& set(const pp::LayoutField& field, std::string value, int index = 1);
    // Written exactly as given, no quotes added: for lines that are not of the layout.
    PpLine& setRaw(int number, std::string value);

    // The fields joined by commas, no line end.
    std::string text() const;

private:
    std::vector<std::string> values_;
    std::vector<bool> raw_;
};

// Today's race as every line of it gives it.
struct PpRace {
    std::string track = "AQU";
    std::string date = "20270103";
    int number = 1;
    int yards = 1320;  // 6 furlongs
    std::string surface = "D";
    std::string raceType = "C";
    int purse = 25000;
    int claimingPrice = 16000;
};

// A past race: the leader's fractions and final time in hundredths, positions and beaten lengths
// (hundredths) at the start, first, second, stretch and finish calls; lead margins as the layout
// writes them (the lead where the horse led, else the lengths behind).
struct PpPaceline {
    std::string date = "20261210";
    std::string track = "AQU";
    int yards = 1320;
    std::string surface = "D";
    std::string raceType = "C";
    int claimingPrice = 16000;
    int purse = 25000;
    int entrants = 9;
    std::string positions[5] = {"3", "2", "2", "2", "2"};
    int beaten[5] = {100, 150, 200, 100, 150};
    int leadMargins[5] = {100, 150, 200, 100, 150};
    int fraction2f = 2260;
    int fraction4f = 4600;
    int fraction6f = 0;  // 0: empty
    int fractionMile = 0;
    int finalTime = 7023;
};

// Hundredths as the layout writes them: 4600 is "46.00", -3480 is "-34.80".
std::string ppDecimal(int hundredths);

// A horse's line in `race`: program number and name set, today's race filled in.
PpLine ppEntry(const PpRace& race, std::string_view programNumber, std::string_view name);
// Paceline `index` (1 the most recent) of a line.
void setPaceline(PpLine& line, int index, const PpPaceline& paceline);

// A whole card: `races` races of `horses` horses, each with `pacelines` past races; every line ends
// with `lineEnd`. The values vary by race, horse and paceline, and every line is of the layout.
std::string ppCard(int races, int horses, int pacelines, std::string_view lineEnd = "\n");

}  // namespace qzm::test
