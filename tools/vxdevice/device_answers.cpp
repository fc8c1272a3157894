// The answers of the simulated device.
#include "device_answers.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include <plat/device_access.h>
#include <plat/device_access_wire.h>
#include <plat/kernel_ansi.h>

namespace vxdevice {
namespace {

namespace wire = plat::outside::dlapi;
using Lines = std::map<std::string, std::string>;
using plat::ProfileEntry;

Answer Failure(int status, int result, const std::string& detail = {}) {
  return {status, wire::FailureBody(result, detail)};
}

std::string NewToken() {
  unsigned char bytes[16];
  RAND_bytes(bytes, sizeof bytes);
  static const char kHex[] = "0123456789abcdef";
  std::string token;
  for (const unsigned char b : bytes) token.push_back(kHex[b >> 4]), token.push_back(kHex[b & 15]);
  return token;
}

// The digest stored for `name` (names without regard to case), or empty.
std::string StoredDigest(const std::vector<ProfileEntry>& entries, const std::string& name) {
  // The first entry whose name fits wins, and later duplicates are not looked at. An entry with an
  // empty value looks to the callers just like a missing one.
  for (const ProfileEntry& entry : entries)
    if (lstrcmpiA(entry.key.c_str(), name.c_str()) == 0) return entry.value;
  return {};
}

// The stored digest may be in upper-case or lower-case hex, as the comparison ignores case. An
// empty one, which is what StoredDigest gives for an unknown name, fits no text.
bool Matches(const std::string& stored, const std::string& text) {
  return !stored.empty() && lstrcmpiA(stored.c_str(), Sha256Hex(text).c_str()) == 0;
}

// Overwrites the values in place and leaves the keys. OPENSSL_cleanse is used because a plain
// memset just before the map dies could be optimised away.
void Wipe(Lines* lines) {
  for (auto& [key, value] : *lines)
    if (!value.empty()) OPENSSL_cleanse(value.data(), value.size());
}

}  // namespace

std::string Sha256Hex(const std::string& text) {
  unsigned char digest[32];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned i = 0; i < size; ++i) hex.push_back(kHex[digest[i] >> 4]), hex.push_back(kHex[digest[i] & 15]);
  return hex;
}

Answer Device::Block(const std::filesystem::path& file) const {
  if (file.empty()) return Failure(404, 1);
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // The iterators read the stream's buffer directly and do not set its flags, so what this finds
  // is a file that could not be opened. An empty file still answers 200, with an empty body.
  if (!in.eof() && !in) return Failure(404, 1);
  return {200, std::move(bytes)};  // as it is: the library checks the size
}

Answer Device::Capability() const {
  DLAPIAuthCapability block{};
  // The block starts zeroed and a copy stops one byte short of its field, so a name that is too
  // long is cut and still ends in a zero byte.
  std::strncpy(block.szAuthType, file_.auth_type.c_str(), sizeof block.szAuthType - 1);
  std::strncpy(block.szAccountTrack, file_.account_track.c_str(), sizeof block.szAccountTrack - 1);
  for (const auto& [number, name] : file_.servers) {
    if (block.wServerCount == kDlapiMaxServers) break;
    DLAPIAuthServer& server = block.Servers[block.wServerCount++];
    server.wNumber = WORD(number);
    std::strncpy(server.szName, name.c_str(), sizeof server.szName - 1);
  }
  block.byPublicLogin = file_.public_login ? 1 : 0;
  block.dwFormStamp = file_.form_stamp;
  // The body is the struct's own bytes, so a change to its layout changes what the client reads.
  return {200, std::string(reinterpret_cast<const char*>(&block), sizeof block)};
}

