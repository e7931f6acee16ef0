#pragma once
// Replies that are not typed: answers prepared beforehand, given before the keyboard is asked, and
// the record of every reply taken. The console asks its answer source at each question and key
// wait; the source itself (a file of answers, say) belongs to the program.
#include <optional>
#include <string>
#include <string_view>

#include "card/question.hpp"

namespace qzm {

// What the dialogue waits for: an answer ended by Enter, or any key.
enum class Awaited { Answer, Key };

struct PreparedReply {
    enum class Kind {
        None,    // nothing prepared (any more): the keyboard replies
        Reply,   // `text` is the answer, as if typed (empty for a key)
        Misfit,  // what was prepared does not fit here: `text` is the notice, the keyboard replies
        // The keyboard replies to a question; where its input has ended, `text` is the answer, as
        // if typed (a question declined where nobody is left to answer it).
        UnlessEnded,
        // The keyboard replies to a question, after `text`, a notice on a line of its own under the
        // question, and the question's row again.
        NoticeFirst,
    };
    Kind kind = Kind::None;
    std::string text;
};

// Whence a reply taken came.
enum class Given { Typed, Prepared };

class AnswerSource {
public:
    virtual ~AnswerSource() = default;

    // The prepared reply to what is awaited now, the question `asked`; after a Misfit, None for the
    // question asked again.
    virtual PreparedReply next(Awaited awaited, const Asked& asked) = 0;
    // The question refused the prepared answer last given: nothing more is prepared. The notice.
    virtual std::string refused() = 0;
    // True while prepared replies are being given: a replay is not held up by timed pauses.
    virtual bool replaying() const = 0;

    // True while the replies taken are recorded; once false, it stays false. Only then does the
    // console take each question from its transcript and give the replies to taken().
    virtual bool recording() const = 0;
    // A reply taken, prepared or typed as `given` says, to the question `asked`, with the question as the
    // dialogue wrote it and where the dialogue stands (`Console::place`). A notice when it cannot be kept.
    [[nodiscard]] virtual std::optional<std::string> taken(Awaited awaited, const Asked& asked, Given given,
                                                         std::string_view question, std::string_view place,
                                                         std::string_view answer) = 0;
};

}  // namespace qzm
