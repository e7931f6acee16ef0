// A past-performance data file of 12 races of 14 horses, 10 pacelines each, generated: the time qzm
// takes to read it into its card, next to the time Python's csv module takes to read the same file
// into rows. Medians of 21 runs each, wall time, the file in the page cache; Python's own start is
// not counted.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/figure.hpp"
#include "driver/data_answers.hpp"
#include "driver/dialogue_driver.hpp"
#include "pp/read_card.hpp"
#include "testing/pp_lines.hpp"
#include "testing/session.hpp"

namespace {

constexpr int races = 12;
constexpr int horsesPerRace = 14;
constexpr int pacelinesPerHorse = 10;
constexpr int runs = 21;

double median(std::vector<double> seconds)
{
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

std::optional<double> qzmReadSeconds(const std::string& path)
{
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        qzm::pp::Card card;
        if (const auto error = qzm::pp::readCardFile(path, card)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error->text().c_str());
            return std::nullopt;
        }
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (card.races.size() != races) {
            return std::nullopt;
        }
    }
    return median(seconds);
}

std::optional<double> pythonCsvSeconds(const std::string& folder, const std::string& path)
{
    const std::string script =
        "import csv, sys, time\n"
        "times = []\n"
        "for _ in range(" + std::to_string(runs) + "):\n"
        "    start = time.perf_counter()\n"
        "    with open(sys.argv[1], newline='') as f:\n"
        "        rows = list(csv.reader(f))\n"
        "    times.append(time.perf_counter() - start)\n"
        "    assert len(rows) == " + std::to_string(races * horsesPerRace) + " and len(rows[0]) == 1435\n"
        "times.sort()\n"
        "print(times[len(times) // 2])\n";
    const std::string scriptPath = folder + "/read_csv.py";
    std::ofstream(scriptPath) << script;
    FILE* python = popen(("python3 " + scriptPath + " " + path).c_str(), "r");
    if (python == nullptr) {
        return std::nullopt;
    }
    char line[64] = {};
    const bool read = std::fgets(line, sizeof line, python) != nullptr;
    const int status = pclose(python);
    std::remove(scriptPath.c_str());
    if (status != 0 || !read) {
        return std::nullopt;
    }
    return std::strtod(line, nullptr);
}

// The card read and every race of it rated by the data's answers, the dialogue on the headless
// console (no screen drawn, no key typed, the transcript's lines handed to nothing); nothing where a
// question went to the keyboard.
std::optional<double> readAndRatedSeconds(const std::string& path)
{
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        qzm::pp::Card card;
        if (qzm::pp::readCardFile(path, card)) {
            return std::nullopt;
        }
        qzm::DataAnswers answers(qzm::planDataRun(card, std::nullopt), qzm::DataRunChoices{});
        qzm::test::HeadlessSession session;
        session.keys.keepsLinesHanded = false;
        session.console.answerSource = &answers;
        if (const int status = session.run(qzm::runDialogue); status != 0) {
            std::fprintf(stderr, "the card was not rated from its data: %s\n", session.endReason.c_str());
            return std::nullopt;
        }
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return median(seconds);
}

}  // namespace

int main()
{
    char folder[] = "/tmp/qzm-pp-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string path = std::string(folder) + "/TRK0103.DRF";
    const std::string text = qzm::test::ppCard(races, horsesPerRace, pacelinesPerHorse, "\r\n");
    std::ofstream(path, std::ios::binary) << text;

    const std::optional<double> qzmRead = qzmReadSeconds(path);
    const std::optional<double> python = pythonCsvSeconds(folder, path);
    const std::optional<double> rated = readAndRatedSeconds(path);
    std::remove(path.c_str());
    rmdir(folder);
    if (!qzmRead || !python) {
        std::fprintf(stderr, "the card could not be read by %s\n", qzmRead ? "Python's csv" : "qzm");
        return 1;
    }

    std::printf("A past-performance file of %d races of %d horses, %d pacelines each (%zu KB)\n", races,
                horsesPerRace, pacelinesPerHorse, text.size() / 1000);
    const std::string pythonText = "under Python's csv: " + qzm::bench::measured(*python * 1e3, 2, "ms");
    qzm::bench::printFigure("the file read into the card", qzm::bench::measured(*qzmRead * 1e3, 2, "ms"),
                            pythonText + ", " + qzm::bench::measured(*qzmRead / *python, 2) + "x",
                            *qzmRead < *python);
    if (rated) {
        qzm::bench::printFigure("the file read and rated (no screen)", qzm::bench::measured(*rated * 1e3, 2, "ms"),
                                pythonText, *rated < *python);
    } else {
        qzm::bench::printFigure("the file read and rated (no screen)", "not yet", pythonText, std::nullopt);
    }
    return 0;
}
