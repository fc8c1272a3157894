// GetPrivateProfileStringA and GetPrivateProfileStringW over an INI text read
// whole: "[section]" lines open a section, "key=value" lines fill it; names
// match without regard to case, the first section and key of a name win. The
// 8-bit form reads the file's bytes as they are; the wide form reads a file
// that begins with the UTF-16LE byte-order mark as UTF-16 and any other in
// the ANSI code page.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <unordered_set>
#include <vector>

#include <plat/codepage.h>
#include <plat/error.h>
#include <plat/host_error.h>
#include <plat/kernel_ansi.h>
#include <plat/text.h>

namespace {

// The longest file read; larger files are read up to here.
constexpr size_t kMaxProfileBytes = 1 << 20;

template <class Char>
using Text = std::basic_string<Char>;

template <class Char>
struct Entry {
  Text<Char> key, value;
};

template <class Char>
bool IsBlank(Char c) {
  return c == Char(' ') || c == Char('\t') || c == Char('\r');
}

template <class Char>
Text<Char> Trim(const Text<Char>& text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsBlank<Char>);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlank<Char>).base();
  return first < last ? Text<Char>(first, last) : Text<Char>();
}

bool SameName(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }
bool SameName(const std::u16string& a, const std::u16string& b) { return lstrcmpiW(a.c_str(), b.c_str()) == 0; }

// The key name for the set of names seen (ASCII letters folded).
template <class Char>
Text<Char> Folded(Text<Char> text) {
  for (Char& c : text)
    if (c >= Char('A') && c <= Char('Z')) c = Char(c + 32);
  return text;
}

// The entries of `section` in `text`, in file order (only the first of
// `key_wanted` when one is given); false when the section is absent.
template <class Char>
bool ParseSection(const Text<Char>& text, const Text<Char>& section, const Char* key_wanted,
                  std::vector<Entry<Char>>* entries) {
  std::unordered_set<Text<Char>> seen;
  bool found = false, inside = false;
  for (size_t begin = 0; begin < text.size();) {
    size_t end = text.find(Char('\n'), begin);
    if (end == Text<Char>::npos) end = text.size();
    const Text<Char> line = Trim(text.substr(begin, end - begin));
    begin = end + 1;
    if (!line.empty() && line.front() == Char('[')) {
      const size_t close = line.find(Char(']'));
      const Text<Char> name = Trim(line.substr(1, close == Text<Char>::npos ? Text<Char>::npos : close - 1));
      if (inside) break;
      inside = SameName(name, section);
      found = found || inside;
      continue;
    }
    if (!inside || line.empty() || line.front() == Char(';')) continue;
    const size_t equals = line.find(Char('='));
    const Text<Char> key = Trim(line.substr(0, equals));
    if (key.empty()) continue;
    if (key_wanted != nullptr && !SameName(key, Text<Char>(key_wanted))) continue;
    if (!seen.insert(Folded(key)).second) continue;
    entries->push_back({key, equals == Text<Char>::npos ? Text<Char>() : Trim(line.substr(equals + 1))});
    if (key_wanted != nullptr) break;
  }
  return found;
}

// At most kMaxProfileBytes of the file; false, with the last error set, when
// it cannot be opened or is no regular file. The open does not wait: a named
// pipe, a device or a folder given as a profile is refused at once.
bool ReadBytes(const std::filesystem::path& host, std::string* bytes) {
  const int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    SetLastError(plat::ErrorFromErrno(errno));
    return false;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    SetLastError(ERROR_BAD_FILE_TYPE);
    return false;
  }
  bytes->resize(kMaxProfileBytes);
  size_t done = 0;
  while (done < kMaxProfileBytes) {
    const ssize_t got = read(fd, bytes->data() + done, kMaxProfileBytes - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += size_t(got);
  }
  close(fd);
  bytes->resize(done);
  return true;
}

// The file's text as wide characters: UTF-16LE after its byte-order mark,
// else the bytes in the ANSI code page.
std::u16string WideText(const std::string& bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    std::u16string text((bytes.size() - 2) / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
      text[i] = char16_t(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                         static_cast<unsigned char>(bytes[3 + 2 * i]) << 8);
    return text;
  }
  if (bytes.empty()) return {};
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), nullptr, 0);
  if (length <= 0) return {};
  std::u16string text(size_t(length), u'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), text.data(), length);
  return text;
}

