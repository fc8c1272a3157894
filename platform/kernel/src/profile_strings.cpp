// GetPrivateProfileStringA over an INI text read whole: "[section]" lines
// open a section, "key=value" lines fill it; names match without regard to
// case, the first section and key of a name win.
#include <fstream>
#include <cctype>
#include <string>
#include <unordered_set>
#include <vector>

#include <plat/kernel_ansi.h>
#include <plat/text.h>

namespace {

// The longest file read; larger files are read up to here.
constexpr size_t kMaxProfileBytes = 1 << 20;

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

using Entry = plat::ProfileEntry;

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The entries of `section` of the file at `host` in file order (only the
// first of `key` when one is given); false when the file or section is absent.
bool ReadSection(const std::filesystem::path& host, LPCSTR section, LPCSTR key_wanted, std::vector<Entry>* entries) {
  std::unordered_set<std::string> seen;
  std::ifstream in(host, std::ios::binary);
  if (!in) return false;
  bool found = false, inside = false;
  std::string line;
  size_t read = 0;
  while (read < kMaxProfileBytes && std::getline(in, line)) {
    read += line.size() + 1;
    const std::string text = Trim(line);
    if (!text.empty() && text.front() == '[') {
      const size_t close = text.find(']');
      const std::string name = Trim(text.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      if (inside) break;
      inside = lstrcmpiA(name.c_str(), section) == 0;
      found = found || inside;
      continue;
    }
    if (!inside || text.empty() || text.front() == ';') continue;
    const size_t equals = text.find('=');
    const std::string key = Trim(text.substr(0, equals));
    if (key.empty()) continue;
    if (key_wanted != nullptr && lstrcmpiA(key.c_str(), key_wanted) != 0) continue;
    if (!seen.insert(Lower(key)).second) continue;
    entries->push_back({key, equals == std::string::npos ? std::string() : Trim(text.substr(equals + 1))});
    if (key_wanted != nullptr) break;
  }
  return found;
}

// The same for an 8-bit platform path.
bool ReadSection(LPCSTR file, LPCSTR section, LPCSTR key_wanted, std::vector<Entry>* entries) {
  const int length = MultiByteToWideChar(CP_ACP, 0, file, -1, nullptr, 0);
  if (length <= 0) return false;
  std::u16string wide(size_t(length), u'\0');
  MultiByteToWideChar(CP_ACP, 0, file, -1, wide.data(), length);
  return ReadSection(plat::HostPath(wide.c_str()), section, key_wanted, entries);
}

std::string Unquote(const std::string& value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

DWORD CopyValue(const std::string& value, LPSTR out, DWORD size) {
  if (size == 0) return 0;
  const size_t length = std::min<size_t>(value.size(), size - 1);
  value.copy(out, length);
  out[length] = '\0';
  return DWORD(length);
}

DWORD CopyNames(const std::vector<Entry>& entries, LPSTR out, DWORD size) {
  std::string list;
  for (const Entry& entry : entries) list += entry.key + '\0';
  if (size < 2) {
    if (size == 1) out[0] = '\0';
    return 0;
  }
  if (list.size() + 1 <= size) {
    list.copy(out, list.size());
    out[list.size()] = '\0';
    if (list.empty()) out[1] = '\0';
    return DWORD(list.size());
  }
  list.copy(out, size - 2);
  out[size - 2] = '\0';
  out[size - 1] = '\0';
  return size - 2;
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR out, DWORD size,
                               LPCSTR file) {
  if (out == nullptr || file == nullptr || section == nullptr) return 0;
  std::vector<Entry> entries;
  const bool found = ReadSection(file, section, key, &entries);
  if (key == nullptr) return found ? CopyNames(entries, out, size) : CopyNames({}, out, size);
  for (const Entry& entry : entries)
    if (lstrcmpiA(entry.key.c_str(), key) == 0) return CopyValue(Unquote(entry.value), out, size);
  return CopyValue(Trim(default_value != nullptr ? default_value : ""), out, size);
}

namespace plat {
std::optional<std::vector<ProfileEntry>> ReadProfileSection(const std::filesystem::path& file,
                                                            const std::string& section) {
  std::vector<ProfileEntry> entries;
  if (!ReadSection(file, section.c_str(), nullptr, &entries)) return std::nullopt;
  return entries;
}
}  // namespace plat
