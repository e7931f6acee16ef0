#include "pp/rule_answer.hpp"

#include <utility>

namespace qzm::pp {

std::string fromText(const DataAnswer& answer)
{
    std::string text;
    std::string_view source;
    for (const FieldRead& read : answer.fields) {
        if (text.empty() || read.source != source) {
            text += text.empty() ? "from " : "; ";
            text += read.source + ": ";
            source = read.source;
        } else {
            text += ", ";
        }
        text += read.field + " " + read.value;
    }
    return text;
}

void Reads::note(std::string_view source, std::string_view field, std::string value)
{
    if (fields_.empty()) {
        fields_.reserve(4);  // a rule reads a few fields: room for them at once, not grown one by one
    }
    fields_.push_back({std::string(source), std::string(field), std::move(value)});
}

void Reads::empty(std::string_view source, std::string_view field)
{
    cannot("the " + std::string(field) + " of " + std::string(source) + " is empty");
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
