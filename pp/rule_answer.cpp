#include "pp/rule_answer.hpp"

#include <utility>

#include "pp/times.hpp"

namespace qzm::pp {

std::string Source::text() const
{
    return number == 0 ? std::string(name) : std::string(name) + " " + std::to_string(number);
}

std::string valueText(const FieldValue& value)
{
    struct Text {
        std::string operator()(int number) const { return std::to_string(number); }
        std::string operator()(const Lengths& lengths) const { return hundredthsText(lengths.hundredths); }
        std::string operator()(const Time& time) const { return secondsText(time.hundredths); }
        std::string operator()(const Distance& distance) const
        {
            return std::to_string(distance.yards) + (distance.about ? " (about)" : "");
        }
        std::string operator()(const Date& date) const { return date.text(); }
        std::string operator()(const std::string& text) const { return text; }
    };
    return std::visit(Text{}, value);
}

std::string fromText(const DataAnswer& answer)
{
    std::string text;
    const Source* source = nullptr;
    for (const FieldRead& read : answer.fields) {
        if (source == nullptr || read.source != *source) {
            text += source == nullptr ? "from " : "; ";
            text += read.source.text() + ": ";
            source = &read.source;
        } else {
            text += ", ";
        }
        text += std::string(read.field) + " " + valueText(read.value);
    }
    return text;
}

void Reads::note(Source source, std::string_view field, FieldValue value)
{
    if (fields_.empty()) {
        fields_.reserve(4);  // a rule reads a few fields: room for them at once, not grown one by one
    }
    fields_.push_back({source, field, std::move(value)});
}

void Reads::empty(Source source, std::string_view field)
{
    if (why_.empty()) {
        why_ = "the " + std::string(field) + " of " + source.text() + " is empty";
    }
}

void Reads::cannot(std::string why)
{
    if (why_.empty()) {
        why_ = std::move(why);
    }
}

void Reads::keepFields(const Reads& other)
{
    fields_.insert(fields_.end(), other.fields_.begin(), other.fields_.end());
}

RuleAnswer Reads::answer(std::string text)
{
    if (!why_.empty()) {
        return NoData{why_};
    }
    return DataAnswer{std::move(text), std::move(fields_)};
}

}  // namespace qzm::pp
