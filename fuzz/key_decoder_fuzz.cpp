// The key decoder on any bytes, split at any points. The first byte sets the decoder (whether CR LF
// is one Enter); then come chunks: a byte whose low four bits are the chunk's length and whose high
// bits say whether the reader then waits the escape timeout in vain, and the chunk's bytes.
//
// Bytes that arrive in pieces, with no time between them, give the keys they give all at once; once
// the timeout has passed nothing is left pending; a key takes at least one byte; and what waits to
// become a key is never more than an escape sequence or a character could be.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.hpp"
#include "terminal/key_decoder.hpp"

namespace {

using namespace qzm;

struct Chunk {
    std::string bytes;
    bool timeoutAfter = false;
};

void append(std::vector<Key>& keys, const std::vector<Key>& more) { keys.insert(keys.end(), more.begin(), more.end()); }

bool validKey(const Key& key)
{
    if (key.kind == KeyKind::Function) return key.code >= 1 && key.code <= 12;
    return key.kind == KeyKind::Character || key.code == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty()) return 0;
    const bool crLfIsOneEnter = (input[0] & 1) != 0;
    std::vector<Chunk> chunks;
    std::string all;
    for (std::size_t at = 1; at < input.size();) {
        const auto header = static_cast<std::uint8_t>(input[at++]);
        Chunk chunk{std::string(input.substr(at, header & 0x0F)), (header & 0x30) == 0x30};
        at += chunk.bytes.size();
        all += chunk.bytes;
        chunks.push_back(std::move(chunk));
    }

    // All at once, then the end of the input.
    KeyDecoder whole;
    whole.crLfIsOneEnter = crLfIsOneEnter;
    std::vector<Key> wholeKeys = decodeKeys(whole, all, Milliseconds(0));
    append(wholeKeys, finishKeys(whole));
    QZM_FUZZ_REQUIRE(!hasPendingBytes(whole), input);
    QZM_FUZZ_REQUIRE(wholeKeys.size() <= all.size(), input);

    // The same bytes in pieces, quickly: the same keys.
    KeyDecoder pieces;
    pieces.crLfIsOneEnter = crLfIsOneEnter;
    std::vector<Key> pieceKeys;
    for (const Chunk& chunk : chunks) {
        append(pieceKeys, decodeKeys(pieces, chunk.bytes, Milliseconds(0)));
        QZM_FUZZ_REQUIRE(pieces.pending.size() <= maxPendingBytes, input);
    }
    append(pieceKeys, finishKeys(pieces));
    QZM_FUZZ_REQUIRE(pieceKeys == wholeKeys, input);

    // In pieces with pauses: every pause decides what is pending.
    KeyDecoder paused;
    paused.crLfIsOneEnter = crLfIsOneEnter;
    std::vector<Key> pausedKeys;
    for (const Chunk& chunk : chunks) {
        append(pausedKeys, decodeKeys(paused, chunk.bytes, Milliseconds(0)));
        if (chunk.timeoutAfter) {
            append(pausedKeys, decodeKeys(paused, {}, escapeTimeout));
            QZM_FUZZ_REQUIRE(!hasPendingBytes(paused), input);
        }
    }
    append(pausedKeys, finishKeys(paused));
    QZM_FUZZ_REQUIRE(pausedKeys.size() <= all.size(), input);
    for (const std::vector<Key>* keys : {&wholeKeys, &pausedKeys}) {
        for (const Key& key : *keys) QZM_FUZZ_REQUIRE(validKey(key), input);
    }
    return 0;
}
