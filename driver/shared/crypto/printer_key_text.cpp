// The per-printer key text and the random bytes it comes from.
#include <vx/credential_keys.h>

#include <plat/kernel.h>

namespace vx {

bool MakeInitDataBackup(std::uint8_t (&out)[kInitDataBackupSize]) {
  return plat::RandomBytes(out, kInitDataBackupSize);
}

std::optional<CredentialKeyText> PrinterKeyTextFromBackup(std::span<const std::uint8_t> backup) {
  if (backup.size() < kInitDataBackupMinimum) return std::nullopt;
  static const char kDigits[] = "0123456789ABCDEF";
  CredentialKeyText text{};
  const std::size_t n = backup.size();
  for (std::size_t i = 0; i < kKeyTextLength / 2; ++i) {
    // Pairs byte i from the front with byte i from the back and keeps the sum modulo 256, written
    // as two upper-case hex digits: 0xF0 and 0x25 add up to 0x115, kept as 0x15, so the text gets
    // "15".
    const auto sum = static_cast<std::uint8_t>(backup[i] + backup[n - 1 - i]);
    text[2 * i] = kDigits[sum >> 4];
    text[2 * i + 1] = kDigits[sum & 15];
  }
  return text;
}

}  // namespace vx
