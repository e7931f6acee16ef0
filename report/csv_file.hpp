#pragma once
// The CSV file of a run: opened for appending before the dialogue starts; after each race's results
// table, the race's rows are appended to it as a whole, the header first into an empty file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "card/race_card.hpp"
#include "system/file_identity.hpp"

namespace qzm {

class CsvFile {
public:
    CsvFile() = default;
    CsvFile(const CsvFile&) = delete;
    CsvFile& operator=(const CsvFile&) = delete;
    ~CsvFile();

    // Opens the file at `path` (as given) for appending, creating it when there is none. Nothing when
    // done, else the line for standard error: a directory or anything but a plain file, or a file
    // that cannot be opened for appending.
    [[nodiscard]] std::optional<std::string> openFor(const std::string& path);
    // For a run refused after the file was opened: closed, and removed where this run created it.
    void withdraw();
    // The same for a refusal of the file itself: withdrawn, and the line for standard error.
    std::string refuse(std::string_view why);
    bool isOpen() const { return descriptor_ >= 0; }
    const std::string& path() const { return path_; }
    const std::optional<FileIdentity>& identity() const { return identity_; }

    // Appends the race's rows. Nothing when they are in the file, whole and on the disk; else why
    // not, and the file is as before. Each failure is kept, with `place` naming the race, for
    // failures().
    [[nodiscard]] std::optional<std::string> appendRace(const RaceCard& card, std::string_view place);
    // One line per race not appended, for standard error at the end: the notice on the screen may
    // have gone by in a replay.
    const std::vector<std::string>& failures() const { return failures_; }

private:
    int descriptor_ = -1;
    bool created_ = false;
    std::string path_;
    std::optional<FileIdentity> identity_;
    std::vector<std::string> failures_;
};

}  // namespace qzm
