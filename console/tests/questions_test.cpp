#include "console/questions.hpp"

#include <gtest/gtest.h>

#include "console/dialogue.hpp"
#include "console/testing/session.hpp"

namespace qzm {
namespace {

using testing::rowsAre;
using testing::Session;
using testing::viewportIs;

TEST(Questions, RefusedTextIsAskedAgainAtColumnOne)
{
    Session session;
    session.keys.answer("a,b");
    session.keys.answer("\"a,b\"");
    std::string name;
    EXPECT_EQ(session.run([&](Console& console) {
        tabTo(console.screenOut, 10);
        name = askText(console, "Name");
    }), 0);
    EXPECT_EQ(name, "a,b");
    EXPECT_TRUE(viewportIs(session.console.screen, {
        "         Name? a,b",
        "",
        "Redo from start",
        "Name? \"a,b\"",
    }));
}

}  // namespace
}  // namespace qzm
