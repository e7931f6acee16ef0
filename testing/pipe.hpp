#pragma once
// A pipe of a test's own: the code under test reads keys from one end or writes to the other, and
// the test writes or reads at the other end.
#include <string>
#include <string_view>

namespace qzm::test {

class Pipe {
public:
    // made() is false when the system gives none.
    Pipe();
    ~Pipe();
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool made() const { return reading_ >= 0; }
    int reading() const { return reading_; }
    int writing() const { return writing_; }

    // Writes the bytes; false when not all went in.
    [[nodiscard]] bool write(std::string_view bytes);
    // The writing end closed: the reader comes to the end of the input.
    void closeWriting();
    // The writing end closed, and all that was written.
    std::string readAll();

private:
    int reading_ = -1;
    int writing_ = -1;
};

}  // namespace qzm::test
