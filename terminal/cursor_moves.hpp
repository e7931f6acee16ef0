#pragma once
// The cheapest move of the terminal's cursor to a place: a position, moves relative to the cursor or
// from column 1, the cursor restored to the place saved, or cells of its row written again.
#include <cstddef>
#include <optional>

#include "terminal/frame_bytes.hpp"
#include "terminal/frame_state.hpp"

namespace qzm {

// The bytes a move takes.
std::size_t costOf(const FrameState& shown, const Move& move);

// The cheapest move from where the cursor is to `to`; nothing when it is there.
std::optional<Move> chosenMove(const FrameState& shown, Place to);

// The bytes the cheapest move to `to` takes.
std::size_t moveCost(const FrameState& shown, Place to);

// Whether the bytes of a move end in 'H', as a position does (and a rewritten cell may).
bool endsInH(const FrameState& shown, const Move& move);

}  // namespace qzm
