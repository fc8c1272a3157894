// Platform paths and host paths. A platform path uses backslashes; its drive
// "X:" is the folder drive_x inside the platform root, and ".." never climbs
// above a drive's top, as on the platform. A path that begins with a single
// (back)slash is a host path and stays where it is, so that a module's path
// handed out by GetModuleFileNameW loads its siblings again. Network and
// device paths ("\\server\share", "\\.\name") have no host form.
#include <plat/kernel.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <plat/config.h>
#include <plat/error.h>
#include <plat/host_error.h>
#include <plat/text.h>

namespace plat {
namespace {

namespace fs = std::filesystem;

// Resolves "." and ".." by name, the way the platform does. Above the top a
// ".." is dropped for a rooted path and kept for a relative one.
std::string NormalNames(const std::string& text, bool rooted) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    std::string name = text.substr(start, end - start);
    if (name == "..") {
      if (!names.empty() && names.back() != "..") names.pop_back();
      else if (!rooted) names.push_back(name);
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    start = end + 1;
  }
  std::string out = rooted ? "/" : "";
  for (size_t i = 0; i < names.size(); ++i) out += (i ? "/" : "") + names[i];
  return out.empty() ? "." : out;
}

fs::path RootFolder() {
  fs::path root = fs::absolute(PlatformRoot()).lexically_normal();
  if (!root.has_filename() && root.has_parent_path() && root != root.root_path()) root = root.parent_path();
  return root;
}

// Whether the normal path `text` lies below `folder` (a normal path too).
bool Below(const std::string& text, const std::string& folder) {
  if (text.compare(0, folder.size(), folder) != 0) return false;
  return folder.empty() || folder.back() == '/' || text.size() == folder.size() || text[folder.size()] == '/';
}

// "X:\rest" for a host path inside a drive folder of the platform root; the
// path is normal (see NormalNames).
bool DriveForm(const fs::path& host, std::string& out) {
  const fs::path root = RootFolder();
  if (!Below(host.generic_string(), root.generic_string())) return false;  // most paths, without more work
  const fs::path relative = host.lexically_relative(root);
  if (relative.empty() || relative.begin() == relative.end()) return false;
  const std::string top = relative.begin()->string();
  if (top.size() != 7 || top.compare(0, 6, "drive_") != 0 || !std::islower(static_cast<unsigned char>(top[6])))
    return false;
  out = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(top[6])))) + ":";
  for (auto it = std::next(relative.begin()); it != relative.end(); ++it)
    if (!it->empty() && *it != ".") out.append("/").append(it->string());
  if (out.size() == 2) out += "/";
  return true;
}

}  // namespace

fs::path HostPath(LPCWSTR platform_path) {
  if (platform_path == nullptr) return {};
  std::string text = ToUtf8(platform_path);
  std::replace(text.begin(), text.end(), '\\', '/');
  if (text.rfind("//?/", 0) == 0) {
    text.erase(0, 4);
    std::string head = text.substr(0, 4);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    if (head == "unc/") return {};  // "\\?\UNC\server\share"
  }
  if (text.rfind("//", 0) == 0 || text.empty()) return {};
  if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':') {
    const std::string drive = std::string("drive_") + static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    const std::string rest = NormalNames(text.substr(2), true);
    fs::path host = RootFolder() / drive;
    if (rest.size() > 1) host /= rest.substr(1);
    return host;
  }
  return fs::path(NormalNames(text, text.front() == '/'));
}

std::u16string PlatformPath(const fs::path& host_path) {
  if (host_path.empty()) return {};
  std::string text = host_path.generic_string();
  text = NormalNames(text, text.front() == '/');
  std::string drive;
  if (text.front() == '/' && DriveForm(fs::path(text), drive)) text = drive;
  std::replace(text.begin(), text.end(), '/', '\\');
  return FromUtf8(text);
}

}  // namespace plat

extern "C" DWORD GetCurrentDirectoryW(DWORD capacity, LPWSTR buffer) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) {
    SetLastError(plat::ErrorFromErrno(error.value()));
    return 0;
  }
  const std::u16string text = plat::PlatformPath(folder);
  if (buffer == nullptr || text.size() + 1 > capacity) return static_cast<DWORD>(text.size() + 1);
  text.copy(buffer, text.size());
  buffer[text.size()] = u'\0';
  return static_cast<DWORD>(text.size());
}
