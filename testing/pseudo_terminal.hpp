#pragma once
// A pseudo-terminal of a test's own, never the user's: what the test types on its master side arrives
// at the keyboard side, as typed at a terminal, and the modes set on it touch no one else.
#include <string>
#include <string_view>

namespace qzm::test {

class PseudoTerminal {
public:
    // A window of `rows` by `columns` (0 by 0: no size known, as a new one reports); made() is false
    // when the system gives none.
    explicit PseudoTerminal(int rows = 0, int columns = 0);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool made() const { return keyboard_ >= 0; }
    // The terminal side, where qzm reads the keys (not the controlling terminal of the test).
    int keyboard() const { return keyboard_; }
    // The name of the terminal side, for a process that makes it its controlling terminal.
    const std::string& name() const { return name_; }

    // The window size the terminal reports; false when it could not be set.
    bool resize(int rows, int columns);

    // Types the bytes; false when not all went in.
    bool type(std::string_view bytes);
    // All that was written on the terminal side and not read yet, once nothing more has come for 50 ms.
    std::string received();
    // The bytes that the terminal side holds unread.
    int unread() const;
    // Waits up to ten seconds until the terminal side holds `bytes` unread (typed bytes take a moment
    // to arrive), or until it holds none when `bytes` is 0; true when it came to that.
    bool waitUntilUnread(int bytes) const;

private:
    int master_ = -1;
    int keyboard_ = -1;
    std::string name_;
};

}  // namespace qzm::test
