// Runs the openssl command on bytes, so that the credential forms are checked
// against code nobody here wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace vx_test {

class OpenSslTool {
 public:
  OpenSslTool() : dir_(testing::TempDir()) {}

  // openssl's stdout for `arguments` followed by the name of a file holding
  // `input`; empty when the command fails.
  std::vector<std::uint8_t> Run(const std::string& arguments, const std::vector<std::uint8_t>& input) {
    const std::string in = dir_ + "/vx_openssl_in.bin";
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(input.data()),
                                              static_cast<std::streamsize>(input.size()));
    const std::string command = "openssl " + arguments + " '" + in + "' 2>/dev/null";
    std::vector<std::uint8_t> out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    int c;
    while ((c = fgetc(pipe)) != EOF) out.push_back(static_cast<std::uint8_t>(c));
    if (pclose(pipe) != 0) out.clear();
    return out;
  }

  // SHA-256 of `text` as 64 hex digits, by `openssl dgst`.
  std::string Sha256Hex(const std::string& text) {
    auto& digest = digests_[text];
    if (digest.empty()) {
      const auto out = Run("dgst -sha256 -r", std::vector<std::uint8_t>(text.begin(), text.end()));
      digest.assign(out.begin(), out.begin() + std::min<std::size_t>(64, out.size()));
    }
    return digest;
  }

  // Deciphers an AES credential form without removing the padding: key =
  // SHA-256 of key text characters 1-10, IV = first half of SHA-256 of 11-20.
  std::vector<std::uint8_t> AesDecryptRaw(const std::string& key_text, const std::vector<std::uint8_t>& form) {
    const std::string key = Sha256Hex(key_text.substr(0, 10));
    const std::string iv = Sha256Hex(key_text.substr(10, 10)).substr(0, 32);
    return Run("enc -d -aes-256-cbc -nopad -K " + key + " -iv " + iv + " -in", form);
  }

  // Deciphers a DES form (ECB, PKCS#5 padding removed by openssl).
  std::vector<std::uint8_t> DesDecrypt(const std::string& key_hex, const std::vector<std::uint8_t>& form) {
    return Run("enc -d -provider legacy -provider default -des-ecb -K " + key_hex + " -in", form);
  }

 private:
  std::string dir_;
  std::map<std::string, std::string> digests_;
};

}  // namespace vx_test
