// A user's secret as the dialogs store it in the settings: enciphered into
// its block under the printer's key, and deciphered back as the product
// reads it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <plat/types.h>
#include <vx/credential_text.h>

namespace vxtest {

// The stored secret deciphered; empty when it does not decipher.
inline std::string DecipheredSecret(HANDLE printer, const BYTE* stored, SHORT length, int block) {
  std::vector<BYTE> copy(stored, stored + block);
  const int n = vx::DecryptUserString(printer, copy.data(), length, block);
  return n > 0 ? std::string(reinterpret_cast<const char*>(copy.data()), size_t(n)) : std::string();
}

// `text` enciphered into `stored` (a block of `block` bytes), its length
// into `length`.
inline void EncipherSecret(HANDLE printer, const char* text, BYTE* stored, SHORT* length, int block) {
  std::vector<char> buffer(size_t(block), 0);
  std::copy(text, text + std::strlen(text), buffer.begin());
  const int n = vx::EncryptUserString(printer, buffer.data(), block);
  ASSERT_GT(n, 0);
  std::copy(buffer.begin(), buffer.begin() + n, stored);
  *length = SHORT(n);
}

}  // namespace vxtest
