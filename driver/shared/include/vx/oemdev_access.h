// Bounded readers of the counts and lengths that the settings records carry.
// A record comes from a DEVMODE, printer data or a file, so a length or count
// in it may be anything; these readers clip it to the capacity of the area it
// describes, and every reader of such an area goes through them.
#pragma once

#include <span>

#include <vx/devoption.h>
#include <vx/oemdev.h>

// The valid bytes of an enciphered area of `capacity` bytes whose count is
// `length`: a negative count is empty, a larger one is clipped.
template <size_t N>
std::span<const BYTE> OemDevSecret(const BYTE (&area)[N], SHORT length) {
  const size_t n = length < 0 ? 0 : static_cast<size_t>(length);
  return {area, n < N ? n : N};
}

// Value records in use: nMiddleServerValueCount clipped to 0-10.
inline int MiddleServerValueCount(const OEMDEV& record) {
  const int n = record.nMiddleServerValueCount;
  return n < 0 ? 0 : (n > OEMDEV_MAX_MIDDLE_SERVER_VALUES ? OEMDEV_MAX_MIDDLE_SERVER_VALUES : n);
}

// The long value of a text kind (1, 5, 9, 10), at most 401 bytes.
std::span<const BYTE> MiddleServerLongValue(const MiddleServerValueRec& value);

// The value of kinds 2 and 3 (at most 17 bytes), of kind 6 (at most 33
// bytes), or part `part` (0-6) of kind 4 (at most 17 bytes each); empty for a
// part out of range.
std::span<const BYTE> MiddleServerShortValue(const MiddleServerValueRec& value);
std::span<const BYTE> MiddleServerTextValue(const MiddleServerValueRec& value);
std::span<const BYTE> MiddleServerDatePart(const MiddleServerValueRec& value, int part);

// Device options in use: OptionCount clipped to 0-64.
inline int DevOptionCount(const DevOption& options) {
  const LONG n = options.OptionCount;
  return n < 0 ? 0 : (n > DEVOPTION_MAX_OPTIONS ? DEVOPTION_MAX_OPTIONS : static_cast<int>(n));
}

// The enciphered pass phrase: nEncryptionPassLen clipped to 73 bytes.
inline std::span<const BYTE> DevOptionEncryptionPass(const DevOption& options) {
  const int n = options.nEncryptionPassLen < 0 ? 0 : options.nEncryptionPassLen;
  return {options.EncryptionPass,
          static_cast<size_t>(n < DEVOPTION_ENCRYPTION_PASS_MAX ? n : DEVOPTION_ENCRYPTION_PASS_MAX)};
}
