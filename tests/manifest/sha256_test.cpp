#include "manifest/sha256.h"

#include <gtest/gtest.h>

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
    for (const std::size_t piece : {1u, 3u, 55u, 56u, 63u, 64u, 65u, 129u}) {
        Sha256 hash;
        for (std::size_t at = 0; at < data.size(); at += piece) {
            hash.update(std::string_view(data).substr(at, piece));
        }
        EXPECT_EQ(hash.finishHex(), whole) << piece;
    }
}

}  // namespace
}  // namespace zut::manifest
