#include "system/append_whole.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "system/signals_held.hpp"
#include "system/write_bytes.hpp"

namespace qzm {

AppendCalls appendCalls{::fsync, ::fsetxattr};

namespace {

// Another qzm appending a race lets go of the lock within a moment, which is not worth a word.
constexpr long momentMilliseconds = 100;
constexpr long lookMilliseconds = 5;

}  // namespace

AppendLock::AppendLock(int descriptor, const std::function<void()>& waiting) : descriptor_(descriptor)
{
    // Looked at a few times in the moment: a lock cannot be waited for with a timeout.
    const long moment = monotonicMilliseconds() + momentMilliseconds;
    for (;;) {
        held_ = ::flock(descriptor_, LOCK_EX | LOCK_NB) == 0;
        if (held_ || errno != EWOULDBLOCK || monotonicMilliseconds() >= moment) {
            break;
        }
        const timespec look{0, lookMilliseconds * 1000 * 1000};
        ::nanosleep(&look, nullptr);
    }
    if (held_ || errno != EWOULDBLOCK) {
        return;
    }
    if (waiting) {
        waiting();
    }
    int locked = -1;
    do {
        locked = ::flock(descriptor_, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    held_ = locked == 0;
}

AppendLock::~AppendLock()
{
    if (held_) {
        ::flock(descriptor_, LOCK_UN);
    }
}

namespace {

// On the disk; a file system with nothing to sync (EINVAL) counts as done.
bool synced(int descriptor)
{
    return appendCalls.sync(descriptor) == 0 || errno == EINVAL;
}

// What ends the file's last line where the file ends in one left open, as far as the descriptor can
// read it: `lineEnd`, or its rest where the file ends in its first part. Nothing for a line ended
// (by the last byte of `lineEnd`, which a lone LF also ends a CR LF line with).
std::string_view openLineEnd(int descriptor, off_t size, std::string_view lineEnd)
{
    char last = 0;
    if (lineEnd.empty() || size == 0 || ::pread(descriptor, &last, 1, size - 1) != 1 || last == lineEnd.back()) {
        return {};
    }
    return lineEnd.size() > 1 && last == lineEnd[lineEnd.size() - 2] ? lineEnd.substr(lineEnd.size() - 1) : lineEnd;
}

// The note of an append under way: the file's size before it, its length, and the hashes of its
// first bytes up to each point where a kill can cut it, as text. The note outlives a process killed
// in the middle, and goes with the file.
constexpr const char* appendNote = "user.qzm.append";

// A kill cuts a write to a file between two pages of the file, and every page size is a multiple of
// this; so a write is cut, if at all, at an offset that is one.
constexpr long long cutStep = 512;
// No append of qzm's comes near this; a note that says more is none of its own.
constexpr long long longestAppend = 1 << 24;

constexpr std::uint64_t hashStart = 0xcbf29ce484222325;  // FNV-1a, 64 bits

std::uint64_t hashOn(std::uint64_t hash, std::string_view bytes)
{
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    }
    return hash;
}

// The lengths of the append's first bytes that a kill can leave: up to each cut point inside it, and
// the whole.
std::vector<long long> cutLengths(long long sizeBefore, long long length)
{
    std::vector<long long> lengths;
    for (long long offset = (sizeBefore / cutStep + 1) * cutStep; offset < sizeBefore + length; offset += cutStep) {
        lengths.push_back(offset - sizeBefore);
    }
    lengths.push_back(length);
    return lengths;
}

struct AppendNote {
    long long sizeBefore = 0;
    long long length = 0;
    std::vector<std::uint64_t> hashes;  // of the first cutLengths(sizeBefore, length) bytes
};

// The note the file holds; nothing without one, or for one that is not of an append.
std::optional<AppendNote> readNote(int descriptor)
{
    const ssize_t size = ::fgetxattr(descriptor, appendNote, nullptr, 0);
    if (size <= 0) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::fgetxattr(descriptor, appendNote, text.data(), text.size());
    text.resize(static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    AppendNote note;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    const auto number = [&](auto& value, int base) {
        while (at < end && *at == ' ') {
            ++at;
        }
        const std::from_chars_result read = std::from_chars(at, end, value, base);
        at = read.ptr;
        return read.ec == std::errc();
    };
    if (!number(note.sizeBefore, 10) || !number(note.length, 10) || note.sizeBefore < 0 || note.length <= 0 ||
        note.length > longestAppend) {
        return std::nullopt;
    }
    const std::size_t count = cutLengths(note.sizeBefore, note.length).size();
    for (std::uint64_t hash = 0; note.hashes.size() < count && number(hash, 16);) {
        note.hashes.push_back(hash);
    }
    if (note.hashes.size() != count || at != end) {
        return std::nullopt;
    }
    return note;
}

// The bytes from `offset`, at most `length` of them.
std::string bytesFrom(int descriptor, long long offset, long long length)
{
    std::string bytes(static_cast<std::size_t>(length), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t read = ::pread(descriptor, bytes.data() + got, bytes.size() - got,
                                     static_cast<off_t>(offset + static_cast<long long>(got)));
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            break;
        }
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    return bytes;
}

// True when the note proves that the file ends in a part of its append that a kill cut short:
// after the size noted, the file holds the append's first bytes up to a cut point, hash for hash.
bool endsInACutAppend(int descriptor, const AppendNote& note, long long size)
{
    const long long left = size - note.sizeBefore;
    if (left <= 0 || left >= note.length) {
        return false;  // none of it, or all of it (and maybe more)
    }
    const std::vector<long long> lengths = cutLengths(note.sizeBefore, note.length);
    const auto cut = std::find(lengths.begin(), lengths.end(), left);
    if (cut == lengths.end()) {
        return false;
    }
    const std::string bytes = bytesFrom(descriptor, note.sizeBefore, left);
    return static_cast<long long>(bytes.size()) == left &&
           hashOn(hashStart, bytes) == note.hashes[static_cast<std::size_t>(cut - lengths.begin())];
}

bool takenBackTo(int descriptor, off_t size)
{
    if (::ftruncate(descriptor, size) != 0) {
        return false;
    }
    (void)synced(descriptor);
    return true;
}

}  // namespace

std::string appendNoteFor(long long sizeBefore, std::string_view bytes)
{
    const auto length = static_cast<long long>(bytes.size());
    std::string text = std::to_string(sizeBefore) + " " + std::to_string(length);
    std::uint64_t hash = hashStart;
    long long hashed = 0;
    for (const long long upTo : cutLengths(sizeBefore, length)) {
        hash = hashOn(hash, bytes.substr(static_cast<std::size_t>(hashed), static_cast<std::size_t>(upTo - hashed)));
        hashed = upTo;
        char digits[17] = {};
        const std::to_chars_result written = std::to_chars(digits, digits + 16, hash, 16);
        text += " " + std::string(digits, written.ptr);
    }
    return text;
}

bool settleCutAppend(const AppendLock& lock)
{
    if (!lock.held()) {
        return false;  // another may be appending: its note is not a leftover
    }
    const int descriptor = lock.descriptor();
    const SignalsHeld held;  // a signal that would end qzm comes only once the file is settled
    if (::fgetxattr(descriptor, appendNote, nullptr, 0) < 0) {
        return false;
    }
    const std::optional<AppendNote> note = readNote(descriptor);
    struct stat now {};
    if (note && ::fstat(descriptor, &now) != 0) {
        return false;
    }
    const bool cut = note && endsInACutAppend(descriptor, *note, now.st_size);
    const bool takenBack = cut && takenBackTo(descriptor, static_cast<off_t>(note->sizeBefore));
    if (!cut || takenBack) {
        ::fremovexattr(descriptor, appendNote);
    }
    return takenBack;
}

AppendOutcome appendWhole(const AppendLock& lock, std::string_view bytes, std::string_view whenEmpty,
                          std::string_view lineEnd)
{
    const int descriptor = lock.descriptor();
    const SignalsHeld held;  // a signal that would end qzm comes only once the file is whole
    (void)settleCutAppend(lock);
    struct stat before {};
    if (::fstat(descriptor, &before) != 0) {
        return {errno, false, false};
    }
    std::string whole(before.st_size == 0 ? whenEmpty : openLineEnd(descriptor, before.st_size, lineEnd));
    whole += bytes;
    const std::string note = appendNoteFor(before.st_size, whole);
    AppendOutcome outcome;
    outcome.unnoted = appendCalls.setNote(descriptor, appendNote, note.data(), note.size(), 0) != 0;
    // One write, as a rule; a second one only learns why the first stopped short.
    if (writeEveryByte(descriptor, whole) && synced(descriptor)) {
        ::fremovexattr(descriptor, appendNote);
        return outcome;
    }
    outcome.error = errno;
    // What was written is taken back where the file holds nothing after it: a line that another
    // program added meanwhile stays.
    struct stat now {};
    const long long written = ::fstat(descriptor, &now) == 0 ? now.st_size - before.st_size : -1;
    const bool ours =
        written >= 0 && written <= static_cast<long long>(whole.size()) &&
        bytesFrom(descriptor, before.st_size, written) == whole.substr(0, static_cast<std::size_t>(written));
    const bool takenBack = written == 0 || (ours && takenBackTo(descriptor, before.st_size));
    if (takenBack || !ours) {
        ::fremovexattr(descriptor, appendNote);  // kept where a later run may yet take the part back
    }
    outcome.partLeft = !takenBack;
    return outcome;
}

}  // namespace qzm
