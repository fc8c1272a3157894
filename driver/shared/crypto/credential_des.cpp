// DES over a credential buffer: ECB with the key of a key-table row, PKCS#5
// padding (p bytes of value p).
#include <vx/credential_cipher.h>
#include <vx/des.h>

#include <cstring>
#include <vector>

#include <plat/error.h>

namespace vx {
namespace {

// Builds the schedule for one direction from the installed key tables. It fails only when no key
// file is installed: an unknown key_id or model_id still gets a key, because the lookup falls back
// to the table's end row.
bool SetTableKey(DesKeySchedule& schedule, std::int32_t key_id, std::int32_t model_id, int direction) {
  const CredentialKeyFile* keys = CredentialKeys();
  if (!keys) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  std::uint8_t key[8];
  DesKeyOfRow(*keys, LookUpDesKey(*keys, key_id, model_id), key);
  DesSetKeyBytes(schedule, key, direction);
  return true;
}

}  // namespace

std::size_t DesEncryptBuffer(std::uint8_t* data, std::size_t length, std::size_t capacity, bool pad,
                             std::int32_t key_id, std::int32_t model_id) {
  // Padding adds 1 to 8 bytes: 5 becomes 8, and 64 becomes 72.
  const std::size_t out_length = pad ? (length / 8 + 1) * 8 : length;
  if (!data || out_length > capacity) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  DesKeySchedule schedule;
  // The key is set up before the padding is written, so a missing key file leaves the buffer
  // unchanged.
  if (!SetTableKey(schedule, key_id, model_id, kDesEncrypt)) return 0;
  if (pad) std::memset(data + length, static_cast<int>(out_length - length), out_length - length);
  for (std::size_t offset = 0; offset + 8 <= out_length; offset += 8) DesCryptBlock(schedule, data + offset);
  return out_length;
}

// Works on a copy and writes it back at the end, so bad padding leaves the caller's data as it
// was. Without unpad the full length is returned, with any padding still in place.
std::optional<std::size_t> DesDecryptBuffer(std::uint8_t* data, std::size_t length, bool unpad,
                                            std::int32_t key_id, std::int32_t model_id) {
  if (!data || length < 8 || length % 8 != 0) {
    SetLastError(ERROR_INVALID_DATA);
    return std::nullopt;
  }
  DesKeySchedule schedule;
  if (!SetTableKey(schedule, key_id, model_id, kDesDecrypt)) return std::nullopt;
  std::vector<std::uint8_t> plain(data, data + length);
  for (std::size_t offset = 0; offset < length; offset += 8) DesCryptBlock(schedule, plain.data() + offset);
  std::size_t text_length = length;
  if (unpad) {
    const std::uint8_t p = plain[length - 1];
    bool valid = p >= 1 && p <= 8;
    // For length 72 and p = 8 this checks bytes 64 to 71. An invalid p skips the loop, so p never
    // moves the start out of the buffer.
    for (std::size_t i = length - (valid ? p : 0); valid && i < length; ++i) valid = plain[i] == p;
    if (!valid) {
      SetLastError(ERROR_INVALID_DATA);
      return std::nullopt;
    }
    text_length = length - p;
    // The terminator replaces the first pad byte; p is at least 1, so the index is inside the
    // buffer.
    plain[text_length] = 0;
  }
  std::memcpy(data, plain.data(), length);
  return text_length;
}

}  // namespace vx
