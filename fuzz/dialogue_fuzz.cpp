// The whole dialogue under any keys, on the headless console. Each byte is a key, as for the line
// editor (F0-FE the extended keys, FF the next byte as a character), except EF, which lets a pause
// run out, and '/', which is typed as '\' so that no results file lands outside the scratch
// directory the target works in.
//
// At every wait after the frame is drawn, the frame is as drawn and the cursor in the viewport; every
// hard copy and every results file is a whole race report of at most 15 horses whose points are in
// their ranges.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "driver/dialogue_driver.hpp"
#include "fuzz/fuzz_check.hpp"
#include "testing/files.hpp"
#include "testing/frame_watch.hpp"
#include "testing/headless.hpp"
#include "testing/session.hpp"
#include "tests/sessions/race_report_reading.hpp"

namespace {

using namespace qzm;

constexpr std::array<std::string_view, 15> extendedKeys = {
    "{Left}", "{Right}", "{Up}", "{Down}", "{Home}", "{End}", "{Ins}", "{Del}",
    "{CtrlLeft}", "{CtrlRight}", "{CtrlEnd}", "{PgUp}", "{PgDn}", "{F1}", "{F12}",
};

std::string markupOf(std::uint8_t byte)
{
    return byte == '/' ? "\\" : keyMarkup(characterKey(byte));
}

void requireWholeReport(std::string_view bytes, sessions::ReportMedium medium, std::string_view input)
{
    const sessions::ReportRead report = sessions::readRaceReport(bytes, medium);
    QZM_FUZZ_REQUIRE(report.problems.empty(), input);
    QZM_FUZZ_REQUIRE(!report.rows.empty() && report.rows.size() <= 15, input);
    for (const sessions::ReportRow& row : report.rows) {
        QZM_FUZZ_REQUIRE(row.bestAbility >= 0 && row.bestAbility <= 26 && row.secondAbility >= 0 &&
                             row.secondAbility <= row.bestAbility, input);
        const int early = row.earlySpeedPoints;
        QZM_FUZZ_REQUIRE(early == 0 || early == 2 || early == 3 || early == 4 || early == 6, input);
        QZM_FUZZ_REQUIRE(row.formPoints == 0 || row.formPoints == 2 || row.formPoints == 4, input);
        QZM_FUZZ_REQUIRE(row.formRating == " Q" || row.formRating == " U" || row.formRating == "NQ", input);
    }
}

}  // namespace

// Results files go to a directory of the target's own, emptied after every input and removed at the
// end; the fuzzer's own paths stay relative to where it was started.
std::filesystem::path scratch;

void removeScratch()
{
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qzm-fuzz-dialogue-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    scratch = pattern;
    std::atexit(removeScratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    test::HeadlessSession session;
    HeadlessBackend& keys = session.keys;
    test::FrameWatch frame;
    const auto look = [&frame, input](const Screen& screen) {
        QZM_FUZZ_REQUIRE(!frame.look(screen), input);
    };

    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(scratch);
    keys.whenWaiting(look);
    for (std::size_t at = 0; at < size; ++at) {
        const std::uint8_t byte = data[at];
        if (byte == 0xEF) {
            keys.idle();
        } else if (byte == 0xFF) {
            if (++at < size) keys.type(markupOf(data[at]));
        } else if (byte >= 0xF0) {
            keys.type(extendedKeys[byte - 0xF0]);
        } else {
            keys.type(markupOf(byte));
        }
        keys.whenWaiting(look);
    }
    session.run(runDialogue);  // to its end, until the keys run out, or to a break

    for (const std::string& job : session.printer.jobs()) {
        requireWholeReport(job, sessions::ReportMedium::Paper, input);
    }
    for (const std::string& name : test::directoryEntries(".")) {
        QZM_FUZZ_REQUIRE(std::filesystem::is_regular_file(name) && name.size() >= 4 &&
                             name.substr(name.size() - 4) == ".qzm", input);
        requireWholeReport(test::readWholeFile(name), sessions::ReportMedium::ResultsFile, input);
        std::filesystem::remove(name);
    }
    std::filesystem::current_path(started);
    return 0;
}
