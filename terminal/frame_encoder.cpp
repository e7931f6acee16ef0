#include "terminal/frame_encoder.hpp"

#include "terminal/frame_bytes.hpp"
#include "terminal/frame_drawing.hpp"
#include "terminal/frame_ways.hpp"

namespace qzm {

ShownFrame::ShownFrame(const TerminalAbilities& abilities, bool lineFeedKeepsColumn)
{
    state_.abilities = &abilities;
    state_.lineFeedKeepsColumn = lineFeedKeepsColumn;
}

void ShownFrame::setRowsShown(int rows)
{
    if (rows != state_.rowsShown) {
        state_.rowsShown = rows;
        state_.known = false;
        state_.saved = Place{};  // the place saved may be on a row no longer shown
        state_.positionsReached.fill(0);
    }
}

void ShownFrame::forgetCells() { state_.known = false; }

std::string encodeFrame(ShownFrame& shown, const Screen& screen) { return drawFrame(shown.state_, screen); }

std::string encodeEnlargeRequest(ShownFrame& shown, std::string_view request, int rows, int columns)
{
    FrameState& state = shown.state_;
    std::string out;
    Bytes bytes = into(out, state);
    hideCursor(bytes, state);
    writeResetPen(bytes);
    writeClear(bytes);
    writeMove(bytes, state, Move{.position = {1, 1}});
    if (rows >= 1 && columns >= 1) {
        bytes.put(request.substr(0, static_cast<std::size_t>(columns)));
    }
    state.forgetAll();
    return out;
}

}  // namespace qzm
