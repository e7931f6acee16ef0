#include "report/csv_file.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "report/csv_rows.hpp"
#include "system/append_whole.hpp"
#include "system/linked_name.hpp"

namespace qzm {

namespace {

std::string refusal(const std::string& path, std::string_view why)
{
    return "cannot append the results to '" + path + "': " + std::string(why);
}

std::string waitLine(const std::string& path)
{
    return "waiting for another program to unlock '" + path + "'";
}

struct OpenedToAppend {
    int descriptor = -1;
    std::optional<std::string> created;  // the name of the file made here, where it was
    std::string why;                     // without a descriptor: why not
};

// The file that `path` names now, open to append to, and to read where it may be, to see whether its
// last line is ended; made when there is none. A plain file only: a race can be taken back from a
// plain file alone, a pipe or a device could be left with half of one. A symbolic link at the name
// is followed only where the kernel's rule would follow it (one that another user put in a folder
// such as /tmp is refused as the kernel refuses it), and may point to a file yet to be made.
OpenedToAppend openToAppend(const std::string& path)
{
    const std::optional<LinkedName> linked = followLinks(path);
    if (!linked) {
        return {-1, std::nullopt, std::strerror(EACCES)};
    }
    const std::string& file = linked->path;
    // Asked before the open, which could wait for a pipe's reader or start a device; what is put
    // there meanwhile is not waited for (O_NONBLOCK) and is refused by its status.
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        return {-1, std::nullopt, S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "not a plain file"};
    }
    const int appending = O_APPEND | O_CLOEXEC | O_NONBLOCK | linked->openFlags;
    OpenedToAppend opened;
    opened.descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | appending, 0666);
    if (opened.descriptor >= 0) {
        opened.created = file;
    } else if (errno == EEXIST) {
        opened.descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | appending, 0666);
        if (opened.descriptor < 0 && errno == EACCES) {
            opened.descriptor = ::open(file.c_str(), O_WRONLY | appending);
        }
    }
    if (opened.descriptor < 0) {
        return {-1, std::nullopt, std::strerror(errno)};
    }
    if (::fstat(opened.descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(opened.descriptor);
        return {-1, std::nullopt, "not a plain file"};
    }
    return opened;
}

// A descriptor closed at the end of the scope.
class Closing {
public:
    explicit Closing(int descriptor) : descriptor_(descriptor) {}
    ~Closing() { ::close(descriptor_); }
    Closing(const Closing&) = delete;
    Closing& operator=(const Closing&) = delete;

private:
    int descriptor_;
};

// A file replaced or removed while its lock was waited for is opened again, a few times at most.
constexpr int opensPerRace = 5;

}  // namespace

std::optional<std::string> CsvFile::openFor(const std::string& path, const LockWaitTeller& waiting)
{
    path_ = path;
    const OpenedToAppend opened = openToAppend(path);
    if (opened.descriptor < 0) {
        return refusal(path, opened.why);
    }
    const Closing closing(opened.descriptor);
    created_ = opened.created;  // made here: a run refused later takes it away again
    identity_ = identityOfDescriptor(opened.descriptor);
    // A race that an earlier run was adding when SIGKILL ended it is taken out again.
    const AppendLock lock(opened.descriptor, [&] {
        if (waiting) {
            waiting(waitLine(path));
        }
    });
    (void)settleCutAppend(lock);
    return std::nullopt;
}

void CsvFile::withdraw()
{
    if (created_) {
        ::unlink(created_->c_str());
        created_.reset();
    }
    identity_.reset();
}

std::string CsvFile::refuse(std::string_view why)
{
    withdraw();
    return refusal(path_, why);
}

CsvFile::RaceAdded CsvFile::appendRace(const RaceCard& card, std::string_view place,
                                       const std::function<void()>& waiting)
{
    if (!identity_) {
        return {};
    }
    const std::string rows = csvRaceRows(card);
    bool told = false;
    const auto tellOnce = [&] {
        if (!told && waiting) {
            waiting();
        }
        if (!told && laterWaits_) {
            laterWaits_(waitLine(path_));
        }
        told = true;
    };
    std::optional<AppendOutcome> outcome;
    std::string why;
    for (int opens = 1; !outcome && why.empty(); ++opens) {
        const OpenedToAppend opened = openToAppend(path_);
        if (opened.descriptor < 0) {
            why = opened.why;
            break;
        }
        const Closing closing(opened.descriptor);
        const AppendLock lock(opened.descriptor, tellOnce);
        const std::optional<FileIdentity> appendedTo = identityOfDescriptor(opened.descriptor);
        if (opens < opensPerRace && identityOfFile(path_) != appendedTo) {
            continue;  // no longer the file of that name
        }
        identity_ = appendedTo;
        outcome = appendWhole(lock, rows, csvHeader(), "\r\n");
    }
    RaceAdded added;
    if (outcome && outcome->unnoted && !unnotedTold_) {
        unnotedTold_ = added.cannotTakeBackFirst = true;
        endLines_.push_back("'" + path_ +
                            "' keeps no notes of its appends: a race cut short by a kill would stay in it");
    }
    if (outcome && outcome->error == 0) {
        return added;
    }
    if (outcome) {
        why = std::strerror(outcome->error);
        if (outcome->partLeft) {
            why += ", and part of it is left at the end of the file";
        }
    }
    endLines_.push_back(std::string(place) + " was not added to '" + path_ + "': " + why);
    added.notAdded = why;
    return added;
}

}  // namespace qzm
