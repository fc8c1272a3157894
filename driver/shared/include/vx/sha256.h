// SHA-256 (FIPS 180-4): the digest that turns a credential key text into an
// AES key and initialisation vector.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vx {

inline constexpr std::size_t kSha256DigestSize = 32;

struct Sha256Context {
  std::uint32_t state[8];
  std::uint64_t total_bytes;
  std::uint8_t block[64];
  std::size_t block_used;
};

void Sha256Init(Sha256Context& ctx);
void Sha256Update(Sha256Context& ctx, const void* data, std::size_t length);
// Pads, finishes and writes the 32-byte digest; the context must be initialised
// again before further use.
void Sha256Final(Sha256Context& ctx, std::uint8_t digest[kSha256DigestSize]);
// One 64-byte block into the state (FIPS 180-4, 6.2.2).
void Sha256Compress(std::uint32_t state[8], const std::uint8_t block[64]);

// The digest of `length` bytes. Without a digest argument the result goes to a
// module-wide buffer whose address is returned (overwritten by the next call).
const std::uint8_t* Sha256(const void* data, std::size_t length, std::uint8_t* digest = nullptr);

}  // namespace vx
