#pragma once
// The past races that the form questions read: the last race (the first paceline, or after the dirt
// re-check the dirt race it found) and the race before it; and the calls they compare.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "pp/calls.hpp"
#include "pp/model.hpp"
#include "pp/rule_answer.hpp"
#include "pp/rule_context.hpp"

namespace qzm::pp {

inline constexpr int withinDays = 28;

// Why a rule that reads the horse's past races cannot answer for a horse with none.
inline constexpr std::string_view noRaceShown = "the horse has no past race shown";

// The most recent paceline after the first that was run on dirt within 28 days before the first (the
// last turf race); noting the dates and surfaces looked at. Nothing where there is none, and the
// reads incomplete where a surface that could have been one is empty.
std::optional<std::size_t> dirtRaceBeforeLastTurfRace(Reads& reads, const Entry& entry);

// The index of the paceline read as the last race; nothing, and the reads incomplete, where there is
// none.
std::optional<std::size_t> lastRaceIndex(Reads& reads, const RuleContext& context);

// A call as read, its fields noted: the place (nothing where the call was missed or the field is
// empty) and the lengths behind. A call the horse missed (a letter for its position) is known, not
// empty: it was not near the lead there.
struct CallReading {
    Call call = Call::First;
    std::optional<int> place;
    std::optional<std::int32_t> beaten;
    std::string_view emptyField;  // the field that is empty, where one the call needs is

    bool known() const { return emptyField.empty(); }
    bool placed() const { return place && beaten; }
};
std::array<CallReading, 4> readFormCalls(Reads& reads, const Paceline& paceline);

// Notes in `reads` the first empty field of the calls, where there is one.
void noteFirstEmpty(Reads& reads, const Paceline& paceline, const std::array<CallReading, 4>& calls);

}  // namespace qzm::pp
