// The bytes of a dBASE III table and its memo file, and the limits of the record buffer.
// All integers are little-endian and are encoded byte by byte, never by casting a struct.
//
//   table:  32-byte header | 32-byte field descriptors | 0x0D | records (no 0x1A at the end)
//   record: deletion flag (' ' live, '*' deleted) | field bytes in descriptor order
//   memo:   512-byte blocks; block 0 is the header; a text ends at 0x1A (written twice)
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace zut::dbf {

inline constexpr int kMaxFields = 128;
inline constexpr int kMaxRecordLength = 4800;
inline constexpr std::size_t kHeaderSize = 32;
inline constexpr std::size_t kDescriptorSize = 32;
inline constexpr std::size_t kMemoBlockSize = 512;
inline constexpr char kHeaderTerminator = 0x0D;
inline constexpr char kMemoEnd = 0x1A;
inline constexpr std::uint8_t kVersionPlain = 0x03;
inline constexpr std::uint8_t kVersionWithMemo = 0x83;
inline constexpr std::uint8_t kVersionWithMemo4 = 0x84;

struct THeader {
    std::uint8_t VersionNumber = 0;
    std::array<std::uint8_t, 3> LastUpdated{};  // year mod 100, month, day
    std::uint32_t NumRecords = 0;
    std::uint16_t HeaderLen = 0;
    std::uint16_t RecordLen = 0;
    std::uint16_t Reserved = 0;
    std::uint8_t IncTrans = 0;
    std::uint8_t EncFlag = 0;
    std::array<std::uint8_t, 12> Reserved2{};
    std::uint8_t MdxFlag = 0;
    std::uint8_t LangDriver = 0;
    std::uint8_t Filler1 = 0;
    std::uint8_t Filler2 = 0;

    static THeader decode(std::span<const char, kHeaderSize> bytes);
    std::array<char, kHeaderSize> encode() const;
};

struct TDBTHeader {
    std::uint32_t NextBlock = 0;
    std::uint32_t BlockSize = 0;
    std::array<std::uint8_t, 504> Reserved{};

    static TDBTHeader decode(std::span<const char, kMemoBlockSize> bytes);
    std::array<char, kMemoBlockSize> encode() const;
};

// One field descriptor, 32 bytes as in the file. In memory, bytes 12-15 hold the field's
// 1-based position in the record buffer instead of the file's data offset.
using FieldDescriptor = std::array<char, kDescriptorSize>;

std::uint32_t readU32(const char* p);
std::uint16_t readU16(const char* p);
void writeU32(char* p, std::uint32_t v);
void writeU16(char* p, std::uint16_t v);

// Today as year mod 100, month, day, by the local clock.
std::array<std::uint8_t, 3> todayYmd();

}  // namespace zut::dbf
