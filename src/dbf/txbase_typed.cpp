// TXBase: values as integers, decimal numbers and dates. Numbers always use '.' as the
// decimal separator, whatever the process locale says.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "dbf/field_definition.h"
#include "dbf/txbase.h"
#include "text/trim.h"

namespace zut::dbf {
namespace {

// Fixed-point text with `decimals` digits, or `fallback` when the value has no such text
// (not finite, 18 or more digits before the point, or longer than 23 characters).
std::string fixedText(double value, int decimals, const char* fallback) {
    // Values of 1e18 or more would need 19 or more digits before the point. NaN and infinity have
    // no fixed text, so both take the fallback.
    if (!std::isfinite(value) || std::fabs(value) >= 1e18) {
        return fallback;
    }
    // -0.0 also compares equal to 0, and assigning 0 drops its sign.
    if (value == 0) {
        value = 0;  // no "-0.00"
    }
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // std::to_chars fails when the 64-byte buffer is too short, which a large decimals count can
    // cause. For example, 1234.5 with decimals 2 gives "1234.50".
    if (ec != std::errc() || end - buffer > 23) {
        return fallback;
    }
    return std::string(buffer, end);
}

char separatorOf(const DateFormat& format) {
    const char s = format.separator;
    // Any other separator, including none, becomes '/'.
    return (s == '/' || s == '-' || s == '.') ? s : '/';
}

}  // namespace

int TXBase::GetFieldInt(std::string_view name) {
    return intOrDefault(text::trim(GetFieldByName(name)), 0);
}

// std::from_chars rejects a leading '+', so it is removed first. Any trailing text gives 0. For
// example, " 12.50 " gives 12.5, but "12,5" stops at the comma and gives 0.
double TXBase::GetFieldNum(std::string_view name) {
    const std::string value = GetFieldByName(name);
    std::string_view number = text::trim(value);
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
    }
    double result = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), result);
    if (number.empty() || ec != std::errc() || end != number.data() + number.size()) {
        return 0;
    }
    return result;
}

std::string TXBase::GetFieldDat(std::string_view name) {
    const std::string value = GetFieldByName(name);
    if (value.empty()) {
        return {};
    }
    // The stored value is read as YYYYMMDD. part returns an empty string past the end instead of
    // calling substr, which would throw.
    const std::string_view v = std::string_view(value).substr(0, 12);
    const auto part = [&](std::size_t from, std::size_t length) {
        return from < v.size() ? std::string(v.substr(from, length)) : std::string();
    };
    const std::string year = part(0, 4);
    const std::string month = part(4, 2);
    const std::string day = part(6, 2);
    const char sep = separatorOf(dateFormat_);
    // For example, with order 'D' and separator '.', the result is DD.MM.YYYY.
    switch (dateFormat_.order) {
        case 'M': return month + sep + day + sep + year;
        case 'Y': return year + sep + month + sep + day;
        default: return day + sep + month + sep + year;
    }
}

void TXBase::UpdFieldStr(std::string_view name, std::string_view value) {
    PutFieldByName(name, value);
}

void TXBase::UpdFieldInt(std::string_view name, int value) {
    PutFieldByName(name, std::to_string(value).substr(0, 16));
}

void TXBase::UpdFieldNum(std::string_view name, double value) {
    const int number = GetFieldNumberFromName(name);
    // An unknown field falls back to 2 decimals.
    const int decimals = number == 0 ? 2 : GetFieldDecimals(number);
    PutFieldByName(name, fixedText(value, decimals, "0.00"));
}

void TXBase::UpdFieldNum2D(std::string_view name, double value) {
    PutFieldByName(name, fixedText(value, 2, "0.00"));
}

void TXBase::UpdFieldNum5D(std::string_view name, double value) {
    PutFieldByName(name, fixedText(value, 5, "0.00000"));
}

// Leading non-digits become '0' so that the first number starts at the first character. After
// that, each non-digit ends a part, and two separators in a row leave a part at 0. Parts are
// capped at 999999 so that they cannot overflow. For example, with order 'D', "7-13-5" gives day
// 7, month 13 clamped to 12 and year 5, which is stored as "00051207".
void TXBase::UpdFieldDat(std::string_view name, std::string_view dateText) {
    std::string date(dateText);
    for (char& c : date) {
        if (c >= '0' && c <= '9') {
            break;
        }
        c = '0';
    }
    int parts[3] = {0, 0, 0};
    int index = 0;
    for (const char c : date) {
        if (c >= '0' && c <= '9') {
            parts[index] = std::min(parts[index] * 10 + (c - '0'), 999999);
        } else if (++index == 3) {
            break;
        }
    }
    int day = parts[0];
    int month = parts[1];
    int year = parts[2];
    if (dateFormat_.order == 'M') {
        month = parts[0];
        day = parts[1];
    } else if (dateFormat_.order == 'Y') {
        year = parts[0];
        month = parts[1];
        day = parts[2];
    }
    // After clamping, the text is at most 8 characters, so it fits the 16-byte buffer.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", std::clamp(year, 0, 9999),
                  std::clamp(month, 1, 12), std::clamp(day, 1, 31));
    PutFieldByName(name, buffer);
}

}  // namespace zut::dbf
