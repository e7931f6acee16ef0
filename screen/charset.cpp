#include "screen/charset.hpp"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include "screen/cp437.hpp"

namespace qzm {

namespace {

constexpr std::string_view asciiName = "ANSI_X3.4-1968";

bool namesUtf8(std::string name)
{
    for (char& c : name) {
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return name == "UTF-8" || name == "UTF8";
}

class Converter {
public:
    Converter(const std::string& to, const char* from) : handle_(iconv_open(to.c_str(), from)) {}
    ~Converter()
    {
        if (opened()) {
            iconv_close(handle_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool opened() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // All of `input` converted, or nothing if any of it has no conversion.
    std::optional<std::string> convert(std::string input)
    {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // a fresh start for a stateful encoding
        std::array<char, 32> output{};
        char* in = input.data();
        std::size_t inLeft = input.size();
        char* out = output.data();
        std::size_t outLeft = output.size();
        if (iconv(handle_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) ||
            iconv(handle_, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1)) {
            return std::nullopt;
        }
        return std::string(output.data(), static_cast<std::size_t>(out - output.data()));
    }

private:
    iconv_t handle_;
};

std::string utf32le(char32_t c)
{
    return {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF), static_cast<char>((c >> 16) & 0xFF),
            static_cast<char>(c >> 24)};
}

// Printable ASCII, and nothing else: what the C locale promises.
Charset asciiCharset()
{
    Charset charset;
    charset.name = asciiName;
    charset.utf8 = false;
    for (int byte = ' '; byte < 127; ++byte) {
        charset.glyphs[static_cast<std::size_t>(byte)] = std::string(1, static_cast<char>(byte));
    }
    return charset;
}

}  // namespace

Charset utf8Charset()
{
    Charset charset;
    for (int byte = 0; byte < 256; ++byte) {
        charset.glyphs[static_cast<std::size_t>(byte)] = cp437ToUtf8(std::string(1, static_cast<char>(byte)));
    }
    return charset;
}

Charset charsetNamed(const std::string& name)
{
    if (namesUtf8(name)) {
        Charset charset = utf8Charset();
        charset.name = name;
        return charset;
    }
    Converter toCharset(name, "UTF-32LE");
    Converter fromCharset("UTF-32LE", name.c_str());
    if (name == asciiName || !toCharset.opened() || !fromCharset.opened()) {
        return asciiCharset();
    }
    Charset charset;
    charset.name = name;
    charset.utf8 = false;
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t codePoint = cp437ToUnicode(static_cast<std::uint8_t>(byte));
        charset.glyphs[static_cast<std::size_t>(byte)] = toCharset.convert(utf32le(codePoint)).value_or("");
    }
    for (int byte = 128; byte < 256; ++byte) {
        const std::optional<std::string> character = fromCharset.convert(std::string(1, static_cast<char>(byte)));
        if (character && character->size() == 4) {
            const auto part = [&](std::size_t i) {
                return static_cast<char32_t>(static_cast<std::uint8_t>((*character)[i]));
            };
            charset.upperBytes[static_cast<std::size_t>(byte - 128)] =
                part(0) | part(1) << 8 | part(2) << 16 | part(3) << 24;
        }
    }
    return charset;
}

Charset localeCharset()
{
    // A locale object of its own: the process's locale stays "C", so that no formatting or case
    // rule of the dialogue changes with the user's locale.
    const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) {
        return asciiCharset();
    }
    const std::string name = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return charsetNamed(name);
}

std::optional<std::string> inCharset(const Charset& charset, std::string_view cp437)
{
    std::string text;
    for (char byte : cp437) {
        const std::string& glyph = charset.glyphs[static_cast<std::uint8_t>(byte)];
        const bool control = static_cast<std::uint8_t>(byte) < 32 || byte == 127;
        if (glyph.empty() || control) {
            return std::nullopt;
        }
        text += glyph;
    }
    return text;
}

std::string cp437FromCharset(const Charset& charset, std::string_view text)
{
    std::string cp437;
    if (charset.utf8) {
        cp437 = utf8ToCp437(text);
    } else {
        for (char byte : text) {
            const auto value = static_cast<std::uint8_t>(byte);
            const char32_t codePoint = value < 128 ? value : charset.upperBytes[value - 128];
            if (const std::optional<std::uint8_t> character =
                    codePoint != 0 ? unicodeToCp437(codePoint) : std::nullopt) {
                cp437 += static_cast<char>(*character);
            }
        }
    }
    std::erase_if(cp437, [](char byte) { return static_cast<std::uint8_t>(byte) < 32 || byte == 127; });
    return cp437;
}

}  // namespace qzm
