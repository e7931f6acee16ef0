#pragma once
// The GoogleTest layer over the test support: screen expectations, and a session that fails when its
// script is not all run.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screen/screen.hpp"
#include "testing/session.hpp"

namespace qzm::test {

// A headless session that fails the test when steps of its script were never reached, so that a check
// scripted for a wait that never came cannot pass silently. A test whose run ends early on purpose
// says so with keys.dropScript().
struct Session : HeadlessSession {
    ~Session()
    {
        EXPECT_EQ(keys.unrunSteps(), 0) << "steps of the script were never reached";
    }
};

// Rows from `firstRow` on are the texts given (UTF-8, trailing blanks ignored); on a mismatch the
// message shows expected and actual rows side by side.
::testing::AssertionResult rowsAre(const Screen& screen, int firstRow, const std::vector<std::string>& expected);
// The whole viewport, top to bottom, is the texts given followed by blank rows.
::testing::AssertionResult viewportIs(const Screen& screen, const std::vector<std::string>& expected);
// All 25 rows are the rows given in the colour markup of markedRow, the cursor's {^} included.
::testing::AssertionResult screenIs(const Screen& screen, const std::vector<std::string>& expected);

}  // namespace qzm::test
