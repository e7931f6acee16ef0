#include "testing/session.hpp"

namespace qzm::test {

ByteSink& MemoryPrinter::beginJob()
{
    current_.clear();
    return current_;
}

PrinterError MemoryPrinter::endJob()
{
    jobs_.push_back(current_.bytes());
    return failure;
}

int HeadlessSession::run(const std::function<void(Console&)>& dialogue)
{
    try {
        dialogue(console);
        return 0;
    } catch (const RunEnded& ended) {
        endReason = ended.reason;
        return ended.exitStatus;
    }
}

void typeAnswers(HeadlessBackend& keys, const std::vector<std::string>& answers)
{
    for (const std::string& answer : answers) {
        if (answer == anyKey) {
            keys.type(" ");
        } else {
            keys.answer(answer);
        }
    }
}

void setUpDialogueViewport(Screen& screen)
{
    setViewport(screen, dialogueViewportTop, dialogueViewportBottom);
    setColor(screen, 14, 0);
    clearViewport(screen);
}

}  // namespace qzm::test
