// Runs the openssl command on bytes, so that the credential forms are checked
// against code nobody here wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "openssl_command.h"

namespace vx_test {

// The credential tests' view of the openssl command (shared helpers in
// openssl_command.h, one temporary file per call).
class OpenSslTool {
 public:
  std::vector<std::uint8_t> Run(const std::string& arguments, const std::vector<std::uint8_t>& input) {
    return RunOpenssl(arguments, input);
  }
  std::string Sha256Hex(const std::string& text) { return OpensslSha256Hex(text); }
  // Deciphers an AES credential form without removing the padding.
  std::vector<std::uint8_t> AesDecryptRaw(const std::string& key_text, const std::vector<std::uint8_t>& form) {
    return OpensslAesDecryptRaw(key_text, form);
  }
  // Deciphers a DES form (ECB, PKCS#5 padding removed by openssl).
  std::vector<std::uint8_t> DesDecrypt(const std::string& key_hex, const std::vector<std::uint8_t>& form) {
    return OpensslDesDecrypt(key_hex, form);
  }
};

}  // namespace vx_test
