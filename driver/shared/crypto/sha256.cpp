// SHA-256 as FIPS 180-4 gives it: message schedule of 64 words, 64 rounds,
// big-endian words, the length in bits in the last 8 bytes of the padding.
#include <vx/sha256.h>

#include <cstring>

#include "big_endian.h"

namespace vx {
namespace {

using crypto::LoadBe32;
using crypto::StoreBe32;

// FIPS 180-4, 4.2.2: the first 32 bits of the fractional parts of the cube
// roots of the first 64 primes.
constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// FIPS 180-4, 5.3.3: the initial hash value.
constexpr std::uint32_t kInitial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// n must lie between 1 and 31. With n = 0 the left shift would be by 32, which is undefined for a
// 32-bit word.
constexpr std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

}  // namespace

// Folds one 64-byte block into state. The result is the starting point for the next block, so
// blocks must arrive in message order.
void Sha256Compress(std::uint32_t state[8], const std::uint8_t block[64]) {
  std::uint32_t w[64];
  for (int t = 0; t < 16; ++t) w[t] = LoadBe32(block + 4 * t);
  // Each later word mixes the ones 2, 7, 15 and 16 places before it, so the loop has to run
  // upwards. The additions wrap modulo 2^32, which unsigned arithmetic guarantees.
  for (int t = 16; t < 64; ++t) {
    const std::uint32_t s0 = Rotr(w[t - 15], 7) ^ Rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
    const std::uint32_t s1 = Rotr(w[t - 2], 17) ^ Rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
    w[t] = w[t - 16] + s0 + w[t - 7] + s1;
  }
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
  for (int t = 0; t < 64; ++t) {
    const std::uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[t] + w[t];
    const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    // The values move along from h up to a, each variable being read before it is overwritten. t1
    // and t2 are worked out first because they need the old values of all eight.
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  // The working variables are added to the incoming state, not stored over it, so every earlier
  // block keeps its effect on the digest.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
  state[5] += f;
  state[6] += g;
  state[7] += h;
}

void Sha256Init(Sha256Context& ctx) {
  std::memcpy(ctx.state, kInitial, sizeof kInitial);
  ctx.total_bytes = 0;
  ctx.block_used = 0;
}

// Takes a message in pieces of any length and compresses whenever 64 bytes are gathered. With 60
// bytes held, 10 new ones are split into 4, a compression, and 6 kept. On return block_used is 0
// to 63, which Sha256Final counts on.
void Sha256Update(Sha256Context& ctx, const void* data, std::size_t length) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  ctx.total_bytes += length;
  while (length > 0) {
    const std::size_t take = length < 64 - ctx.block_used ? length : 64 - ctx.block_used;
    std::memcpy(ctx.block + ctx.block_used, p, take);
    ctx.block_used += take;
    p += take;
    length -= take;
    if (ctx.block_used == 64) {
      Sha256Compress(ctx.state, ctx.block);
      ctx.block_used = 0;
    }
  }
}

void Sha256Final(Sha256Context& ctx, std::uint8_t digest[kSha256DigestSize]) {
  // Taken before any padding goes in, because Sha256Update adds the padding bytes to total_bytes
  // too.
  const std::uint64_t bits = ctx.total_bytes * 8;
  // The padding is 1 byte long at the least (55 bytes held) and 64 at the most (56 held, 120 -
  // 56), so it fits here; the bytes after 0x80 are zero.
  std::uint8_t pad[72] = {0x80};
  // 0x80, zeros up to 56 mod 64, then the 64-bit length (FIPS 180-4, 5.1.1).
  const std::size_t pad_length = (ctx.block_used < 56 ? 56 : 120) - ctx.block_used;
  Sha256Update(ctx, pad, pad_length);
  std::uint8_t length_bytes[8];
  StoreBe32(length_bytes, static_cast<std::uint32_t>(bits >> 32));
  StoreBe32(length_bytes + 4, static_cast<std::uint32_t>(bits));
  // These 8 bytes fill the block to exactly 64, so the last compression happens inside this call
  // and the state read below is final.
  Sha256Update(ctx, length_bytes, 8);
  for (int i = 0; i < 8; ++i) StoreBe32(digest + 4 * i, ctx.state[i]);
}

const std::uint8_t* Sha256(const void* data, std::size_t length, std::uint8_t* digest) {
  // Callers that pass a null digest share this one buffer, and the next such call overwrites it.
  static std::uint8_t module_digest[kSha256DigestSize];
  std::uint8_t* out = digest ? digest : module_digest;
  Sha256Context ctx;
  Sha256Init(ctx);
  Sha256Update(ctx, data, length);
  Sha256Final(ctx, out);
  return out;
}

}  // namespace vx
