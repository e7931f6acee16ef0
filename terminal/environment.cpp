#include "terminal/environment.hpp"

#include <cstdlib>
#include <string_view>

namespace qzm {

TerminalEnvironment terminalEnvironment()
{
    TerminalEnvironment environment;
    environment.charset = localeCharset();
    const char* noColour = std::getenv("NO_COLOR");
    environment.colour = noColour == nullptr || *noColour == '\0';
    const char* term = std::getenv("TERM");
    environment.placesCursor = term == nullptr || std::string_view(term) != "dumb";
    return environment;
}

}  // namespace qzm
