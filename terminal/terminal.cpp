#include "terminal/terminal.hpp"

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <utility>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "system/write_bytes.hpp"
#include "terminal/closing_lines.hpp"
#include "terminal/exit_signals.hpp"
#include "terminal/terminal_restore.hpp"
#include "terminal/tty_modes.hpp"

namespace qzm {

Terminal::Terminal(int inputFd, int outputFd, const Charset& charset, bool colour, TerminalClock clock)
    : outputFd_(outputFd), drawing_(::isatty(outputFd) == 1), abilities_{terminalGlyphs(charset), colour},
      keys_(inputFd, charset, Typing::KeyByKey, std::move(clock), [this](Serve moment) { serve(moment); })
{
    if (drawing_) {
        ownWriter_ = openOwnWriter(outputFd_);
    }
    enterScreenModes();
}

Terminal::~Terminal()
{
    restore();
    if (ownWriter_ >= 0) {
        ::close(ownWriter_);
    }
}

int Terminal::screenWriter() const { return ownWriter_ >= 0 ? ownWriter_ : outputFd_; }

void Terminal::enterScreenModes()
{
    const bool lineFeedAlone = drawing_ && qzm::enterScreenModes(screenWriter());
    shown_ = ShownFrame(abilities_, lineFeedAlone);
    sizeKnown_ = false;
}

void Terminal::afterSignals()
{
    if (keys_.takeSignals()) {
        enterScreenModes();
    }
    if (takeResized()) {
        sizeKnown_ = false;
    }
}

void Terminal::serve(Serve moment)
{
    switch (moment) {
    case Serve::BeforeReading:
        standStillWhileTooSmall();
        break;
    case Serve::TimePasses:
        afterSignals();
        break;
    case Serve::NothingTyped:
        draw(Outdated::Never);
        break;
    }
}

void Terminal::readWindowSize()
{
    // The size only from the kernel: a query would leave its reply in the input.
    winsize size{};
    if (::ioctl(outputFd_, TIOCGWINSZ, &size) != 0 && ::ioctl(keys_.inputFd(), TIOCGWINSZ, &size) != 0) {
        size = winsize{};
    }
    window_ = reportedWindowSize(size.ws_row, size.ws_col);
    sizeKnown_ = true;
}

void Terminal::forgetShown()
{
    shown_.forgetCells();
    noticeShownFor_ = 0;
}

std::string Terminal::nextBytes(Outdated outdated)
{
    if (tooSmall()) {
        if (noticeShownFor_ == rowsNeeded()) {
            return {};
        }
        noticeShownFor_ = rowsNeeded();
        return encodeEnlargeNotice(shown_, window_, noticeShownFor_);
    }
    noticeShownFor_ = 0;
    if (!lastScreen_ || (outdated == Outdated::ByTyping && keys_.typingGoesOn())) {
        return {};
    }
    shown_.setRowsShown(std::min(window_.rows, screenRows));
    return encodeFrame(shown_, *lastScreen_);
}

void Terminal::draw(Outdated outdated)
{
    if (!drawing_) {
        return;
    }
    if (!sizeKnown_) {
        readWindowSize();
        forgetShown();  // after a resize the terminal may have moved or wrapped anything
    }
    if (keys_.takeRedrawAsked()) {
        forgetShown();
    }
    const std::string bytes = nextBytes(outdated);
    // One write per frame. Cut short, it leaves the terminal's screen unknown: drawn anew.
    if (!bytes.empty() && !writeFrame(screenWriter(), bytes)) {
        forgetShown();
    }
}

int Terminal::rowsNeeded() const { return lastScreen_ ? qzm::rowsNeeded(*lastScreen_) : fewestRowsNeeded; }

bool Terminal::tooSmall() const
{
    return drawing_ && sizeKnown_ && (window_.rows < rowsNeeded() || window_.columns < screenColumns);
}

void Terminal::standStillWhileTooSmall()
{
    bool stood = false;
    for (;;) {
        afterSignals();
        draw();
        if (!tooSmall() || keys_.inputEnded()) {
            break;
        }
        stood = true;
        // Until a signal such as a resize. A key typed at the hidden screen is read and dropped;
        // prepared answers are no such keys, and wait in their file. A break waits for the screen.
        std::array<pollfd, 2> watched{{{wakeUpDescriptor(), POLLIN, 0}, {keys_.inputFd(), POLLIN, 0}}};
        if (::poll(watched.data(), keys_.inputIsTerminal() ? 2 : 1, -1) <= 0) {
            continue;
        }
        if (watched[0].revents != 0) {
            drainWakeUps();
        }
        if (keys_.inputIsTerminal() && watched[1].revents != 0) {
            std::deque<Key> ignored;
            keys_.readArrived(ignored);
        }
    }
    if (stood) {
        keys_.forgetPending();  // the start of a key typed while the screen could not be seen
    }
}

void Terminal::finish(const Shown& shown, Ending ending)
{
    restore();
    if (ending == Ending::Completed && drawing_) {
        // The run is over: a terminal gone has nothing to lose.
        (void)writeEveryByte(outputFd_, closingLines(shown.screen, abilities_.glyphs));
    }
}

void Terminal::present(const Shown& shown)
{
    const Screen& screen = shown.screen;
    if (lastScreen_) {
        copyScreen(*lastScreen_, screen);  // the rows written since the last frame
    } else {
        lastScreen_ = screen;
    }
    afterSignals();
    draw();
}

bool Terminal::passTime(Milliseconds time) { return keys_.passTime(time); }

void Terminal::collectArrivedKeys(std::deque<Key>& queue) { keys_.collectArrivedKeys(queue); }

void Terminal::discardTypedAhead(std::deque<Key>& queue) { keys_.discardTypedAhead(queue); }

WaitOutcome Terminal::waitForKeys(std::deque<Key>& queue, std::optional<Milliseconds> timeout)
{
    return keys_.waitForKeys(queue, timeout);
}

}  // namespace qzm
