#pragma once
// Appending to a file as a whole: after a failure, a full disk or a signal that ends the process,
// the file holds all of what was appended or none of it, and never loses what it held before.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qzm {

// The lock (flock) of those appending to one file the same way, held while it lives. Where another
// holds it for more than a moment, `waiting` is called once and the lock waited for, signals coming
// meanwhile as usual.
// Where the file system has no locks, the append goes on without.
class AppendLock {
public:
    explicit AppendLock(int descriptor, const std::function<void()>& waiting = {});
    ~AppendLock();
    AppendLock(const AppendLock&) = delete;
    AppendLock& operator=(const AppendLock&) = delete;

    int descriptor() const { return descriptor_; }
    bool held() const { return held_; }

private:
    int descriptor_;
    bool held_ = false;
};

struct AppendOutcome {
    int error = 0;          // the errno of the first failure; 0 when all was appended and synced
    bool partLeft = false;  // after a failure: the part written could not be taken back
    bool unnoted = false;   // the file kept no note of the append: had SIGKILL cut it, it could not be taken back
};

// Appends `bytes` to the regular file open in append mode under `lock`, preceded in the same write by
// `whenEmpty` when the file is empty, or by the end of a line left open (by an editor, say): `lineEnd`,
// or its rest where the file ends in its first part (a lone CR of CR LF); the end of the file is
// looked at only where the descriptor can read it. Then syncs it to the disk. A write cut short (a
// full disk, the file size limit) or a failed sync is taken back by cutting the file to its size
// before, as long as it holds nothing after the part written. Meanwhile every signal that can wait
// (all but SIGKILL and SIGSTOP) waits until the file is whole again. First, an earlier append that
// SIGKILL cut short is taken back (settleCutAppend). Where the file system keeps extended attributes,
// the file notes the append until it is done, for the same.
[[nodiscard]] AppendOutcome appendWhole(const AppendLock& lock, std::string_view bytes,
                                        std::string_view whenEmpty = {}, std::string_view lineEnd = {});

// Takes back the part of an earlier append that SIGKILL cut short, by the file's note of it, and
// removes the note. Only what the note proves was that append and cut short goes: the file holds,
// after the size noted, exactly the first bytes of the append up to a point where a kill can cut a
// write. An append written whole stays, as does anything another program added. Nothing without the
// lock. True when a part was taken back.
bool settleCutAppend(const AppendLock& lock);

// The note of an append of `bytes` to a file of `sizeBefore` bytes: the size, the length and a hash
// of the bytes up to each point where a kill can cut the write.
std::string appendNoteFor(long long sizeBefore, std::string_view bytes);

// The calls that put the append on the disk and note it; a test puts its own in to fail or watch them.
struct AppendCalls {
    int (*sync)(int descriptor);
    int (*setNote)(int descriptor, const char* name, const void* value, std::size_t size, int flags);
};
extern AppendCalls appendCalls;

}  // namespace qzm
