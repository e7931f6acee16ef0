#include "pp/date.hpp"

#include <chrono>
#include <cstdio>

namespace qzm::pp {

namespace {

std::chrono::year_month_day civil(int year, int month, int day)
{
    return {std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
            std::chrono::day{static_cast<unsigned>(day)}};
}

}  // namespace

std::string Date::text() const
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", month, day, year);
    return text;
}

int Date::dayNumber() const
{
    return static_cast<int>(std::chrono::sys_days{civil(year, month, day)}.time_since_epoch().count());
}

std::optional<Date> makeDate(int year, int month, int day)
{
    // The calendar's own types hold a month and a day in a byte: each is bounded before it is made one.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || !civil(year, month, day).ok()) {
        return std::nullopt;
    }
    return Date{year, month, day};
}

std::optional<Date> readDate(std::string_view digits)
{
    if (digits.size() != 8) {
        return std::nullopt;
    }
    int parts[3] = {0, 0, 0};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        int& part = parts[i < 4 ? 0 : i < 6 ? 1 : 2];
        part = part * 10 + (c - '0');
    }
    return makeDate(parts[0], parts[1], parts[2]);
}

}  // namespace qzm::pp
