#include "driver/answer_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "system/linked_name.hpp"
#include "system/open_telling_wait.hpp"
#include "system/pipe_reader.hpp"
#include "system/sigpipe_ignored.hpp"
#include "system/write_bytes.hpp"

namespace qzm {

namespace {

std::string fileError(std::string_view what, const std::string& path, std::string_view why)
{
    return std::string(what) + " '" + path + "': " + std::string(why);
}

int lineCount(std::string_view text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

std::string_view faultText(LineFault fault)
{
    switch (fault) {
    case LineFault::CutShort: return "ends inside the answer";
    case LineFault::Untypeable: return "has a character no key types";
    case LineFault::TooLong: return "is longer than 255 characters";
    case LineFault::UnknownMark: return "is neither [key] nor an answer";
    case LineFault::Unreadable: return "cannot be read";
    case LineFault::None: break;
    }
    return "";
}

// A record into a pipe whose reader has gone fails as a full disk does, instead of ending the run.
// `written` is told how many of the bytes went, all or not.
bool writeToRecord(int descriptor, std::string_view bytes, std::size_t& written)
{
    const SigpipeIgnored sigpipe;
    return writeEveryByte(descriptor, bytes, std::nullopt, &written);
}

// Where an open waits: the line for standard error.
std::function<void()> telling(const std::function<void(const std::string&)>& waiting, std::string line)
{
    return [&waiting, line = std::move(line)] {
        if (waiting) {
            waiting(line);
        }
    };
}

}  // namespace

AnswerFile::~AnswerFile()
{
    for (int descriptor : {replayFd_, recordFd_}) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
}

std::optional<std::string> AnswerFile::replayFrom(const std::string& path,
                                                  const std::function<void(const std::string&)>& waiting)
{
    const int fd = openTellingWait(path, O_RDONLY,
                                   telling(waiting, "waiting for a program to write the answers into '" + path + "'"));
    if (fd < 0) {
        return fileError("cannot read answers from", path, std::strerror(errno));
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        ::close(fd);
        return fileError("cannot read answers from", path, std::strerror(EISDIR));
    }
    replayFd_ = fd;
    replayed_ = identityOf(status);
    reader_.emplace([fd](char* buffer, std::size_t size) {
        for (;;) {
            const ssize_t got = ::read(fd, buffer, size);
            if (got >= 0 || errno != EINTR) {
                return static_cast<long>(got);
            }
        }
    });
    return std::nullopt;
}

void AnswerFile::replayText(std::string_view text)
{
    replayText_ = text;
    reader_.emplace([this, offset = std::size_t{0}](char* buffer, std::size_t size) mutable {
        const std::size_t taken = std::min(size, replayText_.size() - offset);
        replayText_.copy(buffer, taken, offset);
        offset += taken;
        return static_cast<long>(taken);
    });
    ahead_.reset();
    readAhead_ = false;
    stopped_ = false;
}

std::optional<std::string> AnswerFile::recordTo(const std::string& path,
                                                const std::function<void(const std::string&)>& waiting)
{
    // A link at the name is followed only where the kernel's rule would follow it: a link that
    // another user put in a folder such as /tmp is refused as the kernel refuses it.
    const std::optional<LinkedName> linked = followLinks(path);
    if (!linked) {
        return fileError("cannot record answers in", path, std::strerror(EACCES));
    }
    struct stat status {};
    if (::stat(linked->path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            return fileError("cannot record answers in", path, std::strerror(EISDIR));
        }
        if (replayed_ == identityOf(status)) {
            return fileError("cannot record answers in", path, "it is the file being replayed");
        }
    }
    recordFd_ = openTellingWait(linked->path, O_WRONLY | O_CREAT | O_TRUNC | linked->openFlags,
                                telling(waiting, "waiting for a program to read the record from '" + path + "'"));
    if (recordFd_ < 0) {
        return fileError("cannot record answers in", path, std::strerror(errno));
    }
    recordPath_ = path;
    recorded_ = identityOfDescriptor(recordFd_);
    if (isPipe(recordFd_)) {
        pipe_.emplace();
    }
    recordedBytes_ = static_cast<off_t>(answerFileHeader.size());
    recordedLines_ = lineCount(answerFileHeader);
    if (!writeRecord(answerFileHeader)) {
        const int error = errno;
        ::close(recordFd_);
        recordFd_ = -1;
        pipe_.reset();
        return fileError("cannot record answers in", path, std::strerror(error));
    }
    return std::nullopt;
}

const std::optional<PreparedLine>& AnswerFile::ahead() const
{
    if (!readAhead_ && reader_) {
        ahead_ = reader_->next();
        readAhead_ = true;
    }
    return ahead_;
}

std::optional<int> AnswerFile::firstUnusedLine() const
{
    if (!replaying()) {
        return std::nullopt;
    }
    return ahead()->number;
}

PreparedReply AnswerFile::next(Awaited awaited, const Asked&)
{
    if (!replaying()) {
        stopped_ = true;
        return {};
    }
    const PreparedLine line = std::move(*ahead_);
    readAhead_ = false;
    lastGivenLine_ = line.number;
    if (line.fault != LineFault::None) {
        return {PreparedReply::Kind::Misfit, stop(line.number, faultText(line.fault))};
    }
    if (line.awaited != awaited) {
        return {PreparedReply::Kind::Misfit,
                stop(line.number, awaited == Awaited::Key ? "is an answer, not [key]" : "is [key], not an answer")};
    }
    return {PreparedReply::Kind::Reply, line.answer};
}

std::string AnswerFile::refused()
{
    return stop(lastGivenLine_, "is refused here");
}

bool AnswerFile::replaying() const
{
    return !stopped_ && ahead().has_value();
}

bool AnswerFile::recording() const
{
    return recordFd_ >= 0;  // a record that failed is closed for good
}

std::vector<FileIdentity> AnswerFile::files() const
{
    std::vector<FileIdentity> files;
    for (const std::optional<FileIdentity>& file : {replayed_, recorded_}) {
        if (file) {
            files.push_back(*file);
        }
    }
    return files;
}

std::string AnswerFile::stop(int line, std::string_view why)
{
    stopped_ = true;
    replayStopped_ = "Answer file line " + std::to_string(line) + " " + std::string(why) + "; the keyboard takes over.";
    return *replayStopped_;
}

std::optional<std::string> AnswerFile::taken(Awaited awaited, const Asked&, Given, std::string_view question,
                                             std::string_view place, std::string_view answer)
{
    return takenNoting(awaited, question, place, answer, {});
}

std::optional<std::string> AnswerFile::takenNoting(Awaited awaited, std::string_view question, std::string_view place,
                                                   std::string_view answer, std::string_view note)
{
    if (recordFd_ < 0) {
        return std::nullopt;
    }
    // Through to the disk at once: a break, a hang-up or a crash keeps every reply before it. While
    // a replay goes on its replies are safe in the file replayed; the reply that ends it syncs them
    // all, so that a replay is not held up by the disk either.
    const std::string reply = recordedReply(awaited, place, question, answer, note);
    if (writeRecord(reply) && (replaying() || ::fdatasync(recordFd_) == 0 || errno == EINVAL || errno == EROFS)) {
        recordedBytes_ += static_cast<off_t>(reply.size());
        recordedLines_ += lineCount(reply);
        return std::nullopt;
    }
    const std::string why = std::strerror(errno);
    recordFailure_ = "the answers after line " + std::to_string(lastLineKept()) + " of '" + recordPath_ +
                     "' were not recorded: " + why;
    // The file keeps whole replies only: a part written is taken back, where the file allows it.
    if (::ftruncate(recordFd_, recordedBytes_) != 0) {
        // a pipe or a device: what was written stays
    }
    ::close(recordFd_);
    recordFd_ = -1;
    return "The answers are no longer recorded: " + why + ".";
}

void AnswerFile::finishRecord()
{
    if (recordFd_ < 0 || !pipe_ || !readerGone(recordFd_)) {
        return;  // what the pipe holds is there for its reader
    }
    const std::size_t unread = bytesUnread(recordFd_).value_or(0);
    if (unread == 0) {
        recordFailure_ =
            "the reader of '" + recordPath_ + "' has gone before the end of the run, having taken every line";
    } else {
        recordFailure_ = "the answers after line " + std::to_string(pipe_->linesTaken(unread)) + " of '" +
                         recordPath_ + "' were not recorded: its reader has gone";
    }
    ::close(recordFd_);
    recordFd_ = -1;
}

bool AnswerFile::writeRecord(std::string_view bytes)
{
    std::size_t written = 0;
    const bool whole = writeToRecord(recordFd_, bytes, written);
    const int error = errno;
    if (pipe_) {
        pipe_->sent(bytes.substr(0, written));
        if (const std::optional<std::size_t> capacity = pipeCapacity(recordFd_)) {
            pipe_->takenBefore(*capacity);
        }
    }
    errno = error;
    return whole;
}

int AnswerFile::lastLineKept() const
{
    if (!pipe_) {
        return recordedLines_;
    }
    // What a reader that has gone left in the pipe is lost; what it holds for one still there is not.
    return pipe_->linesTaken(readerGone(recordFd_) ? bytesUnread(recordFd_).value_or(0) : 0);
}

}  // namespace qzm
