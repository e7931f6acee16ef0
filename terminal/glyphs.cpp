#include "terminal/glyphs.hpp"

#include <cstdint>
#include <string_view>

#include "screen/cp437.hpp"

namespace qzm {

namespace {

// The stand-ins for bytes 128 to 255, sixteen a line: letters without their accents, lines and
// corners of boxes, blocks and shades as "#"; "?" where nothing in ASCII comes close ("\?" where a
// "??" would read as a trigraph to the compiler's warning).
constexpr std::string_view upperStandIns = "CueaaaaceeeiiiAA"
                                           "EaAooouuyOUcLYPf"
                                           "aiounNao?--?\?!<>"
                                           "###|++++++|+++++"
                                           "++++-++++++++=++"
                                           "+++++++++++#####"
                                           "asGpSsutFTOd?fen"
                                           "=+><?\?/~o..vn2# ";
static_assert(upperStandIns.size() == 128);

char standIn(int byte)
{
    if (byte < 32 || byte == 127) {
        return '?';
    }
    return byte < 127 ? static_cast<char>(byte) : upperStandIns[static_cast<std::size_t>(byte - 128)];
}

}  // namespace

Glyphs terminalGlyphs(const Charset& charset)
{
    Glyphs glyphs;
    for (int byte = 0; byte < 256; ++byte) {
        const std::uint8_t shown = shownAs(static_cast<std::uint8_t>(byte));  // byte 0 as a blank
        const std::string& own = charset.glyphs[shown];
        glyphs[static_cast<std::size_t>(byte)] = own.empty() ? std::string(1, standIn(shown)) : own;
    }
    return glyphs;
}

}  // namespace qzm
