#include "pp/layout.hpp"

#include <gtest/gtest.h>

namespace qzm::pp {
namespace {

TEST(FieldName, NamesAFieldWithItsWorkoutOrPacelineAndNothingForAFieldNotRead)
{
    EXPECT_EQ(fieldName(1), "track");
    EXPECT_EQ(fieldName(45), "horse name");
    EXPECT_EQ(fieldName(76), "turf wins");
    EXPECT_EQ(fieldName(101), "lifetime earnings");
    EXPECT_EQ(fieldName(113), "date of workout 12");
    EXPECT_EQ(fieldName(616), "finish position of paceline 1");
    EXPECT_EQ(fieldName(755), "finish lengths behind of paceline 10");
    EXPECT_EQ(fieldName(1412), "all-weather surface flag of paceline 10");
    for (int notRead : {0, 8, 44, 255, 596, 1413, 1435, 1436}) {
        EXPECT_EQ(fieldName(notRead), "") << notRead;
    }
}

}  // namespace
}  // namespace qzm::pp
