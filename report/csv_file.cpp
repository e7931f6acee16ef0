#include "report/csv_file.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "report/csv_rows.hpp"
#include "system/append_whole.hpp"

namespace qzm {

namespace {

std::string refusal(const std::string& path, std::string_view why)
{
    return "cannot append the results to '" + path + "': " + std::string(why);
}

}  // namespace

CsvFile::~CsvFile()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

std::optional<std::string> CsvFile::openFor(const std::string& path)
{
    // A race can be taken back from a plain file only: a pipe or a device could be left with half of
    // one. Asked before the open, which could wait for a pipe's reader or start a device.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        return refusal(path, S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "not a plain file");
    }
    // Made here when there was none: a run refused later takes it away again.
    descriptor_ = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    created_ = descriptor_ >= 0;
    if (descriptor_ < 0 && errno == EEXIST) {
        // There, or a symbolic link, which may point to a file yet to be made. Read as well where it
        // may be, to see whether its last line is ended.
        descriptor_ = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (descriptor_ < 0 && errno == EACCES) {
            descriptor_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        }
    }
    if (descriptor_ < 0) {
        return refusal(path, std::strerror(errno));
    }
    path_ = path;
    if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        return refuse("not a plain file");
    }
    identity_ = identityOf(status);
    // A race that an earlier run was adding when SIGKILL ended it is taken out again.
    (void)takeBackCutAppend(descriptor_);
    return std::nullopt;
}

void CsvFile::withdraw()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (created_) {
        ::unlink(path_.c_str());
        created_ = false;
    }
    identity_.reset();
}

std::string CsvFile::refuse(std::string_view why)
{
    withdraw();
    return refusal(path_, why);
}

std::optional<std::string> CsvFile::appendRace(const RaceCard& card, std::string_view place)
{
    if (descriptor_ < 0) {
        return std::nullopt;
    }
    const AppendOutcome outcome = appendWhole(descriptor_, csvRaceRows(card), csvHeader(), "\r\n");
    if (outcome.error == 0) {
        return std::nullopt;
    }
    std::string why = std::strerror(outcome.error);
    if (outcome.partLeft) {
        why += ", and part of it is left at the end of the file";
    }
    failures_.push_back(std::string(place) + " was not added to '" + path_ + "': " + why);
    return why;
}

}  // namespace qzm
