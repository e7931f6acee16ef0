#include "terminal/key_reader.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>
#include <utility>
#include <vector>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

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

KeyReader::KeyReader(int inputFd, const Charset& charset, Typing typing, TerminalClock clock,
                     std::function<void(Serve)> serve)
    : inputFd_(inputFd), inputIsTerminal_(::isatty(inputFd) == 1), typing_(typing), clock_(std::move(clock)),
      serve_(std::move(serve))
{
    if (inputIsTerminal_) {
        ownReader_ = openOwnReader(inputFd_);
    }
    decoder_.crLfIsOneEnter = !inputIsTerminal_;
    if (!charset.utf8) {
        decoder_.upperBytes = charset.upperBytes;
    }
    installExitHandlers();
    enterModes();
}

KeyReader::~KeyReader()
{
    restore();
    if (ownReader_ >= 0) {
        ::close(ownReader_);
    }
}

void KeyReader::restore()
{
    stopInterrupts();
    restoreTerminal();
}

void KeyReader::enterModes()
{
    if (!inputIsTerminal_) {
        return;
    }
    const bool ctrlCAsSignal = takeInterruptsFrom(inputFd_);
    typing_ == Typing::LineByLine ? enterLineMode(inputFd_, ctrlCAsSignal) : enterRawMode(inputFd_, ctrlCAsSignal);
}

bool KeyReader::takeSignals()
{
    const bool resumed = takeResumed();
    if (resumed) {
        // Whoever had the terminal while we were stopped may have changed its modes and screen. The
        // keys typed meanwhile are kept (after SIGSTOP they waited unread in qzm's own modes).
        restoreTerminal(UnreadInput::Kept);
        enterModes();
    }
    if (takeHungUp()) {
        hungUp_ = true;
        inputEnded_ = true;
        decoder_.reset();  // the rest of a sequence will never come
    }
    return resumed;
}

void KeyReader::beginReading(std::deque<Key>& queue)
{
    serve_(Serve::BeforeReading);
    if (hungUp_) {
        queue.clear();
    }
}

bool KeyReader::takeBreak(std::deque<Key>& queue)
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

bool KeyReader::typingGoesOn() const
{
    return inputIsTerminal_ && !inputEnded_ && readable(inputFd_);
}

bool KeyReader::takeRedrawAsked()
{
    return std::exchange(decoder_.redrawAsked, false);
}

bool KeyReader::passTime(Milliseconds time)
{
    const Clock::time_point end = clock_() + time;
    for (;;) {
        serve_(Serve::TimePasses);
        if (hungUp_) {
            return false;
        }
        serve_(Serve::NothingTyped);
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

std::optional<Milliseconds> KeyReader::timeUntilDecision() const
{
    if (!hasPendingBytes(decoder_)) {
        return std::nullopt;
    }
    const auto quiet = std::chrono::ceil<Milliseconds>(clock_() - lastByte_);
    return std::max(escapeTimeout - quiet, Milliseconds{0});
}

bool KeyReader::decide(std::deque<Key>& queue)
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

bool KeyReader::readArrived(std::deque<Key>& queue)
{
    bool keysCame = false;
    // A terminal gives what has been typed and a file all it holds: both stop at the room left.
    while (!inputEnded_ && roomIn(queue) > 0 && readable(inputFd_)) {
        std::array<char, typeAheadLimit> bytes{};
        // Where it can, from a descriptor that never waits: a Ctrl+C may drop what the terminal
        // held between the poll that found it and this read, which would then wait for the next key.
        const ssize_t got = ::read(ownReader_ >= 0 ? ownReader_ : inputFd_, bytes.data(), roomIn(queue));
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

void KeyReader::collectArrivedKeys(std::deque<Key>& queue)
{
    beginReading(queue);
    takeBreak(queue);
    // Only below half the limit: reads of a few bytes each, one per key taken, would be waste.
    if (queue.size() < typeAheadLimit / 2) {
        readArrived(queue);
    }
    decide(queue);
}

void KeyReader::discardTypedAhead(std::deque<Key>& queue)
{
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

WaitOutcome KeyReader::waitForKeys(std::deque<Key>& queue, std::optional<Milliseconds> timeout)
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
            serve_(Serve::NothingTyped);  // no key is read meanwhile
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
