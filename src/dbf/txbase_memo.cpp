// TXBase: memo text in the .DBT file beside the table. A text starts at a 512-byte block and
// is written with two 0x1A bytes after it; reading stops at the first 0x1A, since some writers
// leave only one. The memo field holds the number of the text's first block. A block past the
// file's end, or a text that the file's end cuts before any 0x1A, is damage, never text.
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
    // New text goes to the first block after the file's end, whatever the header says: a
    // header that points back into the file (or at itself) would put it over text that is
    // there, and one that points far beyond the end would grow the file to that size.
    DBTHeader.NextBlock = static_cast<std::uint32_t>(
        std::max<std::uint64_t>(1, (MemoFile->size() + kMemoBlockSize - 1) / kMemoBlockSize));
    return true;
}

TXBase::MemoText TXBase::readMemo(std::uint32_t block) {
    MemoText result;
    std::string& text = result.text;
    const std::uint64_t size = MemoFile->size();
    std::uint64_t offset = std::uint64_t{block} * kMemoBlockSize;
    if (offset >= size) {
        result.damage = "memo block " + std::to_string(block) + " lies past the end of " +
                        MemoFileName(FFileName) + " (" + std::to_string(size) + " bytes)";
        return result;
    }
    std::array<char, kMemoBlockSize> piece{};
    for (;;) {
        const auto got = MemoFile->read(offset, piece);
        if (!got) {
            Error(xberr::MemoRead, block);
            return {};
        }
        // A text ends at its first 0x1A. dBASE writes two, but some writers leave one, and a
        // lone 0x1A is no character of real text.
        const std::size_t searchFrom = text.size();
        text.append(piece.data(), *got);
        const auto end = text.find(kMemoEnd, searchFrom);
        if (end != std::string::npos) {
            text.resize(end);
            break;
        }
        if (*got < kMemoBlockSize) {
            // The file ends inside the text: whatever followed was lost when it was cut.
            result.damage = "the memo text at block " + std::to_string(block) +
                            " runs into the end of " + MemoFileName(FFileName) + " (" +
                            std::to_string(size) + " bytes) without its end mark 0x1A 0x1A";
            return result;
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
    return result;
}

std::string TXBase::GetMemoData(std::uint32_t block) {
    if (!MemoFile) {
        Error(xberr::MemoRead, block);
        return {};
    }
    if (block == 0) {
        return {};
    }
    MemoText memo = readMemo(block);
    if (!memo.damage.empty()) {
        ErrorPlace place;
        place.file = MemoFileName(FFileName);
        Error(xberr::Damaged, memo.damage, FFileName, std::move(place));
        return {};
    }
    return std::move(memo.text);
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
    // The text before ours must end at two 0x1A bytes, or a reader would run on into ours.
    // Its writer may have left one or none: the missing ones go after its last byte, never
    // over it, and our text starts on a block after them.
    const std::uint64_t end = MemoFile->size();
    std::string_view mark;
    if (end > kMemoBlockSize) {
        std::array<char, 2> tail{};
        const auto got = MemoFile->read(end - tail.size(), tail);
        if (!got || *got < tail.size()) {
            Error(xberr::MemoWrite, "0");
            return;
        }
        if (tail[1] != kMemoEnd) {
            mark = "\x1A\x1A";
        } else if (tail[0] != kMemoEnd) {
            mark = "\x1A";
        }
    }
    const std::uint64_t afterMark = (end + mark.size() + kMemoBlockSize - 1) / kMemoBlockSize;
    const std::uint32_t block =
        std::max(DBTHeader.NextBlock, static_cast<std::uint32_t>(afterMark));
    std::string stored(Text);
    stored += "\x1A\x1A";
    const std::uint64_t blocksUsed = (stored.size() + kMemoBlockSize - 1) / kMemoBlockSize;
    TDBTHeader advanced = DBTHeader;
    advanced.NextBlock = static_cast<std::uint32_t>(block + blocksUsed);
    FileOutcome written = MemoFile->write(end, mark);
    if (written) {
        written = MemoFile->write(std::uint64_t{block} * kMemoBlockSize, stored);
    }
    if (written) {
        written = MemoFile->write(0, advanced.encode());
    }
    if (!written) {
        Error(xberr::MemoWrite, block, written, MemoFileName(FFileName));
        return;
    }
    DBTHeader = advanced;
    PutFieldByNumber(FieldNo, std::to_string(block));
}

TXBase::MemoText TXBase::readMemoField(int FieldNo) {
    const std::string value = GetFieldByNumber(FieldNo);
    const std::string_view digits = text::trimLeft(value);
    if (digits.empty()) {
        return {};
    }
    // Ten digits may pass 2^32; such a block lies past any memo file, which is what is said.
    std::uint64_t block = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), block);
    MemoText result;
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        result.damage = "holds '" + std::string(digits) + "', which is no memo block number";
    } else if (block == 0) {
        return {};
    } else if (!MemoFile) {
        result.damage = "points to memo block " + std::to_string(block) +
                        ", but the table has no memo file (its version byte is " +
                        std::to_string(Header.VersionNumber) + ", not 131 or 132)";
    } else if (block > UINT32_MAX) {
        result.damage = "memo block " + std::to_string(block) + " lies past the end of " +
                        MemoFileName(FFileName);
    } else {
        result = readMemo(static_cast<std::uint32_t>(block));
    }
    if (!result.damage.empty()) {
        result.damage = "record " + std::to_string(FCurrentRecord) + ", field " +
                        GetFieldName(FieldNo) + ": " + result.damage;
    }
    return result;
}

ErrorPlace TXBase::memoFieldPlace(int FieldNo) {
    ErrorPlace place;
    place.file = FFileName;
    place.record = FCurrentRecord;
    place.field = GetFieldName(FieldNo);
    place.value = std::string(text::trim(GetFieldByNumber(FieldNo)));
    return place;
}

std::string TXBase::GetMemoField(int FieldNo) {
    MemoText memo = readMemoField(FieldNo);
    if (!memo.damage.empty()) {
        Error(xberr::Damaged, memo.damage, FFileName, memoFieldPlace(FieldNo));
        return {};
    }
    return std::move(memo.text);
}

}  // namespace zut::dbf
