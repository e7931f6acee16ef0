#pragma once
// What a rule gives for one question: the answer as the user would type it with the fields it was
// read from, or why the data cannot answer (the question then goes to the keyboard), or that the
// question is the user's.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qzm::pp {

// A field read and its value, as a record names it: "paceline 1", "finish position", "2".
struct FieldRead {
    std::string source;  // "today's race", "the horse", "paceline 1", "workout 3"
    std::string field;
    std::string value;

    friend bool operator==(const FieldRead&, const FieldRead&) = default;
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
    void note(std::string_view source, std::string_view field, std::string value);
    // Notes an empty field; the first one noted is the one the answer names.
    void empty(std::string_view source, std::string_view field);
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
