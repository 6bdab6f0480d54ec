// The plan that every table of the demo follows: which installation a row is written for, how
// the target's copy of a row differs from the source's, and the fixed calendar the rows' dates
// come from. Nothing here draws a random number or reads the clock, so the same plan gives the
// same rows on every run.
#pragma once

#include <string>

#include "db/date_time.h"

namespace zut::db::demo {

// The installation a row is written for: the source IZVOR, or a target (CILJ, and both
// installations of SKUPNA).
enum class Side { Izvor, Cilj };

// How the target's copy of a source row differs, so that every case a transfer handles has
// rows: unchanged rows, new rows, changed rows, rows that differ only by the date of their last
// change, rows that the target changed later, and rows the target holds only as inactive.
enum class Difference {
    Equal,     // the same values and date
    Missing,   // not in the target: the transfer brings it as new
    Changed,   // other values, and an older date in the target
    Older,     // the same values, an older date in the target
    Newer,     // other values, but a newer date in the target
    Inactive,  // in the target only with an inactive status ('0')
};

// The difference of row `index` of a table that the demo scales: the six kinds in turn.
Difference differenceOf(int index);

// Whether the target holds row `index` (anything but Missing).
bool targetHas(Difference difference);

// The demo's calendar: 01.03.2024 plus `days` (negative too), at the given time.
DateTime demoDate(int days, int hour = 0, int minute = 0, int second = 0);

// The date of the last change of row `index` in the source: spread over three months, at
// working hours, some at midnight.
DateTime sourceChangeDate(int index);

// The date of the last change of a row on `side`: the source's date, moved back for Changed
// and Older rows and forward for Newer rows of the target.
DateTime changeDate(Side side, Difference difference, int index);

// The text a target holds in place of a source text: an older wording (Changed rows), or one
// the target wrote after the source's (Newer rows). An empty text gets the mark alone.
std::string targetVersion(const std::string& text);
std::string laterTargetVersion(const std::string& text);

// The user who made the last change of row `index`, for USER_IPL.
std::string changeUser(int index);

// `number` written with at least `width` digits, zeros in front.
std::string zeroPadded(long long number, int width);

}  // namespace zut::db::demo
