// A credential the job carries as "<hex>" deciphered with the openssl
// command, so that the driver's enciphering is checked against code nobody
// here wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <vx/credential_cipher.h>

#include "openssl_command.h"

namespace vxtest {

// `hex` deciphered under the key row the sample's templates name (1, model
// 0), the padding removed; "no key" when the row is missing.
inline std::string DecipheredHex(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(std::uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
  const auto material = vx::ChooseAesKeyMaterial(nullptr, 1, 0);
  if (!material) return "no key";
  const auto plain = vx_test::OpensslAesDecryptRaw(std::string(material->begin(), material->end()), bytes);
  std::string text(plain.begin(), plain.end());
  size_t cut = 0;
  while (cut < text.size() && static_cast<unsigned char>(text[cut]) >= 0x10) ++cut;
  return text.substr(0, cut);
}

}  // namespace vxtest
