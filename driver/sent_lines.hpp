#pragma once
// The lines of the bytes sent into a pipe, kept as far back as its reader may not have taken them:
// which line the reader has taken whole, from the bytes it left unread. Its memory is bounded by
// the pipe's capacity, not by the length of the run.
#include <cstddef>
#include <deque>
#include <string_view>

namespace qzm {

class SentLines {
public:
    // `bytes` went into the pipe after all before.
    void sent(std::string_view bytes);
    // No more than the last `unread` bytes sent can be unread (the pipe holds no more): the lines
    // that end before them are taken for good.
    void takenBefore(std::size_t unread);
    // The whole lines in the bytes sent but the last `unread`.
    int linesTaken(std::size_t unread) const;

private:
    std::size_t bytes_ = 0;
    int linesForgotten_ = 0;
    std::deque<std::size_t> lineEnds_;  // the count of bytes up to each LF not forgotten, with it
};

}  // namespace qzm
