// DES (FIPS 46-3): the block cipher and its key schedule. The round keys live
// in a schedule the caller owns, so two threads never share them.
#pragma once

#include <cstdint>

namespace vx {

inline constexpr int kDesBlockSize = 8;
inline constexpr int kDesEncrypt = 1;
inline constexpr int kDesDecrypt = 0;

struct DesKeySchedule {
  std::uint64_t round_keys[16];  // 48 bits each, in the order the rounds use them
};

// Prepares the 16 round keys from the 64-bit key given as 16 four-bit values,
// the most significant first; in encryption order for kDesEncrypt, in
// decryption order for kDesDecrypt. The parity bits are ignored.
void DesSetKey(DesKeySchedule& schedule, const std::uint8_t key_values[16], int direction);
// The same from the 8 key bytes (byte 0 holds the first two four-bit values).
void DesSetKeyBytes(DesKeySchedule& schedule, const std::uint8_t key[8], int direction);
// Enciphers or deciphers 8 bytes in place, as the schedule's direction says.
void DesCryptBlock(const DesKeySchedule& schedule, std::uint8_t block[8]);

}  // namespace vx
