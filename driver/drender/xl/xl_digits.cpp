// ParseDigitString: the value of a digit string, read from its last character
// to its first. Each character contributes its low four bits times the power
// of ten of its distance from the end when those bits are at most 9, and
// nothing otherwise (it still takes its place). A sign is not recognised, and
// letters whose low nibble is a digit count as that digit: the template file
// and the PJL composer pass plain digits. The sum wraps at 32 bits, and so do
// the powers of ten beyond the tenth position.
#include <cstring>

#include "xl/xl_encoder.h"

DWORD ParseDigitString(const char* text) {
  if (text == nullptr) return 0;
  DWORD value = 0;
  DWORD power = 1;
  for (size_t i = std::strlen(text); i > 0; --i) {
    const DWORD digit = BYTE(text[i - 1]) & 0x0F;
    if (digit <= 9) value += digit * power;
    power *= 10;
  }
  return value;
}
