// Installs a credential key file for a test and restores the module state after.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <vx/credential_cipher.h>
#include <vx/credential_key_file.h>
#include <vx/credential_keys.h>
#include "../../support/gcc_false_warnings.h"

namespace vx_test {

inline std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

VX_GCC_FALSE_WARNINGS_OFF
// The key file the build installs beside the modules.
inline std::string InstalledKeyFilePath() { return std::string(VX_DIST_DIR) + "/VORMEX__.KEY"; }
VX_GCC_FALSE_WARNINGS_ON

inline vx::CredentialKeyFile InstalledKeys() {
  std::string error;
  auto keys = vx::ParseCredentialKeyFile(ReadTextFile(InstalledKeyFilePath()), &error);
  EXPECT_TRUE(keys) << error;
  return keys ? *keys : vx::CredentialKeyFile{};
}

class CredentialKeysTest : public testing::Test {
 protected:
  void SetUp() override { vx::InstallCredentialKeys(InstalledKeys()); }
  void TearDown() override {
    vx::ResetCredentialKeysForTesting();
    vx::SetCredentialSettings({});
  }
};

inline vx::CredentialKeyText KeyText(const std::string& text) {
  vx::CredentialKeyText out{};
  for (std::size_t i = 0; i < out.size() && i < text.size(); ++i) out[i] = text[i];
  return out;
}

// The DES key of a key identifier and model in the installed keys, as the
// hex text an outside program (openssl) takes.
inline std::string DesKeyHex(std::int32_t key_id, std::int32_t model_id) {
  const vx::CredentialKeyFile& keys = *vx::CredentialKeys();
  std::uint8_t key[8];
  vx::DesKeyOfRow(keys, vx::LookUpDesKey(keys, key_id, model_id), key);
  std::string hex;
  char digits[3];
  for (std::uint8_t b : key) std::snprintf(digits, sizeof digits, "%02x", b), hex += digits;
  return hex;
}

}  // namespace vx_test
