#pragma once
// The console of one run: the screen and the transcript of what was written on it, the keys typed
// ahead, the screen channel and the line printer.
// Every dialogue operation takes it.
#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "card/question.hpp"
#include "console/answer_source.hpp"
#include "console/device.hpp"
#include "console/output.hpp"
#include "console/screen_output.hpp"
#include "screen/backend.hpp"
#include "screen/charset.hpp"
#include "screen/keys.hpp"
#include "screen/screen.hpp"
#include "screen/transcript.hpp"
#include "system/file_identity.hpp"

namespace qzm {

// A file that the run holds: one it keeps open or has read, by its identity; one that it opens by its
// name for each use (the CSV file, which may be replaced between races), by that name, which stands for
// the file it names at the time.
using HeldFile = std::variant<FileIdentity, std::string>;

struct Console {
    explicit Console(Backend& backend) : backend(backend) {}
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    Backend& backend;
    Screen screen;
    Transcript transcript;  // what the dialogue wrote on the screen, line by line
    std::deque<Key> typedAhead;
    OutputChannel screenOut{ScreenOutput{screen, transcript}};
    Printer* printerDevice = nullptr;  // the line printer, where the run has one
    Charset charset = utf8Charset();   // the user's locale's: the names of files are written in it
    AnswerSource* answerSource = nullptr;  // prepared answers and the record of them, where the run has them
    // The files the run holds (the answers replayed and their record, the CSV file, the past-performance
    // file): no results file may replace one of them, under its name or another.
    std::vector<HeldFile> heldFiles;
    std::string place;  // where the dialogue stands, named with each recorded reply; set by the dialogue
    QuestionPlace questionPlace;  // the same as counts, named with every question asked; set by the dialogue

    // The screen as the dialogue writes on it, the transcript told of each write.
    ScreenOutput output() { return ScreenOutput{screen, transcript}; }
};

// Thrown only by the console, when the run must end at once (a break, or the keyboard input ended);
// caught by main and by the headless harness, never between the steps of the dialogue.
struct RunEnded {
    int exitStatus = 1;
    std::string reason;  // for standard error; empty after a break
};

}  // namespace qzm
