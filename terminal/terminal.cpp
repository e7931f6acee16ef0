#include "terminal/terminal.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <utility>

#include <poll.h>
#include <termios.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "system/write_bytes.hpp"
#include "terminal/closing_lines.hpp"
#include "terminal/exit_signals.hpp"
#include "terminal/terminal_restore.hpp"
#include "terminal/tty_modes.hpp"

namespace qzm {

namespace {

void append(std::deque<Key>& queue, const std::vector<Key>& keys)
{
    queue.insert(queue.end(), keys.begin(), keys.end());
}

int pollTimeout(std::optional<Milliseconds> wait)
{
    return wait ? static_cast<int>(std::max<Milliseconds::rep>(wait->count(), 0)) : -1;
}

std::size_t roomIn(const std::deque<Key>& queue)
{
    return queue.size() < typeAheadLimit ? typeAheadLimit - queue.size() : 0;
}

bool readable(int fd)
{
    pollfd watched{fd, POLLIN, 0};
    return ::poll(&watched, 1, 0) > 0;
}

}  // namespace

Terminal::Terminal(int inputFd, int outputFd, const Charset& charset, bool colour, TerminalUse use,
                   TerminalClock clock)
    : inputFd_(inputFd), outputFd_(outputFd), inputIsTerminal_(::isatty(inputFd) == 1), use_(use),
      drawing_(use == TerminalUse::Screen && ::isatty(outputFd) == 1), abilities_{terminalGlyphs(charset), colour},
      clock_(std::move(clock))
{
    if (drawing_) {
        ownWriter_ = openOwnWriter(outputFd_);
    }
    decoder_.crLfIsOneEnter = !inputIsTerminal_;
    if (!charset.utf8) {
        decoder_.upperBytes = charset.upperBytes;
    }
    installExitHandlers();
    enterModes();
}

Terminal::~Terminal()
{
    restore();
    if (ownWriter_ >= 0) {
        ::close(ownWriter_);
    }
}

int Terminal::screenWriter() const { return ownWriter_ >= 0 ? ownWriter_ : outputFd_; }

void Terminal::restore()
{
    stopInterrupts();
    restoreTerminal();
}

void Terminal::enterModes()
{
    if (inputIsTerminal_) {
        const bool ctrlCAsSignal = takeInterruptsFrom(inputFd_);
        use_ == TerminalUse::Lines ? enterLineMode(inputFd_, ctrlCAsSignal) : enterRawMode(inputFd_, ctrlCAsSignal);
        // The line editing of the terminal would keep a byte 3 in the line: there it stays a signal.
        ctrlCHeldBack_ = ctrlCAsSignal && use_ == TerminalUse::Screen;
        ctrlCNow_ = ctrlCAsSignal ? CtrlC::Signal : CtrlC::Byte;
    }
    const bool lineFeedAlone = drawing_ && enterScreenModes(screenWriter());
    shown_ = ShownFrame{};
    shown_.abilities = &abilities_;
    shown_.lineFeedKeepsColumn = lineFeedAlone;
    sizeKnown_ = false;
}

void Terminal::afterSignals()
{
    if (takeResumed()) {
        // Whoever had the terminal while we were stopped may have changed its modes and screen. The
        // keys typed meanwhile are kept (after SIGSTOP they waited unread in qzm's own modes).
        restoreTerminal(UnreadInput::Kept);
        enterModes();
    }
    if (takeResized()) {
        sizeKnown_ = false;
    }
    if (takeHungUp()) {
        hungUp_ = true;
        inputEnded_ = true;
        decoder_.reset();  // the rest of a sequence will never come
    }
}

void Terminal::ctrlCAs(CtrlC way)
{
    if (ctrlCHeldBack_ && way != ctrlCNow_) {
        setCtrlCAsSignal(inputFd_, way == CtrlC::Signal);
        ctrlCNow_ = way;
    }
}

void Terminal::beginReading(std::deque<Key>& queue)
{
    standStillWhileTooSmall();
    ctrlCAs(CtrlC::Signal);
    if (hungUp_) {
        queue.clear();
    }
}

bool Terminal::takeBreak(std::deque<Key>& queue)
{
    const Interrupted interrupted = takeInterrupted();
    if (interrupted == Interrupted::No) {
        return false;
    }
    // With nothing typed before it, Ctrl+C is the key it always is; else it stops what was typed.
    const bool aheadOfKeys =
        interrupted == Interrupted::AheadOfTypedKeys || !queue.empty() || hasPendingBytes(decoder_);
    queue.clear();
    decoder_.pending.clear();
    queue.push_back(aheadOfKeys ? extendedKey(KeyKind::Break) : characterKey(control::ctrlC));
    return true;
}

bool Terminal::typingGoesOn() const
{
    return inputIsTerminal_ && !inputEnded_ && readable(inputFd_);
}

void Terminal::readWindowSize()
{
    // The size only from the kernel: a query would leave its reply in the input.
    winsize size{};
    if (::ioctl(outputFd_, TIOCGWINSZ, &size) != 0 && ::ioctl(inputFd_, TIOCGWINSZ, &size) != 0) {
        size = winsize{};
    }
    window_ = reportedWindowSize(size.ws_row, size.ws_col);
    sizeKnown_ = true;
}

void Terminal::forgetShown()
{
    shown_.known = false;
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
    if (!lastScreen_ || (outdated == Outdated::ByTyping && typingGoesOn())) {
        return {};
    }
    shown_.rowsShown = std::min(window_.rows, screenRows);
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
    if (decoder_.redrawAsked) {
        decoder_.redrawAsked = false;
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
        if (!tooSmall() || inputEnded_) {
            break;
        }
        stood = true;
        // Until a signal such as a resize. A key typed at the hidden screen is read and dropped;
        // prepared answers are no such keys, and wait in their file. A break waits for the screen.
        std::array<pollfd, 2> watched{{{wakeUpDescriptor(), POLLIN, 0}, {inputFd_, POLLIN, 0}}};
        if (::poll(watched.data(), inputIsTerminal_ ? 2 : 1, -1) <= 0) {
            continue;
        }
        if (watched[0].revents != 0) {
            drainWakeUps();
        }
        if (inputIsTerminal_ && watched[1].revents != 0) {
            std::deque<Key> ignored;
            readArrived(ignored);
        }
    }
    if (stood) {
        decoder_.pending.clear();  // the start of a key typed while the screen could not be seen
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
    ctrlCAs(CtrlC::Signal);
    draw();
}

bool Terminal::passTime(Milliseconds time)
{
    const Clock::time_point end = clock_() + time;
    for (;;) {
        afterSignals();
        ctrlCAs(CtrlC::Byte);  // after a continue too, which sets the modes again
        if (hungUp_) {
            return false;
        }
        draw(Outdated::Never);
        const auto left = std::chrono::ceil<Milliseconds>(end - clock_());
        if (left <= Milliseconds{0}) {
            return true;
        }
        pollfd wakeUp{wakeUpDescriptor(), POLLIN, 0};
        if (::poll(&wakeUp, wakeUp.fd >= 0 ? 1 : 0, pollTimeout(left)) > 0) {
            drainWakeUps();
        }
    }
}

std::optional<Milliseconds> Terminal::timeUntilDecision() const
{
    if (!hasPendingBytes(decoder_)) {
        return std::nullopt;
    }
    const auto quiet = std::chrono::ceil<Milliseconds>(clock_() - lastByte_);
    return std::max(escapeTimeout - quiet, Milliseconds{0});
}

bool Terminal::decide(std::deque<Key>& queue)
{
    if (!hasPendingBytes(decoder_)) {
        return false;
    }
    const auto quiet = std::chrono::floor<Milliseconds>(clock_() - lastByte_);
    if (quiet < escapeTimeout) {
        return false;
    }
    const std::vector<Key> keys = decodeKeys(decoder_, {}, quiet);
    append(queue, keys);
    return !keys.empty();
}

bool Terminal::readArrived(std::deque<Key>& queue)
{
    bool keysCame = false;
    // A terminal gives what has been typed and a file all it holds: both stop at the room left.
    while (!inputEnded_ && roomIn(queue) > 0 && readable(inputFd_)) {
        std::array<char, typeAheadLimit> bytes{};
        const ssize_t got = ::read(inputFd_, bytes.data(), roomIn(queue));
        if (got > 0) {
            lastByte_ = clock_();
            const std::vector<Key> keys =
                decodeKeys(decoder_, std::string_view(bytes.data(), static_cast<std::size_t>(got)), Milliseconds{0});
            append(queue, keys);
            keysCame = keysCame || !keys.empty();
        } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
            // The end of the file of answers, or the terminal hung up (EIO).
            inputEnded_ = true;
            const std::vector<Key> keys = finishKeys(decoder_);
            append(queue, keys);
            keysCame = keysCame || !keys.empty();
        } else {
            break;
        }
    }
    return keysCame;
}

void Terminal::collectArrivedKeys(std::deque<Key>& queue)
{
    beginReading(queue);
    takeBreak(queue);
    // Only below half the limit: reads of a few bytes each, one per key taken, would be waste.
    if (queue.size() < typeAheadLimit / 2) {
        readArrived(queue);
    }
    decide(queue);
}

void Terminal::discardTypedAhead(std::deque<Key>& queue)
{
    ctrlCAs(CtrlC::Signal);
    takeBreak(queue);
    if (inputIsTerminal_) {
        ::tcflush(inputFd_, TCIFLUSH);  // also what is typed beyond the room in the queue
        decoder_.pending.clear();
    } else {
        readArrived(queue);
        decide(queue);
    }
    queue.clear();
}

WaitOutcome Terminal::waitForKeys(std::deque<Key>& queue, std::optional<Milliseconds> timeout)
{
    Clock::time_point start = clock_();
    // Keys typed ahead of a wait do not end it, also those still unread in the terminal (the rest of
    // a paste): they are read first, and what waits beyond the room in the queue is not looked at
    // until the queue has room again; a break overtakes them all the same. Prepared answers in a
    // file or pipe are no typing to wait for: the input beyond the queue ends the wait.
    const bool keysWaited = inputIsTerminal_ && !queue.empty();
    bool readWaiting = keysWaited;
    for (;;) {
        // A resize while waiting shows at once; the time the screen could not be seen, or was being
        // drawn, is not waited. Timed here, not in the stand-still: taking a key does not read the clock.
        const Clock::time_point beforeStandStill = clock_();
        beginReading(queue);
        start += clock_() - beforeStandStill;
        if (takeBreak(queue) || decide(queue)) {
            return WaitOutcome::KeysArrived;
        }
        if (inputEnded_) {
            return WaitOutcome::InputEnded;
        }
        if (readWaiting) {
            readArrived(queue);
            readWaiting = false;
            continue;  // the end of the input may have come with them
        }
        std::optional<Milliseconds> wait = timeUntilDecision();
        if (timeout) {
            const auto waited = std::chrono::floor<Milliseconds>(clock_() - start);
            if (waited >= *timeout) {
                return WaitOutcome::TimedOut;
            }
            wait = std::min(wait.value_or(*timeout), *timeout - waited);
        }
        const bool beyondTheQueue = keysWaited && roomIn(queue) == 0;
        if (beyondTheQueue) {
            draw(Outdated::Never);  // no key is read meanwhile that could outdate the frame
        }
        std::array<pollfd, 2> watched{{{beyondTheQueue ? -1 : inputFd_, POLLIN, 0}, {wakeUpDescriptor(), POLLIN, 0}}};
        const nfds_t count = wakeUpDescriptor() >= 0 ? 2 : 1;
        if (::poll(watched.data(), count, pollTimeout(wait)) <= 0) {
            continue;  // the time is up, or a signal came
        }
        if (count == 2 && watched[1].revents != 0) {
            drainWakeUps();
        }
        if (watched[0].revents != 0) {
            if (roomIn(queue) == 0) {
                return WaitOutcome::KeysArrived;  // more than the queue can take: it waits in the input
            }
            if (readArrived(queue)) {
                return WaitOutcome::KeysArrived;
            }
        }
    }
}

}  // namespace qzm
