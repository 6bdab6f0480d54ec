// TXBase: memo text in the .DBT file beside the table. A text starts at a 512-byte block and
// ends at two 0x1A bytes; the memo field holds the number of its first block.
#include <algorithm>
#include <charconv>

#include "dbf/txbase.h"
#include "text/trim.h"

namespace zut::dbf {

bool TXBase::openMemoFile() {
    const std::string name = MemoFileName(FFileName);
    if (!fileSystem_->exists(name)) {
        Error(xberr::NotExisting, {}, name);
        return false;
    }
    OpenedFile opened = fileSystem_->openExclusive(name);
    if (!opened.file) {
        Error(opened.failure == OpenFailure::Missing ? xberr::NotExisting : xberr::CannotOpen,
              opened.detail, name);
        return false;
    }
    MemoFile = std::move(opened.file);
    std::array<char, kMemoBlockSize> head{};
    const auto got = MemoFile->read(0, head);
    if (!got) {
        Error(xberr::MemoRead, "0", name);
    }
    DBTHeader = TDBTHeader::decode(head);
    // New text must never land on text that is there: a header that points back into the
    // file (or at the header itself) is moved on to the first free block.
    const std::uint64_t firstFree =
        std::max<std::uint64_t>(1, (MemoFile->size() + kMemoBlockSize - 1) / kMemoBlockSize);
    if (DBTHeader.NextBlock < firstFree) {
        DBTHeader.NextBlock = static_cast<std::uint32_t>(firstFree);
    }
    return true;
}

std::string TXBase::GetMemoData(std::uint32_t block) {
    if (!MemoFile || block == 0) {
        if (!MemoFile) {
            Error(xberr::MemoRead, block);
        }
        return {};
    }
    std::string text;
    std::array<char, kMemoBlockSize> piece{};
    std::uint64_t offset = std::uint64_t{block} * kMemoBlockSize;
    for (;;) {
        const auto got = MemoFile->read(offset, piece);
        if (!got) {
            Error(xberr::MemoRead, block);
            return {};
        }
        // The two end bytes may straddle two pieces, so the search starts one byte back.
        const std::size_t searchFrom = text.empty() ? 0 : text.size() - 1;
        text.append(piece.data(), *got);
        const auto end = text.find("\x1A\x1A", searchFrom);
        if (end != std::string::npos) {
            text.resize(end);
            break;
        }
        if (*got < kMemoBlockSize) {
            break;
        }
        offset += kMemoBlockSize;
    }
    // dBASE marks a soft line break as 0x8D 0x0A. Only that pair is turned back into a hard
    // break: a lone 0x8D is the letter Ť in Windows-1250 and stays as it is.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '\x8D' && text[i + 1] == '\x0A') {
            text[i] = '\x0D';
        }
    }
    return text;
}

void TXBase::UpdateMemoData(int FieldNo, std::string_view Text) {
    if (!validField(FieldNo)) {
        Error(xberr::UpdateMemoBad, FieldNo);
        return;
    }
    if (!MemoFile) {
        Error(xberr::MemoWrite, "no memo file");
        return;
    }
    const std::uint32_t block = DBTHeader.NextBlock;
    // The previous text's end mark is made double even when its writer left one byte.
    const std::uint64_t last = MemoFile->size() == 0 ? 0 : MemoFile->size() - 1;
    std::string stored(Text);
    stored += "\x1A\x1A";
    const std::uint64_t blocksUsed = (stored.size() + kMemoBlockSize - 1) / kMemoBlockSize;
    TDBTHeader advanced = DBTHeader;
    advanced.NextBlock = static_cast<std::uint32_t>(block + blocksUsed);
    if (!MemoFile->write(last, std::string_view("\x1A\x1A")) ||
        !MemoFile->write(std::uint64_t{block} * kMemoBlockSize, stored) ||
        !MemoFile->write(0, advanced.encode())) {
        Error(xberr::MemoWrite, block);
        return;
    }
    DBTHeader = advanced;
    PutFieldByNumber(FieldNo, std::to_string(block));
}

std::string TXBase::GetMemoField(int FieldNo) {
    const std::string value = GetFieldByNumber(FieldNo);
    const std::string_view digits = text::trimLeft(value);
    std::uint32_t block = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), block);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || block == 0) {
        return {};
    }
    return GetMemoData(block);
}

}  // namespace zut::dbf
