#include "report/csv_rows.hpp"

#include "card/distance_names.hpp"
#include "screen/cp437.hpp"

namespace qzm {

namespace {

// The rating as a spreadsheet should compare it: without the blank that aligns it in the table.
std::string_view ratingValue(FormRating rating)
{
    std::string_view text = formRatingText(rating);
    while (text.starts_with(' ')) {
        text.remove_prefix(1);
    }
    return text;
}

// The points of a rated slot; empty where the horse has no race there, which 0 would not tell from a
// race of 0 points.
std::string slotValue(const AbilitySlots& slots, int slot)
{
    return slot < slots.racesRated ? std::to_string(slots.points[static_cast<std::size_t>(slot)]) : std::string();
}

}  // namespace

std::string csvField(std::string_view text)
{
    const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted) {
        return std::string(text);
    }
    std::string field = "\"";
    for (char c : text) {
        field += c;
        if (c == '"') {
            field += '"';
        }
    }
    return field + "\"";
}

std::string csvRow(std::initializer_list<std::string_view> fields)
{
    std::string row;
    bool first = true;
    for (std::string_view field : fields) {
        if (!first) {
            row += ',';
        }
        first = false;
        row += csvField(field);
    }
    return row + "\r\n";
}

std::string csvHeader()
{
    return csvRow({"Track", "Date", "Race No.", "Distance Code", "Distance", "Horse", "Ability Points 1",
                   "Ability Points 2", "Early Speed Points", "Form Points", "Form Rating"});
}

std::string csvRaceRows(const RaceCard& card)
{
    const std::string track = cp437ToUtf8(card.track);
    const std::string date = cp437ToUtf8(card.date);
    const std::string raceNumber = std::to_string(card.raceNumber);
    const std::string distanceCode = std::to_string(card.distanceCode);
    std::string rows;
    for (const HorseEntry& horse : card.horses) {
        rows += csvRow({track, date, raceNumber, distanceCode, distanceName(card.distanceCode), cp437ToUtf8(horse.name),
                        slotValue(horse.abilityPoints, 0), slotValue(horse.abilityPoints, 1),
                        std::to_string(horse.earlySpeedPoints), std::to_string(horse.formPoints),
                        ratingValue(horse.formRating)});
    }
    return rows;
}

}  // namespace qzm
