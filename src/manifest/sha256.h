// SHA-256 (FIPS 180-4), fed piece by piece, so that a file's digest is taken while it is
// written and never needs a second read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zut::manifest {

class Sha256 {
  public:
    Sha256();
    void update(const void* data, std::size_t size);
    void update(std::string_view text) { update(text.data(), text.size()); }
    // The digest of everything given; the object is spent afterwards.
    std::array<std::uint8_t, 32> finish();
    // The digest as 64 lowercase hexadecimal digits.
    std::string finishHex();

  private:
    void blocks(const std::uint8_t* data, std::size_t count);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t totalBytes_ = 0;
};

// The digest of a whole text, as hexadecimal digits.
std::string sha256Hex(std::string_view data);

}  // namespace zut::manifest
