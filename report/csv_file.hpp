#pragma once
// The CSV file of a run: its name tried before the dialogue starts; after each race's results table,
// the race's rows are appended as a whole to the file that the name names then, the header first
// into an empty file.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "card/race_card.hpp"
#include "system/file_identity.hpp"

namespace qzm {

// Told, with a line that says so, when another program holds the file's lock and qzm waits for it.
using LockWaitTeller = std::function<void(const std::string&)>;

class CsvFile {
public:
    // Tries the file at `path` (as given) for appending, creating it when there is none, and takes
    // back a race that SIGKILL cut short there. Nothing when done, else the line for standard error:
    // a directory or anything but a plain file, or a file that cannot be opened for appending.
    [[nodiscard]] std::optional<std::string> openFor(const std::string& path, const LockWaitTeller& waiting = {});
    // For a run refused after the file was tried: removed where this run created it.
    void withdraw();
    // The same for a refusal of the file itself: withdrawn, and the line for standard error.
    std::string refuse(std::string_view why);
    bool isOpen() const { return identity_.has_value(); }
    const std::string& path() const { return path_; }
    // The file that the name named when last opened.
    const std::optional<FileIdentity>& identity() const { return identity_; }

    struct RaceAdded {
        std::optional<std::string> notAdded;  // why the race is not in the file, which is as before
        bool cannotTakeBackFirst = false;     // the first race the file could keep no note of
    };
    // Appends the race's rows to the file that the name names now (made again, with its header, when
    // it has gone), once its lock is had; where another program holds it, `waiting` is called first.
    // Each failure
    // is kept, with `place` naming the race, for endLines().
    [[nodiscard]] RaceAdded appendRace(const RaceCard& card, std::string_view place,
                                       const std::function<void()>& waiting = {});
    // Told as well of each wait for the lock during the run (standard error, where it is not the screen).
    void tellWaitsTo(LockWaitTeller teller) { laterWaits_ = std::move(teller); }
    // The lines for standard error at the end, which a replay may have run past on the screen: each
    // race not added, and once that a race cut short by a kill would stay.
    const std::vector<std::string>& endLines() const { return endLines_; }

private:
    std::optional<std::string> created_;  // the name of the file that openFor made
    bool unnotedTold_ = false;
    std::string path_;
    std::optional<FileIdentity> identity_;
    std::vector<std::string> endLines_;
    LockWaitTeller laterWaits_;
};

}  // namespace qzm