// Checks a form, a public login or an account, then the department where the device tracks one.
// After parsing, a refusal is put into `answer` instead of being returned at once, so that the
// lines still reach Wipe.
Answer Device::Login(const std::string& body) {
  Lines lines;
  if (!wire::ParseLines(body, &lines)) return Failure(400, 1);
  Answer answer{200, {}};
  const bool open_device = file_.auth_type == "None";
  if (lines.count("form") != 0) {
    // Each listed answer must be given and fit: an entry "pin" is looked up as "value.pin", here
    // with regard to case. Values the device file does not list are ignored.
    for (const ProfileEntry& expected : file_.answers) {
      const auto given = lines.find("value." + expected.key);
      if (given == lines.end() || !Matches(expected.value, given->second))
        answer = Failure(403, kDlapiErrorDetail, file_.answers_refused);
    }
  } else if (lines.empty() || lines["kind"] != "0") {
    // The condition asks lines.empty() first because lines["kind"] adds an entry when there is
    // none, and the department check below relies on an empty map staying empty.
    if (!open_device && !file_.public_login) answer = Failure(403, kDlapiErrorDetail, file_.public_refused);
  } else if (!open_device) {
    const std::string stored = StoredDigest(file_.accounts, lines["user"]);
    if (stored.empty())
      answer = Failure(403, kDlapiErrorDetail, file_.unknown_account);
    else if (!Matches(stored, lines["password"]))
      answer = Failure(403, kDlapiErrorDetail, file_.wrong_password);
  }
  if (answer.status == 200 && !lines.empty() && lines.count("form") == 0 && file_.account_track != "None") {
    const std::string stored = StoredDigest(file_.departments, lines["department"]);
    if (stored.empty())
      answer = Failure(403, kDlapiErrorDetail, file_.unknown_department);
    else if (!Matches(stored, lines["departmentpassword"]))
      answer = Failure(403, kDlapiErrorDetail, file_.wrong_department_password);
  }
  Wipe(&lines);
  return answer;
}

Answer Device::Respond(Request& request) {
  const std::string& path = request.path;
  // The configuration and access calls come before the token check because a client has no token
  // until it has asked for access.
  if (path == "/dlapi/configuration" && request.method == "GET") {
    const DLAPIConfiguration block{WORD(file_.config_code), BYTE(file_.config_flag), BYTE(file_.stop)};
    return {200, std::string(reinterpret_cast<const char*>(&block), sizeof block)};
  }
  if (path == "/dlapi/access" && request.method == "GET") {
    const std::string token = NewToken();
    tokens_.insert(token);
    return {200, "token=" + token + "\n"};
  }
  if (tokens_.count(request.token) == 0) return Failure(401, 1);
  if (request.method == "POST") {
    if (path == "/dlapi/login") return Login(request.body);
    // Logging out leaves the token valid; /dlapi/end removes it, and a later call with it gets
    // 401.
    if (path == "/dlapi/logout") return {200, {}};
    if (path == "/dlapi/end") return tokens_.erase(request.token), Answer{200, {}};
    return Failure(404, 1);
  }
  if (path == "/dlapi/capability") return Capability();
  if (path == "/dlapi/encryption") {
    DLAPIEncryptionSetting block{};
    std::strncpy(block.szKind, file_.encryption_kind.c_str(), sizeof block.szKind - 1);
    std::strncpy(block.szPassphrase, file_.encryption_passphrase.c_str(), sizeof block.szPassphrase - 1);
    return {200, std::string(reinterpret_cast<const char*>(&block), sizeof block)};
  }
  if (path == "/dlapi/middleserver") return Block(file_.middle_server_form);
  if (path == "/dlapi/permanent/4") return Block(file_.permanent4);
  if (path == "/dlapi/permanent/5") return Block(file_.permanent5);
  // One refusal covers every path under the prefix, so it has to come before the two blocks served
  // below.
  if (path.rfind("/dlapi/fileinfo/", 0) == 0 && !file_.file_info_refused.empty())
    return Failure(403, kDlapiErrorDetail, file_.file_info_refused);
  if (path == "/dlapi/fileinfo/8") return Block(file_.file_info8);
  if (path == "/dlapi/fileinfo/6") return Block(file_.file_info6);
  return Failure(404, 1);
}

}  // namespace vxdevice
