#include "system/append_whole.hpp"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "system/signals_held.hpp"
#include "system/write_bytes.hpp"

namespace qzm {

namespace {

// The lock of those appending the same way, while it lives; where the file system has no locks,
// the append goes on without.
class AppendLock {
public:
    explicit AppendLock(int descriptor) : descriptor_(descriptor)
    {
        while (::flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~AppendLock() { ::flock(descriptor_, LOCK_UN); }
    AppendLock(const AppendLock&) = delete;
    AppendLock& operator=(const AppendLock&) = delete;

private:
    int descriptor_;
};

// On the disk; a file system with nothing to sync (EINVAL) counts as done.
bool synced(int descriptor)
{
    return ::fsync(descriptor) == 0 || errno == EINVAL;
}

// True when the file's last byte is not the last of `lineEnd`, as far as the descriptor can read it.
bool endsInAnOpenLine(int descriptor, off_t size, std::string_view lineEnd)
{
    char last = 0;
    return !lineEnd.empty() && size > 0 && ::pread(descriptor, &last, 1, size - 1) == 1 && last != lineEnd.back();
}

// The note of an append under way: the file's size before it and the bytes it adds, as text. The
// note outlives a process killed in the middle, and goes with the file.
constexpr const char* appendNote = "user.qzm.append";

struct AppendNote {
    long long sizeBefore = 0;
    long long length = 0;
};

void noteAppend(int descriptor, const AppendNote& note)
{
    const std::string text = std::to_string(note.sizeBefore) + " " + std::to_string(note.length);
    // Where the file system keeps no such notes, a cut append cannot be told afterwards.
    (void)::fsetxattr(descriptor, appendNote, text.data(), text.size(), 0);
}

std::optional<AppendNote> readNote(int descriptor)
{
    char text[64] = {};
    const ssize_t length = ::fgetxattr(descriptor, appendNote, text, sizeof text - 1);
    AppendNote note;
    if (length <= 0 || std::sscanf(text, "%lld %lld", &note.sizeBefore, &note.length) != 2) {
        return std::nullopt;
    }
    return note;
}

}  // namespace

bool takeBackCutAppend(int descriptor)
{
    const SignalsHeld held;  // a signal that would end qzm comes only once the file is whole
    const AppendLock lock(descriptor);
    const std::optional<AppendNote> note = readNote(descriptor);
    struct stat now {};
    if (!note || ::fstat(descriptor, &now) != 0) {
        return false;
    }
    const bool cut = now.st_size > note->sizeBefore && now.st_size != note->sizeBefore + note->length;
    const bool takenBack = cut && ::ftruncate(descriptor, static_cast<off_t>(note->sizeBefore)) == 0;
    if (takenBack) {
        (void)synced(descriptor);
    }
    if (!cut || takenBack) {
        ::fremovexattr(descriptor, appendNote);
    }
    return takenBack;
}

AppendOutcome appendWhole(int descriptor, std::string_view bytes, std::string_view whenEmpty, std::string_view lineEnd)
{
    const SignalsHeld held;  // a signal that would end qzm comes only once the file is whole
    const AppendLock lock(descriptor);
    struct stat before {};
    if (::fstat(descriptor, &before) != 0) {
        return {errno, false};
    }
    std::string whole = before.st_size == 0                                  ? std::string(whenEmpty)
                        : endsInAnOpenLine(descriptor, before.st_size, lineEnd) ? std::string(lineEnd)
                                                                                : std::string();
    whole += bytes;
    noteAppend(descriptor, {before.st_size, static_cast<long long>(whole.size())});
    // One write, as a rule; a second one only learns why the first stopped short.
    if (writeEveryByte(descriptor, whole) && synced(descriptor)) {
        ::fremovexattr(descriptor, appendNote);
        return {};
    }
    const int error = errno;
    const bool takenBack = ::ftruncate(descriptor, before.st_size) == 0;
    if (takenBack) {
        (void)synced(descriptor);
        ::fremovexattr(descriptor, appendNote);
    }
    return {error, !takenBack};
}

}  // namespace qzm
