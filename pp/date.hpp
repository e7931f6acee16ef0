#pragma once
// A calendar date of the layout (written YYYYMMDD), valid by construction, with the count of days
// between two dates that the form questions ask about.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace qzm::pp {

struct Date {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the days of the month

    friend auto operator<=>(const Date&, const Date&) = default;

    // MM/DD/YYYY, as the dialogue asks for today's date.
    std::string text() const;
    // Days since 1 January 1970 (negative before it).
    int dayNumber() const;
};

// Nothing when the day is not in the calendar (month 13, 30 February, 29 February of 2023).
std::optional<Date> makeDate(int year, int month, int day);

// Eight digits YYYYMMDD of a date in the calendar; nothing for anything else.
std::optional<Date> readDate(std::string_view digits);

// Days from `earlier` to `later`: positive when `later` is later.
inline int daysBetween(const Date& earlier, const Date& later) { return later.dayNumber() - earlier.dayNumber(); }

}  // namespace qzm::pp
