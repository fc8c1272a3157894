// Device files and the root settings that tie them to ports.
#include <plat/outside.h>
#include <plat/store.h>
#include <plat/text.h>

#include <fstream>

namespace plat::outside {
namespace {

// Part of the stored names: with another prefix, settings already saved would no longer be found.
constexpr std::string_view kSettingPrefix = "DeviceFile:";

// Folding the case makes spellings of a port that differ only in case share one setting. Setting,
// clearing and looking up must all build the name here.
std::string SettingName(std::u16string_view port) { return std::string(kSettingPrefix) + ToUtf8(store::FoldCase(port)); }

// Keys match without regard to case, and the first match wins when a key is repeated.
std::optional<std::string> DeviceValue(const std::vector<ProfileEntry>& entries, const char* key) {
  for (const ProfileEntry& entry : entries)
    if (lstrcmpiA(entry.key.c_str(), key) == 0) return entry.value;
  return std::nullopt;
}

bool Fail(std::string* problem, std::string text) {
  if (problem != nullptr) *problem = std::move(text);
  return false;
}

// A missing key is no error and leaves `*answers` at the default the caller put there; a key with
// an empty value is refused.
bool ReadAnswer(const std::optional<std::string>& text, bool* answers, std::string* problem) {
  if (!text) return true;
  if (lstrcmpiA(text->c_str(), "yes") == 0 || lstrcmpiA(text->c_str(), "no") == 0) {
    *answers = lstrcmpiA(text->c_str(), "yes") == 0;
    return true;
  }
  return Fail(problem, "StatusReply is \"yes\" or \"no\", not \"" + *text + "\"");
}

// As in ReadAnswer, a missing key keeps the default delay.
bool ReadDelay(const std::optional<std::string>& text, DWORD* delay, std::string* problem) {
  if (!text) return true;
  // std::stoul throws on text that is no number or is too large. At most five digits can reach it,
  // and `digits` must stay the first operand of the test below.
  const bool digits = !text->empty() && text->size() <= 5 && text->find_first_not_of("0123456789") == std::string::npos;
  if (digits && std::stoul(*text) <= kMaxReplyDelayMs) {
    *delay = DWORD(std::stoul(*text));
    return true;
  }
  return Fail(problem, "StatusReplyDelay is a number of milliseconds from 0 to " + std::to_string(kMaxReplyDelayMs) +
                           ", not \"" + *text + "\"");
}

}  // namespace

std::optional<DeviceFile> ReadDeviceFile(const std::filesystem::path& file, std::string* problem) {
  std::error_code error;
  // The file is opened once just to prove it can be read. A section that cannot be read counts as
  // empty below, so an unreadable file would otherwise look like a device with default behaviour.
  if (!std::filesystem::is_regular_file(file, error) || !std::ifstream(file, std::ios::binary)) {
    Fail(problem, "cannot read the device file " + file.string());
    return std::nullopt;
  }
  DeviceFile device;
  device.path = file;
  const std::vector<ProfileEntry> behaviour = ReadProfileSection(file, "Device").value_or(std::vector<ProfileEntry>{});
  // The second check is skipped once the first has failed, so `problem` describes the first bad
  // value.
  if (!ReadAnswer(DeviceValue(behaviour, "StatusReply"), &device.answers_status, problem) ||
      !ReadDelay(DeviceValue(behaviour, "StatusReplyDelay"), &device.reply_delay_ms, problem))
    return std::nullopt;
  device.printer_status = ReadProfileSection(file, "PrinterStatus").value_or(std::vector<ProfileEntry>{});
  return device;
}

// The path is stored in absolute form, so a later reader with another working directory finds the
// same file. An empty port is refused, since its setting would be the bare prefix. Whether the
// file exists is not checked.
bool SetPortDeviceFile(std::u16string_view port, const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  return !port.empty() && !error && store::SetRootSetting(SettingName(port), absolute.string());
}

bool ClearPortDeviceFile(std::u16string_view port) { return store::ClearRootSetting(SettingName(port)); }

// OnJobEnd takes an empty path to mean that the port has no device file.
std::filesystem::path PortDeviceFile(std::u16string_view port) {
  if (port.empty()) return {};
  return store::RootSetting(SettingName(port));
}

// Names come back with the case folding SettingName gave them, not as the caller of
// SetPortDeviceFile spelled them. The prefix is 11 bytes long, so "DeviceFile:x" yields "x";
// entries with an empty value or nothing after the prefix are passed over.
std::vector<std::u16string> PortsWithDeviceFiles() {
  std::vector<std::u16string> ports;
  for (const auto& [name, value] : store::RootSettingsWithPrefix(kSettingPrefix))
    if (!value.empty() && name.size() > kSettingPrefix.size()) ports.push_back(FromUtf8(name.substr(kSettingPrefix.size())));
  return ports;
}

}  // namespace plat::outside
