// The form points of a horse that qualified on its last race: 4 for a Big Win, else 2 for an
// Improving Horse; and the Declining Horse, eliminated after a conditional qualification.
#include "form/form_points.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/dialogue.hpp"
#include "console/output.hpp"
#include "console/questions.hpp"
#include "form/screen_notation.hpp"
#include "screen/screen.hpp"

namespace qzm {

namespace {

using namespace form;

constexpr std::int16_t bigWinPoints = 4;
constexpr std::int16_t improvingHorsePoints = 2;

// The notes inside the comparison questions are green; the questions go on in yellow.
void noteColour(Console& console)
{
    setColor(console.screen, 2, 0);
}

void questionColour(Console& console)
{
    setColor(console.screen, 14, 0);
}

// EarlierRaceRecency, on a viewport just cleared. The answer is kept, so that the question is put
// again only while no answer has been given (an empty one counts as none); only n says the race was
// longer before.
void askEarlierRaceRecency(Console& console, std::string_view name, HorseRating& rating)
{
    line(console, {"Was ", name, "'s second-to-last race within 28 days of its"});
    questionFrom(console);
    const std::string answer = askText(console, QuestionId::EarlierRaceRecency, "last race (y/n)");
    rating.secondToLastWithin28Days = answer.empty() ? std::nullopt
                                                     : std::optional(yesNoAnswer(answer, 'N') == YesNoAnswer::Yes);
}

bool secondToLastRaceLongBefore(const HorseRating& rating)
{
    return rating.secondToLastWithin28Days == false;
}

void pointsLine(Console& console, const HorseEntry& horse)
{
    textFrom(console, 18, {"Form Points for ", horse.name, " = "});
    printInteger(console.screenOut, horse.formPoints);
    newLine(console.screenOut);
}

// The end of a screen that awards points: the points line between empty lines, then the key wait `keyWaitId`.
void showPoints(Console& console, const HorseEntry& horse, QuestionId keyWaitId)
{
    emptyLine(console);
    emptyLine(console);
    pointsLine(console, horse);
    emptyLine(console);
    emptyLine(console);
    keyWait(console, keyWaitId);
}

bool askDeclining(Console& console, std::string_view name)
{
    clear(console);
    line(console, {"Did ", name, " turn in a WORSE performance in its last"});
    textFrom(console, textColumn, {"race than it did in the race before?  "});
    noteColour(console);
    printText(console.screenOut, "[Note: If the horse");
    newLine(console.screenOut);
    line(console, {"moved up in class for its last race, a poor showing against"});
    line(console, {"stronger competition can be excused, and you should answer"});
    line(console, {"this question 'n']."});
    questionColour(console);
    emptyLine(console);
    line(console, {"Specifically, was this horse as far or farther behind the"});
    line(console, {"leader at the first call of its last race than it was at the"});
    line(console, {"first call in the race before that, AND did it also finish"});
    line(console, {"its last race more than one length farther behind than in"});
    questionFrom(console);
    return askYesNo(console, QuestionId::DecliningCheck, "the race before that (y/n)", 'Y') == YesNoAnswer::Yes;
}

void showDecliningEnding(Console& console, std::string_view name)
{
    clear(console);
    emptyLine(console);
    line(console, {name, " is a 'Declining Horse', headed downhill, and"});
    line(console, {"thus is Not Qualified on form.  Therefore it should"});
    line(console, {"be eliminated from further consideration."});
}

bool askImproving(Console& console, std::string_view name)
{
    clear(console);
    line(console, {"Did ", name, " turn in a STRONGER performance in its last"});
    textFrom(console, textColumn, {"race than it did in the race before?  "});
    noteColour(console);
    printText(console.screenOut, "[Note:  If the horse");
    newLine(console.screenOut);
    line(console, {"was dropping in class in its last race, then a good showing"});
    line(console, {"against weaker competition is to be expected.  It should not"});
    line(console, {"get special credit, and you should answer this question 'n']."});
    questionColour(console);
    emptyLine(console);
    line(console, {"Specifically, did it run more than 1 length closer to the"});
    line(console, {"leader (and within 6 lengths of the leader) at at least three"});
    line(console, {"consecutive calls in its last race than it did at the"});
    questionFrom(console);
    return askYesNo(console, QuestionId::ImprovingCheck, "corresponding calls in the race before that (y/n)", 'Y') ==
           YesNoAnswer::Yes;
}

void showBigWin(Console& console, const HorseEntry& horse)
{
    emptyLine(console);
    emptyLine(console);
    line(console, {"That kind of dominant victory is called a 'Big Win', and it"});
    line(console, {"indicates that the horse is in exceptionally good form."});
    showPoints(console, horse, QuestionId::BigWinKey);
}

void showImprovingHorse(Console& console, const HorseEntry& horse)
{
    clear(console);
    line(console, {"Based upon the notable improvement shown in its last race"});
    line(console, {"compared to its previous outing, this horse is classified"});
    line(console, {"as an 'Improving Horse', and given bonus Form Points."});
    showPoints(console, horse, QuestionId::ImprovingHorseKey);
}

}  // namespace

// Entered on the screen of the win question, below its answer.
FormVerdict checkBigWin(Console& console, HorseEntry& horse, HorseRating& rating)
{
    const std::string_view name = horse.name;
    // WinMargin
    emptyLine(console);
    questionFrom(console);
    if (askYesNo(console, QuestionId::WinMargin, "Was the win by more than 3 lengths (y/n)", 'Y') == YesNoAnswer::Yes) {
        // FirstCallLead: a Big Win is won from off the lead.
        emptyLine(console);
        line(console, {"Was ", name, " ahead by more than 1 length at the first"});
        questionFrom(console);
        if (askYesNo(console, QuestionId::FirstCallLead, "call (y/n)", 'N') == YesNoAnswer::No) {
            rating.bigWin = true;
            horse.formPoints = bigWinPoints;
        }
    }
    return settleFormPoints(console, horse, rating);
}

FormVerdict checkDecline(Console& console, HorseEntry& horse, HorseRating& rating)
{
    const std::string_view name = horse.name;
    clear(console);
    askEarlierRaceRecency(console, name, rating);
    if (secondToLastRaceLongBefore(rating)) {
        return FormVerdict::RateAbility;  // no two races to compare
    }
    if (askDeclining(console, name)) {
        showDecliningEnding(console, name);
        horse.formRating = FormRating::NotQualified;
        return FormVerdict::NotQualified;
    }
    return settleFormPoints(console, horse, rating);
}

FormVerdict settleFormPoints(Console& console, HorseEntry& horse, HorseRating& rating)
{
    const std::string_view name = horse.name;
    clear(console);
    if (rating.bigWin) {
        showBigWin(console, horse);
        return FormVerdict::RateAbility;
    }
    if (!rating.secondToLastWithin28Days) {
        askEarlierRaceRecency(console, name, rating);
    }
    if (secondToLastRaceLongBefore(rating)) {
        return FormVerdict::RateAbility;
    }
    if (askImproving(console, name)) {
        horse.formPoints = improvingHorsePoints;
        showImprovingHorse(console, horse);
    }
    return FormVerdict::RateAbility;
}

}  // namespace qzm
