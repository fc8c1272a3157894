// Runs the openssl command on bytes, so that encrypted PJL values are checked
// against code nobody here wrote. Each call uses a temporary file of its own:
// CTest runs the test cases in parallel processes.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace pjltest {

// openssl's stdout for `arguments` followed by the name of a file holding
// `input`; empty when the command fails.
inline std::vector<std::uint8_t> RunOpenssl(const std::string& arguments, const std::vector<std::uint8_t>& input) {
  std::string name = testing::TempDir() + "/pjl_openssl_XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) return {};
  const bool written = input.empty() || write(fd, input.data(), input.size()) == ssize_t(input.size());
  close(fd);
  std::vector<std::uint8_t> out;
  if (written) {
    FILE* pipe = popen(("openssl " + arguments + " '" + name + "' 2>/dev/null").c_str(), "r");
    if (pipe != nullptr) {
      for (int c; (c = fgetc(pipe)) != EOF;) out.push_back(std::uint8_t(c));
      if (pclose(pipe) != 0) out.clear();
    }
  }
  std::remove(name.c_str());
  return out;
}

// SHA-256 of `text` as 64 hex digits.
inline std::string OpensslSha256Hex(const std::string& text) {
  const auto out = RunOpenssl("dgst -sha256 -r", std::vector<std::uint8_t>(text.begin(), text.end()));
  return std::string(out.begin(), out.begin() + std::min<size_t>(64, out.size()));
}

// AES-256-CBC without removing the padding: key = SHA-256 of key text
// characters 1-10, IV = first half of SHA-256 of characters 11-20.
inline std::vector<std::uint8_t> OpensslAesDecryptRaw(const std::string& key_text,
                                                      const std::vector<std::uint8_t>& data) {
  const std::string key = OpensslSha256Hex(key_text.substr(0, 10));
  const std::string iv = OpensslSha256Hex(key_text.substr(10, 10)).substr(0, 32);
  return RunOpenssl("enc -d -aes-256-cbc -nopad -K " + key + " -iv " + iv + " -in", data);
}

// DES-ECB with the PKCS#5 padding removed by openssl.
inline std::vector<std::uint8_t> OpensslDesDecrypt(const std::string& key_hex, const std::vector<std::uint8_t>& data) {
  return RunOpenssl("enc -d -provider legacy -provider default -des-ecb -K " + key_hex + " -in", data);
}

}  // namespace pjltest
