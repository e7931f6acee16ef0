#pragma once
// A pseudo-terminal of a test's own, never the user's: what the test types on its master side arrives
// at the keyboard side, as typed at a terminal, and the modes set on it touch no one else.
#include <string>
#include <string_view>

namespace qzm::test {

class PseudoTerminal {
public:
    // made() is false when the system gives none.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool made() const { return keyboard_ >= 0; }
    // The terminal side, where qzm reads the keys (not the controlling terminal of the test).
    int keyboard() const { return keyboard_; }
    // The name of the terminal side, for a process that makes it its controlling terminal.
    const std::string& name() const { return name_; }

    // Types the bytes; false when not all went in.
    bool type(std::string_view bytes);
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
