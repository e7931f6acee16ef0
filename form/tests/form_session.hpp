#pragma once
// A horse's form analysis on a headless session, on the screen the driver leaves it: the viewport of
// rows 5 to 19 in yellow on black, the two opening lines and an empty line.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "card/race_card.hpp"
#include "card/rating_letters.hpp"
#include "console/dialogue.hpp"
#include "form/questionnaire.hpp"
#include "screen/screen.hpp"
#include "testing/expectations.hpp"
#include "testing/screen_text.hpp"
#include "testing/session.hpp"

namespace qzm::test {

inline constexpr std::string_view horseName = "MOONLIT FERRY";

using Answers = std::vector<std::string>;

// Stretches of answers, or of screen rows, one after the other.
inline std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> stretches)
{
    std::vector<std::string> all;
    for (const std::vector<std::string>& stretch : stretches) {
        all.insert(all.end(), stretch.begin(), stretch.end());
    }
    return all;
}

inline void script(Session& session, const Answers& answers)
{
    typeAnswers(session.keys, answers);
}

// A horse as the driver begins it: named, nothing rated, a fresh working record.
struct BegunHorse {
    HorseEntry entry{.name = std::string(horseName)};
    HorseRating rating;
};

// The driver's opening lines of a horse, then the form analysis.
inline FormVerdict analyseHorse(Console& console, BegunHorse& horse)
{
    lineFrom(console, 10, {"The first step is to determine whether ", horse.entry.name, " is"});
    lineFrom(console, 10, {"currently in good form or not."});
    emptyLine(console);
    return analyseForm(console, horse.entry, horse.rating);
}

struct FormOutcome {
    int exitStatus = -1;  // 0 when the analysis returned, not for want of answers
    FormVerdict verdict = FormVerdict::RateAbility;
    BegunHorse horse;
};

// Runs one horse's analysis with the answers given, which must all be taken.
inline FormOutcome analyseWith(Session& session, const Answers& answers)
{
    script(session, answers);
    FormOutcome outcome;
    outcome.exitStatus = session.run([&](Console& console) {
        setUpDialogueViewport(console.screen);
        outcome.verdict = analyseHorse(console, outcome.horse);
    });
    return outcome;
}

}  // namespace qzm::test
