#include "pp/date.hpp"

#include <cstdio>

namespace qzm::pp {

namespace {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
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
    // The civil calendar counted in eras of 400 years from 1 March of year 0, so that the leap
    // day ends a year.
    const int y = month <= 2 ? year - 1 : year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::optional<Date> makeDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) {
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
