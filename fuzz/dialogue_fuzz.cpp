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
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/device.hpp"
#include "console/headless.hpp"
#include "driver/dialogue_driver.hpp"
#include "fuzz/fuzz_check.hpp"
#include "tests/sessions/race_report_reading.hpp"

namespace {

using namespace qzm;

constexpr std::array<std::string_view, 15> extendedKeys = {
    "{Left}", "{Right}", "{Up}", "{Down}", "{Home}", "{End}", "{Ins}", "{Del}",
    "{CtrlLeft}", "{CtrlRight}", "{CtrlEnd}", "{PgUp}", "{PgDn}", "{F1}", "{F12}",
};

std::string markupOf(std::uint8_t byte)
{
    switch (byte) {
    case '\r': return "{Enter}";
    case 27: return "{Esc}";
    case '\t': return "{Tab}";
    case 8: return "{Bksp}";
    case 3: return "{CtrlC}";
    case '{': return "{{";
    case '/': return "\\";
    default:
        return byte < 128 ? std::string(1, static_cast<char>(byte))
                          : cp437ToUtf8(std::string(1, static_cast<char>(byte)));
    }
}

class PaperPrinter : public Printer {
public:
    ByteSink& beginJob() override
    {
        paper_.clear();
        return paper_;
    }
    DeviceError endJob() override
    {
        jobs.push_back(paper_.bytes());
        return DeviceError::None;
    }
    std::vector<std::string> jobs;

private:
    StringSink paper_;
};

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

struct FrameWatch {
    std::string_view input;
    bool drawn = false;
    Screen frame;

    void check(const Screen& screen)
    {
        if (!drawn) {
            drawn = screen.viewportTop == 5;
            frame = screen;
            return;
        }
        QZM_FUZZ_REQUIRE(screen.viewportTop == 5 && screen.viewportBottom == 19, input);
        QZM_FUZZ_REQUIRE(screen.cursorRow >= 5 && screen.cursorRow <= 19, input);
        for (int row : {1, 2, 3, 4, 20, 21, 22, 23, 24, 25}) {
            for (int column = 1; column <= screenColumns; ++column) {
                QZM_FUZZ_REQUIRE(screen.at(row, column) == frame.at(row, column), input);
            }
        }
    }
};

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
    HeadlessBackend keys;
    PaperPrinter printer;
    Console console(keys);
    console.printerDevice = &printer;
    FrameWatch watch{input, false, {}};
    const auto look = [&watch](const Screen& screen) { watch.check(screen); };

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
    try {
        runDialogue(console);
    } catch (const RunEnded&) {
        // the keys ran out, or a break
    }

    for (const std::string& job : printer.jobs) requireWholeReport(job, sessions::ReportMedium::Paper, input);
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const std::string name = entry.path().filename().string();
        QZM_FUZZ_REQUIRE(entry.is_regular_file() && name.size() >= 4 && name.substr(name.size() - 4) == ".qzm", input);
        requireWholeReport(bytes, sessions::ReportMedium::ResultsFile, input);
        std::filesystem::remove(entry.path());
    }
    std::filesystem::current_path(started);
    return 0;
}
