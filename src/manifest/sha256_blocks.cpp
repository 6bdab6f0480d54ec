/*
 * Holds the two SHA-256 block functions that Sha256 chooses between. One is portable and runs the
 * 64 rounds with plain 32-bit arithmetic; the other uses the x86 SHA instructions, which
 * haveShaExtensions allows only when CPUID reports SHA, SSE4.1 and SSSE3. Both update the
 * eight-word state in place over any number of consecutive 64-byte blocks, each block starting
 * from the previous one's result. On other processors haveShaExtensions is always false and the
 * instruction variant does nothing, so only the portable path runs.
 */
#include "manifest/sha256_blocks.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace zut::manifest {
namespace {

// Callers pass only counts from 2 to 25, so the left shift by 32 - n never reaches 32.
constexpr std::uint32_t rotate(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

void portableBlock(std::uint32_t* state, const std::uint8_t* data) {
    std::array<std::uint32_t, 64> w{};
    // The block's sixteen words are read big-endian; words 16 to 63 are built from earlier words
    // by the schedule below.
    for (int i = 0; i < 16; ++i) {
        w[i] = std::uint32_t{data[4 * i]} << 24 | std::uint32_t{data[4 * i + 1]} << 16 |
               std::uint32_t{data[4 * i + 2]} << 8 | std::uint32_t{data[4 * i + 3]};
    }
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = rotate(w[i - 15], 7) ^ rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = rotate(w[i - 2], 17) ^ rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    auto a = state[0], b = state[1], c = state[2], d = state[3], e = state[4], f = state[5],
         g = state[6], h = state[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t s1 = rotate(e, 6) ^ rotate(e, 11) ^ rotate(e, 25);
        const std::uint32_t choice = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + choice + kRound[i] + w[i];
        const std::uint32_t s0 = rotate(a, 2) ^ rotate(a, 13) ^ rotate(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = s0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The block's result is added to the state it started from, wrapping modulo 2^32.
    const std::array<std::uint32_t, 8> added = {a, b, c, d, e, f, g, h};
    for (int i = 0; i < 8; ++i) {
        state[i] += added[i];
    }
}

}  // namespace

void portableBlocks(std::uint32_t* state, const std::uint8_t* data, std::size_t count) {
    for (; count > 0; --count, data += 64) {
        portableBlock(state, data);
    }
}

#if defined(__x86_64__) || defined(__i386__)

bool haveShaExtensions() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    // Leaf 1 gives the SSSE3 and SSE4.1 flags in ECX; a zero return means the leaf is unavailable,
    // and the faster path is then refused.
    if (__get_cpuid(1, &a, &b, &c, &d) == 0) {
        return false;
    }
    const bool ssse3 = (c & (1u << 9)) != 0;
    const bool sse41 = (c & (1u << 19)) != 0;
    // Leaf 7, subleaf 0, carries the SHA flag in EBX.
    if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) {
        return false;
    }
    const bool sha = (b & (1u << 29)) != 0;
    return ssse3 && sse41 && sha;
}

// The state is kept as the instructions want it: A B E F in one register, C D G H in the
// other; each group of four rounds takes four message words, the later ones made from the
// earlier by the message instructions.
__attribute__((target("sha,sse4.1,ssse3"))) void shaExtensionBlocks(std::uint32_t* state,
                                                                     const std::uint8_t* data,
                                                                     std::size_t count) {
    // This shuffle mask is applied to each 16 loaded bytes so that the four words come out
    // big-endian, as portableBlock assembles them with shifts.
    const __m128i byteOrder = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state));
    __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4));
    // Repacks the state from memory order into the ABEF and CDGH pairs that the round instruction
    // takes; the reverse repacking runs after the last block.
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
    for (; count > 0; --count, data += 64) {
        const __m128i abefBefore = abef;
        const __m128i cdghBefore = cdgh;
        __m128i words[16];
        // Sixteen groups of four rounds make the 64 rounds. Groups 0 to 3 load the block, and each
        // later group derives its four words from the four groups before it.
        for (int g = 0; g < 16; ++g) {
            if (g < 4) {
                words[g] = _mm_shuffle_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * g)), byteOrder);
            } else {
                const __m128i back7 = _mm_alignr_epi8(words[g - 1], words[g - 2], 4);
                words[g] = _mm_sha256msg2_epu32(
                    _mm_add_epi32(_mm_sha256msg1_epu32(words[g - 4], words[g - 3]), back7),
                    words[g - 1]);
            }
            __m128i message = _mm_add_epi32(
                words[g], _mm_loadu_si128(reinterpret_cast<const __m128i*>(kRound.data() + 4 * g)));
            // Each sha256rnds2 runs two rounds on the low two words of message. The shuffle then
            // brings the high two words down for the next two rounds, and the two registers take
            // turns as the half being updated.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            message = _mm_shuffle_epi32(message, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
        }
        // Adds the block's starting state back, as portableBlock does.
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    dcba = _mm_blend_epi16(feba, dchg, 0xF0);
    hgfe = _mm_alignr_epi8(dchg, feba, 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), dcba);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), hgfe);
}

#else

bool haveShaExtensions() { return false; }

void shaExtensionBlocks(std::uint32_t*, const std::uint8_t*, std::size_t) {}

#endif

}  // namespace zut::manifest
