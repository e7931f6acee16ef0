#pragma once
// The answer source of qzm: replies replayed from a file given with --answers, and every reply
// taken recorded in a file given with --record, each written through to the disk as it is given.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "console/answer_source.hpp"
#include "driver/answer_lines.hpp"
#include "driver/sent_lines.hpp"
#include "system/file_identity.hpp"

namespace qzm {

class AnswerFile : public AnswerSource {
public:
    AnswerFile() = default;
    AnswerFile(const AnswerFile&) = delete;
    AnswerFile& operator=(const AnswerFile&) = delete;
    ~AnswerFile() override;

    // Each gives nothing when done, else the line for standard error. The answers are read as the
    // replay goes; the file to replay is opened before the record. Where a FIFO waits for a program
    // at its other end, `waiting` is told what qzm waits for.
    [[nodiscard]] std::optional<std::string> replayFrom(const std::string& path,
                                                        const std::function<void(const std::string&)>& waiting = {});
    [[nodiscard]] std::optional<std::string> recordTo(const std::string& path,
                                                      const std::function<void(const std::string&)>& waiting = {});
    // For tests: the text of an answer file, replayed.
    void replayText(std::string_view text);

    // The line of the first prepared reply left unused when the dialogue ended, if any.
    std::optional<int> firstUnusedLine() const;
    // When the record could not take a reply: the line for standard error, naming the last line
    // that the file holds (into a pipe, the last line that its reader can have taken whole) and why
    // the rest is missing. The notice on the screen may have scrolled away, or gone by in a replay.
    const std::optional<std::string>& recordFailure() const { return recordFailure_; }
    // At the end of the run: a record into a pipe whose reader has gone is closed, and recordFailure()
    // says so and names the last line taken, since the replies left unread in the pipe are lost.
    void finishRecord();
    // Why the replay stopped before its end, if it did: the notice of the screen, for a run that
    // has none.
    const std::optional<std::string>& replayStopped() const { return replayStopped_; }

    // The file replayed and the record, those of them there are.
    std::vector<FileIdentity> files() const;

    // A replay goes by the order of its lines, whatever is asked.
    PreparedReply next(Awaited awaited, const Asked& asked) override;
    std::string refused() override;
    bool replaying() const override;
    bool recording() const override;
    [[nodiscard]] std::optional<std::string> taken(Awaited awaited, const Asked& asked, Given given,
                                                 std::string_view question,
                                                 std::string_view place, std::string_view answer) override;
    // The same, where another source gave the reply: with a comment line `note` (UTF-8) on where the
    // answer came from.
    [[nodiscard]] std::optional<std::string> takenNoting(Awaited awaited, std::string_view question,
                                                       std::string_view place, std::string_view answer,
                                                       std::string_view note);

private:
    std::string stop(int line, std::string_view why);
    // Writes to the record; into a pipe, the lines that went are counted, whole or not.
    [[nodiscard]] bool writeRecord(std::string_view bytes);
    // The last line of the record that is kept, for its failure.
    int lastLineKept() const;
    // The reply that comes next, read ahead; none at the end of the file.
    const std::optional<PreparedLine>& ahead() const;

    // Reading ahead changes nothing that the file holds: it is done where the next reply is asked about.
    mutable std::optional<AnswerLineReader> reader_;
    mutable std::optional<PreparedLine> ahead_;
    mutable bool readAhead_ = false;
    std::string replayText_;
    int replayFd_ = -1;
    bool stopped_ = false;
    std::optional<std::string> replayStopped_;
    int lastGivenLine_ = 0;
    std::optional<FileIdentity> replayed_;
    std::optional<FileIdentity> recorded_;
    int recordFd_ = -1;
    std::string recordPath_;
    off_t recordedBytes_ = 0;  // the header and the whole replies written
    int recordedLines_ = 0;    // the lines of those
    std::optional<SentLines> pipe_;  // a record into a pipe: the lines that its reader may not have taken
    std::optional<std::string> recordFailure_;
};

}  // namespace qzm
