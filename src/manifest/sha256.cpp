/*
 * Computes SHA-256 incrementally. update gathers input into 64-byte blocks, hands whole blocks
 * straight to the block function and keeps a partial block in pending_. finish pads the tail and
 * reads the digest out of the state. Each run of blocks goes to the processor's SHA instructions
 * when haveShaExtensions reports them, and to the portable code otherwise; both act on the same
 * eight-word state, so the choice never changes the digest.
 */
#include "manifest/sha256.h"

#include <algorithm>
#include <cstring>

#include "manifest/sha256_blocks.h"

namespace zut::manifest {

// The eight starting words that the standard fixes for SHA-256.
Sha256::Sha256()
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab,
             0x5be0cd19} {}

void Sha256::blocks(const std::uint8_t* data, std::size_t count) {
    // The processor's own SHA-256 instructions, where it has them, are several times faster.
    static const bool kExtensions = haveShaExtensions();
    if (kExtensions) {
        shaExtensionBlocks(state_.data(), data, count);
        return;
    }
    portableBlocks(state_.data(), data, count);
}

void Sha256::update(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    totalBytes_ += size;
    // A partial block is completed first, so blocks always sees the input in stream order; if the
    // new bytes still do not fill it, nothing is hashed yet.
    if (pendingSize_ > 0) {
        const std::size_t taken = std::min(size, pending_.size() - pendingSize_);
        std::memcpy(pending_.data() + pendingSize_, bytes, taken);
        pendingSize_ += taken;
        bytes += taken;
        size -= taken;
        if (pendingSize_ < pending_.size()) {
            return;
        }
        blocks(pending_.data(), 1);
        pendingSize_ = 0;
    }
    const std::size_t whole = size / 64;
    blocks(bytes, whole);
    bytes += whole * 64;
    size -= whole * 64;
    std::memcpy(pending_.data(), bytes, size);
    pendingSize_ = size;
}

std::array<std::uint8_t, 32> Sha256::finish() {
    // Taken before padding, because the padding bytes go through update and raise totalBytes_.
    const std::uint64_t bits = totalBytes_ * 8;
    const std::uint8_t one = 0x80;
    update(&one, 1);
    const std::uint8_t zero = 0;
    // Zeros are added until eight bytes remain in a block. After 55 message bytes the marker makes
    // 56 and no zero is added; after 56 bytes the marker makes 57, and 63 zeros follow, crossing
    // one block boundary.
    while (pendingSize_ != 56) {
        update(&zero, 1);
    }
    std::array<std::uint8_t, 8> length{};
    for (int i = 0; i < 8; ++i) {
        length[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    }
    update(length.data(), length.size());
    std::array<std::uint8_t, 32> digest{};
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 4; ++j) {
            digest[4 * i + j] = static_cast<std::uint8_t>(state_[i] >> (24 - 8 * j));
        }
    }
    return digest;
}

std::string Sha256::finishHex() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : finish()) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

std::string sha256Hex(std::string_view data) {
    Sha256 hash;
    hash.update(data);
    return hash.finishHex();
}

}  // namespace zut::manifest
