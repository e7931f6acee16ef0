#pragma once
// What a rule gives for one question: the answer as the user would type it with the fields it was
// read from, or why the data cannot answer (the question then goes to the keyboard), or that the
// question is the user's.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "pp/date.hpp"
#include "pp/values.hpp"

namespace qzm::pp {

// Where a field was read: "today's race", "the horse", "the card", or a numbered one, "paceline 1",
// "workout 3".
struct Source {
    std::string_view name;  // text that lives as long as the program
    int number = 0;         // from 1 where the source is numbered, else 0

    std::string text() const;
    friend bool operator==(const Source&, const Source&) = default;
};

// The value of a field as it was read; its text (lengths "1.5", a time "46.00", a distance "1430
// (about)") is made only where a record or a test asks for it, not at every question.
using FieldValue = std::variant<int, Lengths, Time, Distance, Date, std::string>;
std::string valueText(const FieldValue& value);

// A field read and its value, as a record names it: "paceline 1", "finish position", "2".
struct FieldRead {
    Source source;
    std::string_view field;  // a layout field's meaning or another text that lives as long as the program
    FieldValue value;
};

struct DataAnswer {
    std::string text;
    std::vector<FieldRead> fields;
};

// The data cannot answer: the line that says why ("the finish position of paceline 1 is empty").
struct NoData {
    std::string why;
};

// A judgement that no rule makes, or a question that is always the user's (the hard copy).
struct UsersAnswer {};

// A key wait: passed, as by a key.
struct PassKey {};

using RuleAnswer = std::variant<DataAnswer, NoData, UsersAnswer, PassKey>;

// The fields of an answer for its record, grouped by where they stand in the order read: "from
// paceline 1: finish position 2, finish lengths behind 1.5; today's race: purse 25000".
std::string fromText(const DataAnswer& answer);

// Collects the fields a rule reads and the first one that is empty.
class Reads {
public:
    // Notes the value of a field that is there.
    void note(Source source, std::string_view field, FieldValue value);
    // Notes an empty field; the first one noted is the one the answer names.
    void empty(Source source, std::string_view field);
    // Notes a reason the data cannot answer besides an empty field.
    void cannot(std::string why);
    // Takes the fields that `other` noted, not its empty ones: for a rule that judges those itself.
    void keepFields(const Reads& other);

    bool complete() const { return why_.empty(); }
    // The answer, or NoData where a field was empty. The fields noted go with the answer, not
    // copied: a rule's Reads gives one answer.
    RuleAnswer answer(std::string text);
    RuleAnswer yesNo(bool yes) { return answer(yes ? "y" : "n"); }

private:
    std::vector<FieldRead> fields_;
    std::string why_;
};

}  // namespace qzm::pp
