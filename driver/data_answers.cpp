#include "driver/data_answers.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <variant>

#include "pp/ability_rules.hpp"
#include "pp/card_rules.hpp"
#include "pp/rules.hpp"

namespace qzm {

namespace {

// The shape of a notice: what was wrong, then that the keyboard answers.
std::string dataCannotAnswer(std::string_view why)
{
    return "The data cannot answer: " + std::string(why) + ".";
}

}  // namespace

DataRun planDataRun(const pp::Card& card, std::optional<int> only)
{
    DataRun run;
    for (const pp::Race& race : card.races) {
        if (only && race.raceNumber != *only) {
            continue;
        }
        const std::string name = "race " + std::to_string(race.raceNumber);
        if (const std::optional<std::string> why = pp::whyNotRated(race)) {
            run.leftOut.push_back(name + " is not rated: " + *why);
            continue;
        }
        const auto running =
            std::ranges::count_if(race.entries, [](const pp::Entry& entry) { return !entry.scratched; });
        if (running == 0) {
            run.leftOut.push_back(name + " is not rated: every horse of it is scratched");
            continue;
        }
        // The track and the date are asked once, for the whole card: they are the first race's, and a
        // race of another track or day would be rated under them.
        if (!run.races.empty() && (race.track != run.races.front()->track || race.date != run.races.front()->date)) {
            run.leftOut.push_back(name + " of " + race.track + " on " + race.date.text() +
                                  " is not rated: the card rated is of " + run.races.front()->track + " on " +
                                  run.races.front()->date.text());
            continue;
        }
        if (static_cast<std::size_t>(running) > pp::horsesRatedPerRace) {
            run.leftOut.push_back(name + " has " + std::to_string(running) + " horses: the first " +
                                  std::to_string(pp::horsesRatedPerRace) + " are rated");
        }
        run.races.push_back(&race);
    }
    return run;
}

DataAnswers::DataAnswers(DataRun run, DataRunChoices choices, AnswerFile* record)
    : run_(std::move(run)), choices_(std::move(choices)), record_(record)
{
    for (const pp::Race* race : run_.races) {
        std::vector<RatedHorse>& horses = horses_.emplace_back();
        for (const pp::Entry* entry : pp::ratedEntries(*race)) {
            horses.push_back({entry, pp::ratedPacelines(*entry, choices_.pastRacesToRate)});
        }
    }
}

pp::RuleAnswer DataAnswers::ruleAnswer(const Asked& asked) const
{
    // The track and the date are asked before the first race: they are the first race's.
    const std::size_t race = static_cast<std::size_t>(std::max(asked.place.race, 1));
    if (race > run_.races.size()) {
        return pp::UsersAnswer{};  // a race beyond those of the card: the user went on with one
    }
    pp::RuleContext context;
    context.race = run_.races[race - 1];
    context.horse = asked.place.horse;
    context.anotherRace = race < run_.races.size();
    context.pastRace = asked.place.pastRace;
    context.pastRacesToRate = choices_.pastRacesToRate;
    if (asked.place.horse > 0) {
        const std::vector<RatedHorse>& horses = horses_[race - 1];
        if (static_cast<std::size_t>(asked.place.horse) > horses.size()) {
            return pp::UsersAnswer{};  // a horse beyond those of the race
        }
        const RatedHorse& horse = horses[static_cast<std::size_t>(asked.place.horse) - 1];
        context.entry = horse.entry;
        context.ratedPacelines = &horse.ratedPacelines;
        context.dirtRecheckTaken =
            dirtRechecked_ && dirtRechecked_->race == asked.place.race && dirtRechecked_->horse == asked.place.horse;
    }
    return pp::answerFor(asked.id, context);
}

PreparedReply DataAnswers::next(Awaited awaited, const Asked& asked)
{
    if (keyboardFor_ == asked) {
        return {};  // asked again, after the notice: the keyboard answers, keyboardWhy_ kept
    }
    keyboardFor_.reset();
    lastAsked_ = asked;
    lastAnswer_ = pp::UsersAnswer{};
    lastDeclined_ = false;
    keyboardWhy_.clear();
    if (asked.id == QuestionId::DirtRecheckKey) {
        dirtRechecked_ = QuestionPlace{asked.place.race, asked.place.horse, 0};
    }
    if (awaited == Awaited::Key) {
        return {PreparedReply::Kind::Reply, ""};  // a key wait is passed
    }
    if (std::ranges::find(choices_.askUser, asked.id) != choices_.askUser.end()) {
        return {};
    }
    if (asked.id == QuestionId::HardCopy || asked.id == QuestionId::SaveFile) {
        lastDeclined_ = true;
        return {PreparedReply::Kind::UnlessEnded, "n"};
    }
    lastAnswer_ = ruleAnswer(asked);
    if (const auto* answer = std::get_if<pp::DataAnswer>(&lastAnswer_)) {
        return {PreparedReply::Kind::Reply, answer->text};
    }
    if (const auto* noData = std::get_if<pp::NoData>(&lastAnswer_)) {
        keyboardFor_ = asked;  // and where the answer typed is refused, without the notice again
        keyboardWhy_ = noData->why;
        return {PreparedReply::Kind::NoticeFirst, dataCannotAnswer(noData->why)};
    }
    return {};  // the user's, or a key where an answer is awaited
}

std::string DataAnswers::refused()
{
    keyboardFor_ = lastAsked_;
    keyboardWhy_ = "the answer it gave was refused";
    return dataCannotAnswer("its answer is refused here");
}

bool DataAnswers::recording() const
{
    return record_ != nullptr && record_->recording();
}

std::string DataAnswers::noteOf(const Asked& asked, Given given) const
{
    if (given == Given::Typed) {
        if (std::ranges::find(choices_.askUser, asked.id) != choices_.askUser.end()) {
            return "typed at the keyboard, as --ask " + std::string(questionName(asked.id)) + " asks";
        }
        return keyboardWhy_.empty() || lastAsked_ != asked ? "typed at the keyboard"
                                                           : "typed at the keyboard: " + keyboardWhy_;
    }
    if (lastAsked_ != asked) {
        return "";
    }
    if (lastDeclined_) {
        return "declined: the keyboard's input had ended";
    }
    if (const auto* answer = std::get_if<pp::DataAnswer>(&lastAnswer_)) {
        return pp::fromText(*answer);
    }
    return "";
}

std::optional<std::string> DataAnswers::taken(Awaited awaited, const Asked& asked, Given given,
                                              std::string_view question, std::string_view place,
                                              std::string_view answer)
{
    if (record_ == nullptr) {
        return std::nullopt;
    }
    const std::string note = awaited == Awaited::Key ? "" : noteOf(asked, given);
    return record_->takenNoting(awaited, question, place, answer, note);
}

}  // namespace qzm
