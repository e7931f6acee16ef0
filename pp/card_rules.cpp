#include "pp/card_rules.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/line_editor.hpp"
#include "pp/distances.hpp"
#include "pp/layout.hpp"
#include "pp/reads.hpp"
#include "screen/cp437.hpp"

namespace qzm::pp {

namespace {

// How a text of the file is typed to be taken whole: the text, in the screen's code page, as the
// keyboard would type it, or why no keys type it.
struct TypedText {
    std::optional<std::string> text;
    std::string whyNot;
};

// The file's texts are UTF-8 (ASCII as a rule), as qzm's own files are. The text reader refuses a
// comma and takes a leading double quote as the start of a quoted text, so such a text is typed in
// quotes; one that holds a double quote as well cannot be typed at all.
TypedText typedText(const std::string& text)
{
    const std::string inCodePage = utf8ToCp437(text);
    const bool keysTypeIt = cp437ToUtf8(inCodePage) == text && std::ranges::none_of(inCodePage, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    if (!keysTypeIt) {
        return {std::nullopt, "a byte that is not UTF-8, or a character that no key types"};
    }
    const bool comma = text.find(',') != std::string::npos;
    const std::size_t first = text.find_first_not_of(' ');
    const bool leadingQuote = first != std::string::npos && text[first] == '"';
    if (!comma && !leadingQuote) {
        return {inCodePage, ""};
    }
    if (text.find('"') != std::string::npos) {
        return {std::nullopt, "a double quote with a comma, or at its start"};
    }
    return {'"' + inCodePage + '"', ""};
}

// As typedText, and no longer than an answer can be: the line editor takes no more, and a record
// holding more would not be replayed.
TypedText typedAnswer(const std::string& text)
{
    TypedText typed = typedText(text);
    if (typed.text && typed.text->size() > maxAnswerLength) {
        return {std::nullopt, "longer than the " + std::to_string(maxAnswerLength) + " characters of an answer"};
    }
    return typed;
}

RuleAnswer textAnswer(Reads& reads, Source source, std::string_view field, const std::string& text)
{
    if (text.empty()) {
        reads.empty(source, field);
        return reads.answer(text);
    }
    reads.note(source, field, text);
    const TypedText typed = typedAnswer(text);
    if (!typed.text) {
        reads.cannot("the " + std::string(field) + " cannot be typed as it stands (" + typed.whyNot + ")");
    }
    return reads.answer(typed.text.value_or(""));
}

// Why a race of this distance has no code of the menu: "its distance, 3520 yards, is not within ...".
std::string offTheMenu(std::string_view whose, std::int32_t yards)
{
    return std::string(whose) + ", " + std::to_string(yards) +
           " yards, is not within 110 yards of a distance of the menu";
}

}  // namespace

std::vector<const Entry*> ratedEntries(const Race& race)
{
    std::vector<const Entry*> rated;
    for (const Entry& entry : race.entries) {
        if (!entry.scratched && rated.size() < horsesRatedPerRace) {
            rated.push_back(&entry);
        }
    }
    return rated;
}

std::optional<std::string> whyNotRated(const Race& race)
{
    if (todaysCode(race.distance.yards)) {
        return std::nullopt;
    }
    return offTheMenu("its distance", race.distance.yards);
}

RuleAnswer track(const RuleContext& context)
{
    Reads reads;
    return textAnswer(reads, todaysRace, field::track.meaning, context.race->track);
}

RuleAnswer date(const RuleContext& context)
{
    Reads reads;
    reads.note(todaysRace, field::date.meaning, context.race->date);
    return reads.answer(context.race->date.text());
}

RuleAnswer raceNumber(const RuleContext& context)
{
    Reads reads;
    reads.note(todaysRace, field::raceNumber.meaning, context.race->raceNumber);
    return reads.answer(std::to_string(context.race->raceNumber));
}

RuleAnswer todaysDistance(const RuleContext& context)
{
    Reads reads;
    const Distance& distance = context.race->distance;
    reads.note(todaysRace, field::distance.meaning, distance);
    const std::optional<DistanceCode> code = todaysCode(distance.yards);
    if (!code) {
        reads.cannot(offTheMenu("today's distance", distance.yards));
    }
    return reads.answer(code ? std::to_string(*code) : "");
}

RuleAnswer horseName(const RuleContext& context)
{
    Reads reads;
    return textAnswer(reads, theHorse, field::horseName.meaning, context.entry->name);
}

RuleAnswer anotherHorse(const RuleContext& context)
{
    Reads reads;
    const std::size_t horses = ratedEntries(*context.race).size();
    reads.note(todaysRace, "horses rated", static_cast<int>(horses));
    return reads.yesNo(static_cast<std::size_t>(context.horse) < horses);
}

RuleAnswer anotherRace(const RuleContext& context)
{
    Reads reads;
    reads.note(theCard, "races after this one", std::string(context.anotherRace ? "yes" : "no"));
    return reads.yesNo(context.anotherRace);
}

}  // namespace qzm::pp
