// TXBase: fields of the current record by name and number, and fitting values to them.
#include <algorithm>
#include <cstring>

#include "dbf/txbase.h"
#include "text/ascii_case.h"
#include "text/trim.h"

namespace zut::dbf {

// Right-aligns Text in n bytes. Shorter text gets leading spaces and longer text keeps its last n
// bytes: PadLeft("12345", 3) is "345" and PadLeft("7", 3) is "  7".
std::string TXBase::PadLeft(std::string_view Text, std::size_t n) {
    if (Text.size() == n) {
        return std::string(Text);
    }
    if (Text.size() > n) {
        return std::string(Text.substr(Text.size() - n));
    }
    return std::string(n - Text.size(), ' ') + std::string(Text);
}

// Left-aligns Text: PadRight("AB", 4) is "AB  ", and longer text keeps its first n bytes.
std::string TXBase::PadRight(std::string_view Text, std::size_t n) {
    if (Text.size() >= n) {
        return std::string(Text.substr(0, n));
    }
    return std::string(Text) + std::string(n - Text.size(), ' ');
}

// Counts the bytes before the first zero among a descriptor's first 11. nameLengths_ keeps this so
// the lookup by name compares only names of the key's length.
std::uint8_t TXBase::storedNameLength(const FieldDescriptor& d) {
    const void* zero = std::memchr(d.data(), 0, 11);
    // A name that fills all 11 bytes has no end and counts as empty.
    return zero == nullptr ? 0
                           : static_cast<std::uint8_t>(static_cast<const char*>(zero) - d.data());
}

// Field positions count from 1 within RecordBuffer, hence the - 1. FieldNo must already be
// checked, and the view lasts only until the buffer changes.
std::string_view TXBase::fieldBytes(int FieldNo) const {
    return std::string_view(RecordBuffer.data() + fieldPosition(FieldNo) - 1,
                            static_cast<std::size_t>(fieldLength(FieldNo)));
}

// Upper-cases the key only when its first byte is 0x61 or above: "sifra" finds SIFRA but "Sifra"
// does not. The match is then exact by length and bytes, and the first of two equal names wins.
int TXBase::GetFieldNumberFromName(std::string_view name) {
    // "SIFRA000 NUMBER" asks for SIFRA000: callers pass column lines as they stand.
    const auto space = name.find(' ', 1);
    std::string_view key = name.substr(0, space);
    // No stored name is longer than 10 bytes; such a key is simply not found.
    char upper[11];
    if (key.size() <= 10 && !name.empty() && static_cast<unsigned char>(name[0]) >= 0x61) {
        for (std::size_t i = 0; i < key.size(); ++i) {
            upper[i] = text::upperAscii(key[i]);
        }
        key = std::string_view(upper, key.size());
    }
    if (key.size() <= 10) {
        for (int i = 1; i <= NumFields; ++i) {
            if (nameLengths_[i - 1] == key.size() &&
                std::memcmp(descriptor(i).data(), key.data(), key.size()) == 0) {
                return i;
            }
        }
    }
    if (FDebugErr) {
        Error(xberr::FieldNotFoundDebug);
    }
    return 0;
}

// In debug mode a missing name is reported twice: once by the lookup, then here as error 13.
std::string TXBase::GetFieldByName(std::string_view name) {
    const int number = GetFieldNumberFromName(name);
    if (number == 0) {
        Error(xberr::GetFieldByNameNotFound);
        return {};
    }
    return GetFieldByNumber(number);
}

// Only trailing blanks go, so a right-aligned number such as "   12.50" keeps its leading spaces.
std::string TXBase::GetFieldByNumber(int FieldNum) {
    if (!validField(FieldNum)) {
        Error(xberr::GetFieldByNumberBad, FieldNum);
        return {};
    }
    return std::string(text::trimRight(fieldBytes(FieldNum)));
}

// Reads at most 10 bytes, up to a zero, while the lookup by name looks at 11.
std::string TXBase::GetFieldName(int FieldNo) {
    if (!validField(FieldNo)) {
        Error(xberr::GetFieldNameBad, FieldNo);
        return {};
    }
    const FieldDescriptor& d = descriptor(FieldNo);
    const void* zero = std::memchr(d.data(), 0, 10);
    const std::size_t length = zero == nullptr ? 10 : static_cast<const char*>(zero) - d.data();
    return std::string(d.data(), length);
}

TFieldType TXBase::GetFieldType(int FieldNo) {
    if (!validField(FieldNo)) {
        Error(xberr::GetFieldTypeBad, FieldNo);
        return TFieldType::xbfUnknown;
    }
    switch (descriptor(FieldNo)[11]) {
        case 'C': return TFieldType::xbfChar;
        case 'D': return TFieldType::xbfDate;
        case 'N': return TFieldType::xbfNumber;
        case 'L': return TFieldType::xbfLogic;
        case 'M': return TFieldType::xbfMemo;
        default: return TFieldType::xbfUnknown;
    }
}

char TXBase::GetFieldTypeChar(int FieldNo) {
    if (!validField(FieldNo)) {
        Error(xberr::GetFieldTypeBad, FieldNo);
        return ' ';
    }
    return descriptor(FieldNo)[11];
}

int TXBase::GetFieldSize(int FieldNo) {
    if (!validField(FieldNo)) {
        Error(xberr::GetFieldSizeBad, FieldNo);
        return 0;
    }
    return fieldLength(FieldNo);
}

int TXBase::GetFieldDecimals(int FieldNo) {
    if (!validField(FieldNo)) {
        Error(xberr::GetFieldDecimalBad, FieldNo);
        return 0;
    }
    return static_cast<unsigned char>(descriptor(FieldNo)[17]);
}

// A missing field leaves the buffer and Modified as they were.
void TXBase::PutFieldByName(std::string_view FieldName, std::string_view Data) {
    const int number = GetFieldNumberFromName(FieldName);
    if (number == 0) {
        Error(xberr::PutFieldByNameNotFound);
        return;
    }
    PutFieldByNumber(number, Data);
}

void TXBase::PutFieldByName(std::string_view FieldName, int Data) {
    PutFieldByName(FieldName, std::to_string(Data));
}

// Changes only the record buffer and sets Modified. The file sees the value at Post, at a move
// while AutoUpDate is set, or at close.
void TXBase::PutFieldByNumber(int FieldNo, std::string_view Text) {
    if (!validField(FieldNo)) {
        Error(xberr::UpdateFieldBad, FieldNo);
        return;
    }
    const std::size_t length = static_cast<std::size_t>(fieldLength(FieldNo));
    const char type = descriptor(FieldNo)[11];
    char* out = RecordBuffer.data() + fieldPosition(FieldNo) - 1;
    // Numbers and memo block numbers are right-aligned and lose their left end when too long;
    // everything else is left-aligned and loses its right end.
    if (type == 'N' || type == 'M') {
        // In a numeric field of 5 bytes, "42" becomes "   42" and "123456" becomes "23456".
        const std::size_t kept = std::min(Text.size(), length);
        std::memset(out, ' ', length - kept);
        std::memcpy(out + (length - kept), Text.data() + (Text.size() - kept), kept);
    } else {
        // In a field of 5 bytes, "AB" becomes "AB   " and "ABCDEFG" becomes "ABCDE".
        const std::size_t kept = std::min(Text.size(), length);
        std::memcpy(out, Text.data(), kept);
        std::memset(out + kept, ' ', length - kept);
    }
    if (type == 'N') {
        // Checked after the value is in place. With 8 bytes and 2 decimals the point must be at
        // out[5], so "  123.45" passes and "   12345" is reported, though it stays in the buffer.
        const std::size_t decimals = static_cast<unsigned char>(descriptor(FieldNo)[17]);
        // The point belongs at position length - decimals (1-based); a field whose decimals
        // leave no such position can never hold it.
        if (decimals > 0 && (decimals >= length || out[length - decimals - 1] != '.')) {
            Error(xberr::DecimalPoint, FieldNo);
        }
    }
    FModified = true;
}

}  // namespace zut::dbf
