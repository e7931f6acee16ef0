#pragma once
// The answer source of qzm: replies replayed from a file given with --answers, and every reply
// taken recorded in a file given with --record, each written through to the disk as it is given.
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "console/answer_source.hpp"
#include "driver/answer_lines.hpp"
#include "system/file_identity.hpp"

namespace qzm {

class AnswerFile : public AnswerSource {
public:
    AnswerFile() = default;
    AnswerFile(const AnswerFile&) = delete;
    AnswerFile& operator=(const AnswerFile&) = delete;
    ~AnswerFile() override;

    // Each gives nothing when done, else the line for standard error. The answers are read whole
    // at once, before the record is opened.
    [[nodiscard]] std::optional<std::string> replayFrom(const std::string& path);
    [[nodiscard]] std::optional<std::string> recordTo(const std::string& path);
    // For tests: the text of an answer file, replayed.
    void replayText(std::string_view text);

    // The line of the first prepared reply left unused when the dialogue ended, if any.
    std::optional<int> firstUnusedLine() const;
    // When the record could not take a reply: the line for standard error, naming the last line
    // that the file holds and why the rest is missing. The notice on the screen may have scrolled
    // away, or gone by in a replay.
    const std::optional<std::string>& recordFailure() const { return recordFailure_; }

    PreparedReply next(Awaited awaited) override;
    std::string refused() override;
    bool replaying() const override;
    bool recording() const override;
    bool holdsFile(const FileIdentity& file) const override;
    [[nodiscard]] std::optional<std::string> taken(Awaited awaited, std::string_view question,
                                                 std::string_view place, std::string_view answer) override;

private:
    std::string stop(int line, std::string_view why);

    std::vector<PreparedLine> lines_;
    std::size_t next_ = 0;
    bool stopped_ = false;
    int lastGivenLine_ = 0;
    std::optional<FileIdentity> replayed_;  // the file replayed, and the record: no results file replaces them
    std::optional<FileIdentity> recorded_;
    int recordFd_ = -1;
    std::string recordPath_;
    off_t recordedBytes_ = 0;  // the header and the whole replies written
    int recordedLines_ = 0;    // the lines of those
    std::optional<std::string> recordFailure_;
};

}  // namespace qzm
