#pragma once
// Replies to questions and key waits: typed at the keyboard, or given by the console's answer source
// while it has them; every reply taken goes to the source's record with the question it answers.
#include <string>

#include "console/answer_source.hpp"
#include "console/console.hpp"

namespace qzm {

struct Reply {
    enum class From { Keyboard, Prepared, Misfit };
    From from = From::Keyboard;
    std::string text;      // the answer; for a Misfit, the notice
    Asked asked;           // what the dialogue asked
    std::string question;  // the question's text as written; taken only while the answers are recorded
};

// The prompt is on the screen: the answer typed with the line editor, or the prepared one laid out
// as if typed. The cursor is then at column 1 of the row after the answer.
// `id` names the question, asked where `Console::questionPlace` stands.
Reply replyToQuestion(Console& console, QuestionId id);
// The reader accepted the answer: it is recorded.
void acceptReply(Console& console, const Reply& reply);
// The reader refused the answer. For a typed one nothing is done (the question shows "Redo from
// start"); a prepared one ends the replay and its notice is written instead, as is a Misfit's.
// True when the notice was written.
bool refuseReply(Console& console, const Reply& reply);

// The key wait: a key taken, or a prepared key; a prepared answer in its place ends the replay
// with a notice, and a key is then taken. The reply is recorded.
void replyToKeyWait(Console& console, QuestionId id);

// True while an answer source replays prepared replies.
bool replaying(const Console& console);

}  // namespace qzm
