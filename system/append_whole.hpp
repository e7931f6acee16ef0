#pragma once
// Appending to a file as a whole: after a failure, a full disk or a signal that ends the process,
// the file holds all of what was appended or none of it, and never loses what it held before.
#include <string_view>

namespace qzm {

struct AppendOutcome {
    int error = 0;          // the errno of the first failure; 0 when all was appended and synced
    bool partLeft = false;  // after a failure: the part written could not be taken back
};

// Appends `bytes` to the regular file open on `descriptor` in append mode, preceded in the same
// write by `whenEmpty` when the file is empty, or by `lineEnd` when the file ends in a line left open
// (by an editor, say) and the descriptor can read it; and syncs it to the disk. A write cut short (a full
// disk, the file size limit) or a failed sync is taken back by cutting the file to its size before.
// Meanwhile the file is locked (flock) against others appending the same way, and every signal that
// can wait (all but SIGKILL and SIGSTOP) waits until the file is whole again. Where the file system
// keeps extended attributes, the file notes its size before the append until the append is done, so
// that one cut short by SIGKILL can be taken back by takeBackCutAppend.
[[nodiscard]] AppendOutcome appendWhole(int descriptor, std::string_view bytes, std::string_view whenEmpty = {},
                                        std::string_view lineEnd = {});

// Takes back the part of an append that SIGKILL cut short, which the file's note of its earlier size
// tells (an append that was written whole stays); for a file just opened to append to. True when a
// part was taken back.
bool takeBackCutAppend(int descriptor);

}  // namespace qzm
