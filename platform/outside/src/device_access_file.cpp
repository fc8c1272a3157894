// The device-access service's sections of a device file.
#include <plat/kernel_ansi.h>
#include <plat/outside.h>

#include <cstdlib>

namespace plat::outside {
namespace {

// Returns false in every case, so a caller can record the reason and give up in one return
// statement. A null `problem` is allowed and the reason is then dropped.
bool Fail(std::string* problem, std::string text) {
  if (problem != nullptr) *problem = std::move(text);
  return false;
}

// Reads an unsigned decimal from 0 to `most` inclusive. `*out` is written only on success, so a
// refused text leaves the caller's number as it was.
bool Number(const std::string& key, const std::string& text, unsigned long most, unsigned long* out,
            std::string* problem) {
  char* end = nullptr;
  // strtoul alone would accept leading blanks, a sign and trailing text; the digits-only test
  // refuses them. Ten characters are enough for 4294967295, and longer texts are refused even when
  // they are only leading zeros.
  const bool digits = !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string::npos;
  const unsigned long value = digits ? std::strtoul(text.c_str(), &end, 10) : 0;
  if (!digits || value > most) return Fail(problem, key + " is a number from 0 to " + std::to_string(most));
  *out = value;
  return true;
}

// The comparison is exact, unlike that of the keys in Apply: for AuthType "Server" is taken and
// "server" is refused. On a match `*out` gets the text and the comma expression yields true.
bool OneOf(const std::string& key, const std::string& text, std::initializer_list<const char*> forms,
           std::string* out, std::string* problem) {
  for (const char* form : forms)
    if (text == form) return *out = text, true;
  return Fail(problem, key + " is not one of its forms: \"" + text + "\"");
}

// The limit counts bytes, not characters, so a name in a multibyte encoding reaches it sooner. 31
// bytes pass, 32 are refused, and an empty text is accepted.
bool ShortText(const std::string& key, const std::string& text, std::string* out, std::string* problem) {
  if (text.size() > 31) return Fail(problem, key + " is longer than 31 bytes");
  *out = text;
  return true;
}

// Stores one entry of the "DeviceAccess" section in the field its key names. Keys match without
// regard to case, and an entry for a key already seen overwrites the earlier value. `file` should
// be absolute, since block paths are built from its folder.
bool Apply(const std::filesystem::path& file, const ProfileEntry& entry, DeviceAccessFile* device,
           std::string* problem) {
  const std::string& k = entry.key;
  const std::string& v = entry.value;
  auto is = [&](const char* name) { return lstrcmpiA(k.c_str(), name) == 0; };
  unsigned long number = 0;
  // The field is assigned only after Number succeeded, because && stops at a failure; the comma
  // then makes the whole expression true. With ConfigCode=70000 the limit of 65535 fails and
  // config_code keeps its value.
  if (is("ConfigCode")) return Number(k, v, 65535, &number, problem) && (device->config_code = unsigned(number), true);
  if (is("ConfigFlag")) return Number(k, v, 255, &number, problem) && (device->config_flag = unsigned(number), true);
  if (is("Stop")) return Number(k, v, 255, &number, problem) && (device->stop = unsigned(number), true);
  if (is("FormStamp"))
    return Number(k, v, 0xffffffffUL, &number, problem) && (device->form_stamp = std::uint32_t(number), true);
  if (is("PublicLogin")) return Number(k, v, 1, &number, problem) && (device->public_login = number != 0, true);
  if (is("AuthType")) return OneOf(k, v, {"None", "Server", "Device", "MiddleServer"}, &device->auth_type, problem);
  if (is("AccountTrack"))
    return OneOf(k, v, {"None", "AccountPassword", "Password", "OnWithUserAuthentication"}, &device->account_track,
                 problem);
  if (is("EncryptionKind")) return ShortText(k, v, &device->encryption_kind, problem);
  if (is("EncryptionPassphrase")) return ShortText(k, v, &device->encryption_passphrase, problem);
  // These values name further files, which are not opened or checked here; only their paths are
  // kept.
  const std::pair<const char*, std::filesystem::path*> blocks[] = {
      {"MiddleServerForm", &device->middle_server_form}, {"PermanentSetting4", &device->permanent4},
      {"PermanentSetting5", &device->permanent5},        {"FileInfo8", &device->file_info8},
      {"FileInfo6", &device->file_info6}};
  // An empty value has to clear the path, because joining it to the folder would yield the folder
  // itself. A relative name is taken beside the device file, and an absolute one replaces the
  // folder altogether, as operator/ does.
  for (const auto& [name, path] : blocks)
    if (is(name)) return *path = v.empty() ? std::filesystem::path() : file.parent_path() / v, true;
  const std::pair<const char*, std::string*> details[] = {
      {"UnknownAccount", &device->unknown_account},
      {"WrongPassword", &device->wrong_password},
      {"UnknownDepartment", &device->unknown_department},
      {"WrongDepartmentPassword", &device->wrong_department_password},
      {"PublicRefused", &device->public_refused},
      {"AnswersRefused", &device->answers_refused},
      {"FileInfoRefused", &device->file_info_refused}};
  for (const auto& [name, text] : details)
    if (is(name)) return ShortText(k, v, text, problem);
  return true;  // keys of later versions are passed over
}

// Each key is a server's number and each value its name. Servers are appended in the order of the
// section, with repeated numbers kept; a section that yields nothing adds no servers and is no
// error.
bool ReadServers(const std::filesystem::path& file, DeviceAccessFile* device, std::string* problem) {
  for (const ProfileEntry& entry : ReadProfileSection(file, "AuthServers").value_or(std::vector<ProfileEntry>{})) {
    unsigned long number = 0;
    // The key goes into the label too, so key "x" is reported as "server number x is a number from
    // 0 to 65535".
    if (!Number("server number " + entry.key, entry.key, 65535, &number, problem)) return false;
    if (entry.value.size() > 31) return Fail(problem, "server name longer than 31 bytes");
    device->servers.emplace_back(unsigned(number), entry.value);
  }
  return true;
}

}  // namespace

// The result is all or nothing: the first bad entry ends the reading with `problem` set, and no
// partly filled device is returned.
std::optional<DeviceAccessFile> ReadDeviceAccessFile(const std::filesystem::path& file, std::string* problem) {
  std::error_code error;
  // This has to come first: sections that cannot be read count as empty below, so a missing file
  // would otherwise pass as a device with default settings.
  if (!std::filesystem::is_regular_file(file, error)) {
    Fail(problem, "cannot read the device file " + file.string());
    return std::nullopt;
  }
  // Apply joins block names to this path's folder; being absolute, they keep their meaning if the
  // working directory changes later.
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  DeviceAccessFile device;
  for (const ProfileEntry& entry : ReadProfileSection(file, "DeviceAccess").value_or(std::vector<ProfileEntry>{}))
    if (!Apply(absolute, entry, &device, problem)) return std::nullopt;
  if (!ReadServers(file, &device, problem)) return std::nullopt;
  // These three sections are handed on as raw entries, with no check of their keys or values here.
  device.accounts = ReadProfileSection(file, "Accounts").value_or(std::vector<ProfileEntry>{});
  device.departments = ReadProfileSection(file, "Departments").value_or(std::vector<ProfileEntry>{});
  device.answers = ReadProfileSection(file, "MiddleServerAnswers").value_or(std::vector<ProfileEntry>{});
  return device;
}

}  // namespace plat::outside
