/*
 * Derives the demo plan from a row's index alone. differenceOf cycles the six kinds of difference,
 * and sourceChangeDate spreads the source's dates over a fixed calendar. changeDate then moves
 * those dates for the target according to the kind.
 */
#include "demo/demo_plan.h"

#include <array>

namespace zut::db::demo {

Difference differenceOf(int index) {
    static constexpr std::array<Difference, 6> kCycle = {Difference::Equal,   Difference::Missing,
                                                         Difference::Changed, Difference::Older,
                                                         Difference::Newer,   Difference::Inactive};
    // Index 7 gives 7 % 6 = 1, so Missing; index 12 starts the cycle again with Equal.
    return kCycle[static_cast<std::size_t>(index) % kCycle.size()];
}

bool targetHas(Difference difference) {
    return difference != Difference::Missing;
}

DateTime demoDate(int days, int hour, int minute, int second) {
    DateTime date{2024, 3, 1, hour, minute, second};
    // Stepping one day at a time lets daysInMonth settle month lengths and leap years.
    for (; days > 0; --days) {
        if (++date.day > daysInMonth(date.year, date.month)) {
            date.day = 1;
            if (++date.month > 12) {
                date.month = 1;
                ++date.year;
            }
        }
    }
    for (; days < 0; ++days) {
        if (--date.day < 1) {
            if (--date.month < 1) {
                date.month = 12;
                --date.year;
            }
            // demoDate(-1) drops the day to 0, so the month falls to February and the day becomes
            // daysInMonth(2024, 2).
            date.day = daysInMonth(date.year, date.month);
        }
    }
    return date;
}

DateTime sourceChangeDate(int index) {
    // Every fourth row was changed at midnight, so that dates without a time travel too.
    if (index % 4 == 3) {
        return demoDate(index % 90);
    }
    // Index 5 gives demoDate(5, 12, 35, 5): hour 7 + 5, minute 35 % 60, second 65 % 60.
    return demoDate(index % 90, 7 + index % 10, (index * 7) % 60, (index * 13) % 60);
}

DateTime changeDate(Side side, Difference difference, int index) {
    const DateTime source = sourceChangeDate(index);
    if (side == Side::Izvor) {
        return source;
    }
    switch (difference) {
        case Difference::Changed:
        case Difference::Older:
            // The source's time of day is kept; Changed index 2 gets demoDate(-38), 40 days before
            // its source date demoDate(2).
            return demoDate(index % 90 - 40, source.hour, source.minute, source.second);
        case Difference::Newer:
            return demoDate(index % 90 + 20, source.hour, source.minute, source.second);
        default: return source;
    }
}

std::string targetVersion(const std::string& text) {
    return text.empty() ? "(staro)" : text + " (staro)";
}

std::string laterTargetVersion(const std::string& text) {
    return text.empty() ? "(dopolnjeno)" : text + " (dopolnjeno)";
}

std::string changeUser(int index) {
    static constexpr std::array<const char*, 5> kUsers = {"QAL", "MNOVAK", "SZAGAR", "QAL",
                                                          "TKOVACIC"};
    return kUsers[static_cast<std::size_t>(index) % kUsers.size()];
}

std::string zeroPadded(long long number, int width) {
    std::string digits = std::to_string(number);
    if (static_cast<int>(digits.size()) < width) {
        // zeroPadded(42, 5) gives "00042"; a number already wider than `width` keeps all its
        // digits.
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return digits;
}

}  // namespace zut::db::demo
