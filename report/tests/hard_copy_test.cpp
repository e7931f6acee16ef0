#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/device.hpp"
#include "report/hard_copy.hpp"
#include "report/results_file_offer.hpp"
#include "report/tests/report_fixtures.hpp"

namespace qzm {
namespace {

using test::numberedRace;
using test::ChannelKind;
using test::reportOn;
using test::Session;
using test::setUpDialogueViewport;
using test::viewportIs;

TEST(HardCopy, OnlyNDeclines)
{
    struct Case {
        const char* answer;
        bool printed;
    };
    const Case cases[] = {{"y", true}, {"yes", true}, {"", true}, {"no", true},
                          {"n", false}, {"N", false}, {" n ", false}};
    for (const Case& c : cases) {
        Session session;
        session.keys.answer(c.answer);
        ASSERT_EQ(session.run([](Console& console) {
            setUpDialogueViewport(console.screen);
            offerHardCopy(console, numberedRace(2));
        }), 0) << c.answer;
        const std::vector<std::string> printed = session.printer.jobs();
        EXPECT_EQ(printed.size(), c.printed ? 1u : 0u) << '"' << c.answer << '"';
        if (c.printed && !printed.empty()) {
            EXPECT_EQ(printed.front(), reportOn(ChannelKind::Printer, numberedRace(2)));
        }
        EXPECT_EQ(session.console.screen.cursorRow, 6) << "nothing is shown while printing";
    }
}

TEST(HardCopy, EachJobStartsWithTheReportsEmptyLines)
{
    Session session;
    session.keys.answer("y");
    session.keys.answer("y");
    ASSERT_EQ(session.run([](Console& console) {
        setUpDialogueViewport(console.screen);
        offerHardCopy(console, numberedRace(1, 1));
        offerHardCopy(console, numberedRace(1, 2));
    }), 0);
    EXPECT_EQ(session.printer.jobs(), (std::vector<std::string>{reportOn(ChannelKind::Printer, numberedRace(1, 1)),
                                                                reportOn(ChannelKind::Printer, numberedRace(1, 2))}));
}

// A printer that fails costs the hard copy, not the race: the message, then the save question.
TEST(HardCopy, FailureIsToldAndTheDialogueGoesOn)
{
    struct Case {
        PrinterError failure;  // None: the run has no printer at all
        const char* message;
    };
    const Case cases[] = {{PrinterError::DeviceIoError, "Device I/O error"},
                          {PrinterError::DeviceTimeout, "Device timeout"},
                          {PrinterError::None, "Device unavailable"}};
    for (const Case& c : cases) {
        Session session;
        session.printer.failure = c.failure;
        if (c.failure == PrinterError::None) {
            session.console.printerDevice = nullptr;
        }
        session.keys.answer("y");
        session.keys.answer("n");
        ASSERT_EQ(session.run([](Console& console) {
            setUpDialogueViewport(console.screen);
            offerHardCopy(console, numberedRace(1));
            offerResultsFile(console, numberedRace(1));
        }), 0);
        EXPECT_TRUE(viewportIs(session.console.screen, {
            "            Do you want to print a hard copy of these results (y/n)? y",
            std::string("            ") + c.message,
            "            Do you want to save a file with these results (y/n)? n",
        })) << c.message;
    }
}

}  // namespace
}  // namespace qzm