bool ReadSection(const std::filesystem::path& host, const std::string& section, LPCSTR key_wanted,
                 std::vector<Entry<char>>* entries) {
  std::string bytes;
  return ReadBytes(host, &bytes) && ParseSection(bytes, section, key_wanted, entries);
}

// The same for an 8-bit platform path.
bool ReadSection(LPCSTR file, LPCSTR section, LPCSTR key_wanted, std::vector<Entry<char>>* entries) {
  const int length = MultiByteToWideChar(CP_ACP, 0, file, -1, nullptr, 0);
  if (length <= 0) return false;
  std::u16string wide(size_t(length), u'\0');
  MultiByteToWideChar(CP_ACP, 0, file, -1, wide.data(), length);
  return ReadSection(plat::HostPath(wide.c_str()), section, key_wanted, entries);
}

bool ReadSection(LPCWSTR file, LPCWSTR section, LPCWSTR key_wanted, std::vector<Entry<char16_t>>* entries) {
  std::string bytes;
  return ReadBytes(plat::HostPath(file), &bytes) && ParseSection(WideText(bytes), Text<char16_t>(section),
                                                                key_wanted, entries);
}

template <class Char>
Text<Char> Unquote(const Text<Char>& value) {
  if (value.size() >= 2 && (value.front() == Char('"') || value.front() == Char('\'')) &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

template <class Char>
DWORD CopyValue(const Text<Char>& value, Char* out, DWORD size) {
  if (size == 0) return 0;
  const size_t length = std::min<size_t>(value.size(), size - 1);
  value.copy(out, length);
  out[length] = Char(0);
  return DWORD(length);
}

template <class Char>
DWORD CopyNames(const std::vector<Entry<Char>>& entries, Char* out, DWORD size) {
  Text<Char> list;
  for (const Entry<Char>& entry : entries) list += entry.key + Char(0);
  if (size < 2) {
    if (size == 1) out[0] = Char(0);
    return 0;
  }
  if (list.size() + 1 <= size) {
    list.copy(out, list.size());
    out[list.size()] = Char(0);
    if (list.empty()) out[1] = Char(0);
    return DWORD(list.size());
  }
  list.copy(out, size - 2);
  out[size - 2] = Char(0);
  out[size - 1] = Char(0);
  return size - 2;
}

// The answer of either form once the section is read.
template <class Char>
DWORD Answer(bool found, const std::vector<Entry<Char>>& entries, const Char* key, const Char* default_value,
             Char* out, DWORD size) {
  if (key == nullptr) return CopyNames(found ? entries : std::vector<Entry<Char>>{}, out, size);
  for (const Entry<Char>& entry : entries)
    if (SameName(entry.key, Text<Char>(key))) return CopyValue(Unquote(entry.value), out, size);
  return CopyValue(Trim(default_value != nullptr ? Text<Char>(default_value) : Text<Char>()), out, size);
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR out, DWORD size,
                               LPCSTR file) {
  if (out == nullptr || file == nullptr || section == nullptr) return 0;
  std::vector<Entry<char>> entries;
  const bool found = ReadSection(file, section, key, &entries);
  return Answer(found, entries, key, default_value, out, size);
}

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR default_value, LPWSTR out, DWORD size,
                               LPCWSTR file) {
  if (out == nullptr || file == nullptr || section == nullptr) return 0;
  std::vector<Entry<char16_t>> entries;
  const bool found = ReadSection(file, section, key, &entries);
  return Answer(found, entries, key, default_value, out, size);
}

namespace plat {
std::optional<std::vector<ProfileEntry>> ReadProfileSection(const std::filesystem::path& file,
                                                            const std::string& section) {
  std::vector<Entry<char>> entries;
  if (!ReadSection(file, section, nullptr, &entries)) return std::nullopt;
  std::vector<ProfileEntry> out;
  for (Entry<char>& entry : entries) out.push_back({std::move(entry.key), std::move(entry.value)});
  return out;
}
}  // namespace plat
