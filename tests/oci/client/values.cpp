/*
 * Converts between raw bind and define buffers and db::Value. readValue decodes a buffer by its
 * external type. writeValue encodes a value into a Target and reports truncation through the
 * Target's length and indicator. checkBindSize and variableTypeOf refuse types and sizes before
 * any value moves. Numbers go through memcpy, so buffers need no particular alignment. Dates use
 * the seven-byte form that encodeDate writes and decodeDate reads. Every refusal is made by
 * calling refuse with an ORA- message, and no function keeps state.
 */
#include "values.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "calls.h"
#include "db/value_text.h"

namespace zut::oci::client {
namespace {

[[noreturn]] void inconsistent(const char* what) {
    refuse(std::string("ORA-00932: inconsistent datatypes: ") + what);
}

template <typename T>
T load(const void* buffer) {
    T value{};
    std::memcpy(&value, buffer, sizeof value);
    return value;
}

template <typename T>
void store(void* buffer, T value) {
    std::memcpy(buffer, &value, sizeof value);
}

// Century and year-in-century are stored plus 100, and time fields plus 1. For example, bytes 120,
// 126, 12, 13, 11, 21, 31 give 2026-12-13 10:20:30.
db::DateTime decodeDate(const unsigned char* bytes) {
    return db::DateTime{(bytes[0] - 100) * 100 + (bytes[1] - 100),
                        bytes[2],
                        bytes[3],
                        bytes[4] - 1,
                        bytes[5] - 1,
                        bytes[6] - 1};
}

void encodeDate(const db::DateTime& date, unsigned char* bytes) {
    // The inverse of decodeDate: year 2026 gives 20 + 100 = 120, then 26 + 100 = 126.
    bytes[0] = static_cast<unsigned char>(date.year / 100 + 100);
    bytes[1] = static_cast<unsigned char>(date.year % 100 + 100);
    bytes[2] = static_cast<unsigned char>(date.month);
    bytes[3] = static_cast<unsigned char>(date.day);
    bytes[4] = static_cast<unsigned char>(date.hour + 1);
    bytes[5] = static_cast<unsigned char>(date.minute + 1);
    bytes[6] = static_cast<unsigned char>(date.second + 1);
}

[[noreturn]] void badSize(ub2 type, std::size_t size) {
    refuse("ORA-03115: unsupported network datatype or representation (type " +
           std::to_string(type) + " in " + std::to_string(size) + " bytes)");
}

bool isIntegerSize(std::size_t size) {
    return size == 1 || size == 2 || size == 4 || size == 8;
}

// Any size other than 1, 2 or 4 reads eight bytes, so the size must already have passed
// isIntegerSize.
std::int64_t loadInteger(const void* buffer, std::size_t size) {
    switch (size) {
        case 1: return load<std::int8_t>(buffer);
        case 2: return load<std::int16_t>(buffer);
        case 4: return load<std::int32_t>(buffer);
        default: return load<std::int64_t>(buffer);
    }
}

// The static_cast narrows modulo the width, so 300 stored in one byte becomes 44.
void storeInteger(void* buffer, std::size_t size, std::int64_t value) {
    switch (size) {
        case 1: store(buffer, static_cast<std::int8_t>(value)); break;
        case 2: store(buffer, static_cast<std::int16_t>(value)); break;
        case 4: store(buffer, static_cast<std::int32_t>(value)); break;
        default: store(buffer, value); break;
    }
}

}  // namespace

db::VariableType variableTypeOf(ub2 type) {
    switch (type) {
        case SQLT_INT: return db::VariableType::Integer;
        case SQLT_FLT: return db::VariableType::Float;
        case SQLT_CHR:
        case SQLT_STR: return db::VariableType::String;
        case SQLT_DAT: return db::VariableType::Date;
        case SQLT_CLOB: return db::VariableType::Clob;
        default:
            refuse("ORA-03115: unsupported network datatype or representation (" +
                   std::to_string(type) + ")");
    }
}

void checkBindSize(ub2 type, sb4 size) {
    // A negative size is taken as 0. Types other than SQLT_INT, SQLT_FLT and SQLT_DAT pass here
    // with any size.
    const auto bytes = static_cast<std::size_t>(std::max(size, 0));
    const bool fits = type == SQLT_INT   ? isIntegerSize(bytes)
                      : type == SQLT_FLT ? bytes == 4 || bytes == 8
                      : type == SQLT_DAT ? bytes >= kDateBytes
                                         : true;
    if (!fits) {
        badSize(type, bytes);
    }
}

db::Value readValue(ub2 type, const void* buffer, sb4 capacity, const ub2* length,
                    const sb2* indicator) {
    // A NULL indicator or a missing buffer yields NULL before the type is examined, so even an
    // unsupported type reads as NULL then.
    if ((indicator != nullptr && *indicator == OCI_IND_NULL) || buffer == nullptr) {
        return std::monostate{};
    }
    // For numbers and dates the capacity is the value's size; a negative capacity counts as 0.
    const auto size = static_cast<std::size_t>(std::max(capacity, 0));
    switch (type) {
        case SQLT_INT: return loadInteger(buffer, size);
        case SQLT_FLT:
            // Any size other than 4 is read as a double.
            return size == 4 ? static_cast<double>(load<float>(buffer)) : load<double>(buffer);
        case SQLT_CHR:
        case SQLT_STR: {
            const auto* text = static_cast<const char*>(buffer);
            // SQLT_STR stops at the first zero byte within the capacity. SQLT_CHR takes *length
            // when given, and otherwise the whole capacity.
            const std::size_t bytes = type == SQLT_STR    ? ::strnlen(text, size)
                                      : length != nullptr ? *length
                                                          : size;
            // An SQLT_STR buffer whose first byte is zero therefore reads as NULL.
            return bytes == 0 ? db::Value{} : db::Value{std::string(text, bytes)};
        }
        case SQLT_DAT:
            if (size < kDateBytes) {
                badSize(type, size);
            }
            return decodeDate(static_cast<const unsigned char*>(buffer));
        default: refuse("ORA-03115: unsupported network datatype or representation");
    }
}

std::string oracleText(const db::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    // A date is refused rather than formatted, so a DATE written to a character buffer raises
    // ORA-00932.
    if (std::holds_alternative<db::DateTime>(value)) {
        inconsistent("a DATE is given only as SQLT_DAT");
    }
    return db::valueAsText(value);
}

bool writeValue(ub2 type, const db::Value& value, Target& target) {
    // The length is cleared first, so a NULL leaves 0 bytes reported, and so does a write that
    // gets refused.
    target.length = 0;
    if (db::isNull(value)) {
        target.indicator = OCI_IND_NULL;
        return true;
    }
    target.indicator = OCI_IND_NOTNULL;
    switch (type) {
        case SQLT_INT:
            // The define's capacity picks the integer width; a 4-byte buffer receives an int32.
            if (!isIntegerSize(target.capacity)) {
                badSize(type, target.capacity);
            }
            storeInteger(target.buffer, target.capacity, db::valueAsInteger(value));
            target.length = target.capacity;
            return true;
        case SQLT_FLT:
            if (target.capacity == 4) {
                store(target.buffer, static_cast<float>(db::valueAsFloat(value)));
            } else if (target.capacity == 8) {
                store(target.buffer, db::valueAsFloat(value));
            } else {
                badSize(type, target.capacity);
            }
            target.length = target.capacity;
            return true;
        case SQLT_DAT: {
            const auto* date = std::get_if<db::DateTime>(&value);
            if (date == nullptr) {
                inconsistent("expected DATE");
            }
            // A date buffer that is too small is refused as truncated rather than partly written.
            if (target.capacity < kDateBytes) {
                refuse("ORA-01406: fetched column value was truncated");
            }
            encodeDate(*date, static_cast<unsigned char*>(target.buffer));
            target.length = kDateBytes;
            return true;
        }
        case SQLT_CHR:
        case SQLT_STR: {
            const std::string text = oracleText(value);
            // A zero-terminated text keeps a byte for its terminator.
            const std::size_t room = type == SQLT_STR
                                         ? (target.capacity == 0 ? 0 : target.capacity - 1)
                                         : target.capacity;
            target.length = std::min(text.size(), room);
            std::memcpy(target.buffer, text.data(), target.length);
            if (type == SQLT_STR && target.capacity > 0) {
                static_cast<char*>(target.buffer)[target.length] = '\0';
            }
            if (target.length < text.size()) {
                // The full length is capped at INT16_MAX so that it fits the sb2 indicator.
                target.indicator = static_cast<sb2>(std::min<std::size_t>(text.size(), INT16_MAX));
                return false;
            }
            return true;
        }
        default:
            refuse("ORA-03115: unsupported network datatype or representation (" +
                   std::to_string(type) + ")");
    }
}

}  // namespace zut::oci::client
