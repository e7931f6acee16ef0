#include "driver/sent_lines.hpp"

#include <algorithm>

namespace qzm {

void SentLines::sent(std::string_view bytes)
{
    for (std::size_t end = bytes.find('\n'); end != std::string_view::npos; end = bytes.find('\n', end + 1)) {
        lineEnds_.push_back(bytes_ + end + 1);
    }
    bytes_ += bytes.size();
}

void SentLines::takenBefore(std::size_t unread)
{
    const std::size_t taken = bytes_ > unread ? bytes_ - unread : 0;
    while (!lineEnds_.empty() && lineEnds_.front() <= taken) {
        lineEnds_.pop_front();
        ++linesForgotten_;
    }
}

int SentLines::linesTaken(std::size_t unread) const
{
    const std::size_t taken = bytes_ > unread ? bytes_ - unread : 0;
    const auto within = std::upper_bound(lineEnds_.begin(), lineEnds_.end(), taken) - lineEnds_.begin();
    return linesForgotten_ + static_cast<int>(within);
}

}  // namespace qzm
