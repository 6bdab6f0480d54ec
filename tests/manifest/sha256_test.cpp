/*
 * Tests the SHA-256 code. sha256Hex is checked on standard test vectors, and the streaming Sha256
 * class is fed in pieces of assorted sizes. Where the processor has SHA extensions, the portable
 * block function and the extension one must leave the same state.
 */
#include "manifest/sha256.h"

#include <gtest/gtest.h>

#include "manifest/sha256_blocks.h"

namespace zut::manifest {
namespace {

TEST(Sha256, GivesTheStandardsDigests) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // Only the input's size goes into the failure message, since the million-byte input would be
    // too long to print.
    for (const auto& [data, digest] : cases) {
        EXPECT_EQ(sha256Hex(data), digest) << data.size() << " bytes";
    }
}

TEST(Sha256, PiecesOfAnySizeGiveTheDigestOfTheWhole) {
    std::string data;
    for (int i = 0; i < 1000; ++i) {
        data += static_cast<char>(i * 7 % 256);
    }
    const std::string whole = sha256Hex(data);
    // These sizes sit around the 64-byte block. 55 and 56 straddle the point where the length no
    // longer fits in the last block's padding, and 63 to 65 straddle the block edge. 1, 3 and 129
    // leave pieces that cross blocks unevenly, and substr shortens the final piece.
    for (const std::size_t piece : {1u, 3u, 55u, 56u, 63u, 64u, 65u, 129u}) {
        Sha256 hash;
        for (std::size_t at = 0; at < data.size(); at += piece) {
            hash.update(std::string_view(data).substr(at, piece));
        }
        EXPECT_EQ(hash.finishHex(), whole) << piece;
    }
}

// The digests above come through the processor's SHA instructions where it has them; the
// portable compression must give the same state for the same blocks.
TEST(Sha256, ThePortableCompressionAndTheProcessorsInstructionsAgree) {
    if (!haveShaExtensions()) {
        GTEST_SKIP() << "no SHA extensions on this processor";
    }
    std::string data;
    for (int i = 0; i < 64 * 17; ++i) {
        data += static_cast<char>(i * 131 % 251);
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    // The runs cover one, two and seventeen blocks, the last using all 1088 bytes.
    for (const std::size_t blocks : {1u, 2u, 17u}) {
        // These are SHA-256's initial hash values. Both functions update the eight-word state in
        // place.
        std::array<std::uint32_t, 8> portable = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
        std::array<std::uint32_t, 8> extensions = portable;
        portableBlocks(portable.data(), bytes, blocks);
        shaExtensionBlocks(extensions.data(), bytes, blocks);
        EXPECT_EQ(portable, extensions) << blocks << " blocks";
    }
}

}  // namespace
}  // namespace zut::manifest
