#pragma once
// The console of one run: the screen, the keys typed ahead, the screen channel and the line printer.
// Every dialogue operation takes it.
#include <deque>
#include <string>

#include "console/answer_source.hpp"
#include "console/backend.hpp"
#include "console/charset.hpp"
#include "console/device.hpp"
#include "console/keys.hpp"
#include "console/output.hpp"
#include "console/screen.hpp"

namespace qzm {

struct Console {
    explicit Console(Backend& backend) : backend(backend) {}
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    Backend& backend;
    Screen screen;
    std::deque<Key> typedAhead;
    OutputChannel screenOut{ChannelKind::Screen, &screen, nullptr, 1};
    Printer* printerDevice = nullptr;  // the line printer, where the run has one
    Charset charset = utf8Charset();   // the user's locale's: the names of files are written in it
    AnswerSource* answerSource = nullptr;  // prepared answers and the record of them, where the run has them
    std::string place;         // where the dialogue stands, named with each recorded reply; set by the dialogue
    std::string lastReplyRow;  // the screen row where the last reply ended (replies.hpp)
};

// Thrown only by the console, when the run must end at once (a break, or the keyboard input ended);
// caught by main and by the headless harness, never between the steps of the dialogue.
struct RunEnded {
    int exitStatus = 1;
    std::string reason;  // for standard error; empty after a break
};

}  // namespace qzm
