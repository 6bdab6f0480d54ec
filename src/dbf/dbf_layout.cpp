/*
 * Encodes and decodes the dBASE table header and the memo-file header byte by byte at fixed
 * offsets, so the layout does not depend on the host's byte order or struct padding. For every
 * field, decode and encode mirror each other's offsets, so a header read and written back keeps
 * its reserved and filler bytes. todayYmd supplies the three date bytes in the form LastUpdated
 * holds.
 */
#include "dbf/dbf_layout.h"

#include <algorithm>
#include <ctime>

namespace zut::dbf {

// Bytes are widened through unsigned char first, so 0xFF adds 255 rather than sign-extending;
// bytes 01 02 00 00 give 0x0201, that is 513.
std::uint32_t readU32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(u[0]) | static_cast<std::uint32_t>(u[1]) << 8 |
           static_cast<std::uint32_t>(u[2]) << 16 | static_cast<std::uint32_t>(u[3]) << 24;
}

std::uint16_t readU16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    // The shift and OR are computed in int and then narrowed, which keeps exactly the low 16 bits.
    return static_cast<std::uint16_t>(u[0] | u[1] << 8);
}

void writeU32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

void writeU16(char* p, std::uint16_t v) {
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}

THeader THeader::decode(std::span<const char, kHeaderSize> b) {
    const auto u8 = [&](std::size_t i) { return static_cast<std::uint8_t>(b[i]); };
    THeader h;
    h.VersionNumber = u8(0);
    h.LastUpdated = {u8(1), u8(2), u8(3)};
    h.NumRecords = readU32(&b[4]);
    h.HeaderLen = readU16(&b[8]);
    h.RecordLen = readU16(&b[10]);
    h.Reserved = readU16(&b[12]);
    h.IncTrans = u8(14);
    h.EncFlag = u8(15);
    for (std::size_t i = 0; i < h.Reserved2.size(); ++i) {
        h.Reserved2[i] = u8(16 + i);
    }
    h.MdxFlag = u8(28);
    h.LangDriver = u8(29);
    h.Filler1 = u8(30);
    h.Filler2 = u8(31);
    return h;
}

std::array<char, kHeaderSize> THeader::encode() const {
    std::array<char, kHeaderSize> b{};
    b[0] = static_cast<char>(VersionNumber);
    std::copy(LastUpdated.begin(), LastUpdated.end(), b.begin() + 1);
    writeU32(&b[4], NumRecords);
    writeU16(&b[8], HeaderLen);
    writeU16(&b[10], RecordLen);
    writeU16(&b[12], Reserved);
    b[14] = static_cast<char>(IncTrans);
    b[15] = static_cast<char>(EncFlag);
    std::copy(Reserved2.begin(), Reserved2.end(), b.begin() + 16);
    b[28] = static_cast<char>(MdxFlag);
    b[29] = static_cast<char>(LangDriver);
    b[30] = static_cast<char>(Filler1);
    b[31] = static_cast<char>(Filler2);
    return b;
}

// Only the first 8 of the 512 bytes carry meaning; the other 504 are kept in Reserved so they
// survive a round trip.
TDBTHeader TDBTHeader::decode(std::span<const char, kMemoBlockSize> b) {
    TDBTHeader h;
    h.NextBlock = readU32(&b[0]);
    h.BlockSize = readU32(&b[4]);
    for (std::size_t i = 0; i < h.Reserved.size(); ++i) {
        h.Reserved[i] = static_cast<std::uint8_t>(b[8 + i]);
    }
    return h;
}

std::array<char, kMemoBlockSize> TDBTHeader::encode() const {
    std::array<char, kMemoBlockSize> b{};
    writeU32(&b[0], NextBlock);
    writeU32(&b[4], BlockSize);
    std::copy(Reserved.begin(), Reserved.end(), b.begin() + 8);
    return b;
}

std::array<std::uint8_t, 3> todayYmd() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r writes into the local tm rather than shared static storage. tm_year counts from
    // 1900, so a tm_year of 124 gives 24; tm_mon counts from 0, hence the +1.
    localtime_r(&now, &local);
    return {static_cast<std::uint8_t>(local.tm_year % 100),
            static_cast<std::uint8_t>(local.tm_mon + 1), static_cast<std::uint8_t>(local.tm_mday)};
}

}  // namespace zut::dbf
