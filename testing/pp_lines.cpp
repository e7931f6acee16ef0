#include "testing/pp_lines.hpp"

#include <cstdio>
#include <cstdlib>

namespace qzm::test {

namespace {

bool isText(int number)
{
    const pp::LayoutField* field = pp::layoutFieldOf(number);
    return field != nullptr && field->kind == pp::FieldKind::Text;
}

}  // namespace

PpLine::PpLine()
    : values_(static_cast<std::size_t>(pp::layoutFieldCount)), raw_(static_cast<std::size_t>(pp::layoutFieldCount))
{
}

PpLine& PpLine::set(int number, std::string value)
{
    values_.at(static_cast<std::size_t>(number - 1)) = std::move(value);
    raw_.at(static_cast<std::size_t>(number - 1)) = false;
    return *this;
}

PpLine& PpLine::set(const pp::LayoutField& field, std::string value, int index)
{
    return set(field.number(index), std::move(value));
}

PpLine& PpLine::setRaw(int number, std::string value)
{
    set(number, std::move(value));
    raw_.at(static_cast<std::size_t>(number - 1)) = true;
    return *this;
}

std::string PpLine::text() const
{
    std::string line;
    line.reserve(4096);
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (i != 0) {
            line += ',';
        }
        const bool quoted = !raw_[i] && !values_[i].empty() && isText(static_cast<int>(i) + 1);
        if (quoted) {
            line += '"';
            for (char c : values_[i]) {
                line += c;
                if (c == '"') {
                    line += '"';
                }
            }
            line += '"';
        } else {
            line += values_[i];
        }
    }
    return line;
}

std::string ppDecimal(int hundredths)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%d.%02d", hundredths < 0 ? "-" : "", std::abs(hundredths) / 100,
                  std::abs(hundredths) % 100);
    return text;
}

PpLine ppEntry(const PpRace& race, std::string_view program, std::string_view name)
{
    using namespace pp::field;
    PpLine line;
    line.set(track, race.track)
        .set(date, race.date)
        .set(raceNumber, std::to_string(race.number))
        .set(distance, std::to_string(race.yards))
        .set(surface, race.surface)
        .set(raceType, race.raceType)
        .set(purse, std::to_string(race.purse))
        .set(claimingPrice, std::to_string(race.claimingPrice))
        .set(programNumber, std::string(program))
        .set(horseName, std::string(name));
    return line;
}

void setPaceline(PpLine& line, int index, const PpPaceline& p)
{
    using namespace pp::field;
    line.set(pacelineDate, p.date, index)
        .set(pacelineTrack, p.track, index)
        .set(pacelineDistance, std::to_string(p.yards), index)
        .set(pacelineSurface, p.surface, index)
        .set(pacelineRaceType, p.raceType, index)
        .set(pacelineClaimingPrice, std::to_string(p.claimingPrice), index)
        .set(pacelinePurse, std::to_string(p.purse), index)
        .set(pacelineEntrants, std::to_string(p.entrants), index)
        .set(fraction2f, ppDecimal(p.fraction2f), index)
        .set(fraction4f, ppDecimal(p.fraction4f), index)
        .set(finalTime, ppDecimal(p.finalTime), index);
    if (p.fraction6f != 0) {
        line.set(fraction6f, ppDecimal(p.fraction6f), index);
    }
    if (p.fractionMile != 0) {
        line.set(fractionMile, ppDecimal(p.fractionMile), index);
    }
    const pp::LayoutField positions[] = {startPosition, firstCallPosition, secondCallPosition, stretchPosition,
                                         finishPosition};
    const pp::LayoutField beaten[] = {startBeaten, firstCallBeaten, secondCallBeaten, stretchBeaten, finishBeaten};
    const pp::LayoutField margins[] = {startLeadMargin, firstCallLeadMargin, secondCallLeadMargin, stretchLeadMargin,
                                       finishLeadMargin};
    for (int call = 0; call < 5; ++call) {
        line.set(positions[call], p.positions[call], index)
            .set(beaten[call], ppDecimal(p.beaten[call]), index)
            .set(margins[call], ppDecimal(p.leadMargins[call]), index);
    }
}

std::string ppCard(int races, int horses, int pacelines, std::string_view lineEnd)
{
    static constexpr int distances[] = {1320, 1430, 1540, 1760, 1870, 1980, 1210, 1100};
    std::string card;
    for (int r = 1; r <= races; ++r) {
        PpRace race;
        race.number = r;
        race.yards = distances[(r - 1) % 8];
        race.surface = r % 4 == 0 ? "T" : "D";
        for (int h = 1; h <= horses; ++h) {
            PpLine line = ppEntry(race, std::to_string(h), "HORSE " + std::to_string(r) + "-" + std::to_string(h));
            line.set(pp::field::postPosition, std::to_string(h))
                .set(pp::field::lifetimeStarts, std::to_string(pacelines + 2))
                .set(pp::field::turfStarts, std::to_string(h % 4))
                .set(pp::recordFieldNumber(pp::field::turfStarts, pp::RecordField::Wins), std::to_string(h % 4 / 2))
                .set(pp::recordFieldNumber(pp::field::turfStarts, pp::RecordField::Places), "0")
                .set(pp::field::workoutDate, "20261228")
                .set(pp::field::workoutDistance, "880")
                .set(pp::field::workoutTime, ppDecimal(h % 3 == 0 ? -4780 : 4820));
            for (int p = 1; p <= pacelines; ++p) {
                PpPaceline paceline;
                char date[32];
                std::snprintf(date, sizeof date, "2026%02d%02d", 13 - p, 10 + p);
                paceline.date = date;
                paceline.yards = distances[(r + h + p) % 8];
                paceline.fraction4f = 4500 + 10 * ((r * 7 + h * 3 + p) % 40);
                paceline.finalTime = 7000 + 10 * ((r + h * 5 + p * 3) % 60);
                paceline.fraction6f = paceline.yards > 1540 ? 7000 + (h + p) % 80 : 0;
                paceline.fractionMile = paceline.yards > 1870 ? 9600 + (h + p) % 90 : 0;
                paceline.beaten[2] = 25 * ((h + p) % 30);
                paceline.beaten[4] = 25 * ((h * 3 + p) % 40);
                paceline.positions[4] = std::to_string(1 + (h + p) % 9);
                setPaceline(line, p, paceline);
            }
            card += line.text();
            card += lineEnd;
        }
    }
    return card;
}

}  // namespace qzm::test
