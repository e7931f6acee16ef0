#include "testing/pipe.hpp"

#include <unistd.h>

namespace qzm::test {

Pipe::Pipe()
{
    int ends[2];
    if (::pipe(ends) == 0) {
        reading_ = ends[0];
        writing_ = ends[1];
    }
}

Pipe::~Pipe()
{
    closeWriting();
    if (reading_ >= 0) {
        ::close(reading_);
    }
}

bool Pipe::write(std::string_view bytes)
{
    return ::write(writing_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

void Pipe::closeWriting()
{
    if (writing_ >= 0) {
        ::close(writing_);
        writing_ = -1;
    }
}

std::string Pipe::readAll()
{
    closeWriting();
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(reading_, buffer, sizeof buffer)) > 0;) {
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace qzm::test
