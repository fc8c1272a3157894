// Listing a folder by a name pattern: FindFirstFileW, FindNextFileW and
// FindClose. The pattern's last part may hold '*' (any run of characters)
// and '?' (any one character), matched without regard to ASCII case as the
// platform's file systems do; the folder before it is a platform path. The
// names are handed out sorted, "." and ".." first where the pattern matches
// them, each with its attributes, size and times.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <plat/error.h>
#include <plat/kernel.h>
#include <plat/text.h>

#include "file_object.h"
#include "file_open.h"

namespace {

struct FindState {
  std::filesystem::path folder;
  std::vector<std::string> names;
  size_t next = 0;
};

std::mutex& FindLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::set<FindState*>& OpenFinds() {
  static auto* finds = new std::set<FindState*>;
  return *finds;
}

char16_t Fold(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool Matches(std::u16string_view pattern, std::u16string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == u'*') {
    for (size_t skip = 0; skip <= name.size(); ++skip)
      if (Matches(pattern.substr(1), name.substr(skip))) return true;
    return false;
  }
  if (name.empty()) return false;
  if (pattern[0] != u'?' && Fold(pattern[0]) != Fold(name[0])) return false;
  return Matches(pattern.substr(1), name.substr(1));
}

// Fills `data` for the entry `name` of `folder`; false when it is gone.
bool Describe(const std::filesystem::path& folder, const std::string& name, WIN32_FIND_DATAW* data) {
  struct stat info {};
  if (stat((folder / name).c_str(), &info) != 0) return false;
  *data = WIN32_FIND_DATAW{};
  data->dwFileAttributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
  if ((info.st_mode & S_IWUSR) == 0) data->dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
  if (data->dwFileAttributes == 0) data->dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
  data->ftCreationTime = plat::FileTimeOf(info.st_ctim);
  data->ftLastAccessTime = plat::FileTimeOf(info.st_atim);
  data->ftLastWriteTime = plat::FileTimeOf(info.st_mtim);
  if (!S_ISDIR(info.st_mode)) {
    data->nFileSizeHigh = static_cast<DWORD>(static_cast<ULONGLONG>(info.st_size) >> 32);
    data->nFileSizeLow = static_cast<DWORD>(info.st_size);
  }
  const std::u16string wide = plat::FromUtf8(name);
  const size_t n = std::min<size_t>(wide.size(), MAX_PATH - 1);
  std::copy_n(wide.begin(), n, data->cFileName);
  return true;
}

// Hands out the next entry that still exists; false at the end.
bool NextEntry(FindState& state, WIN32_FIND_DATAW* data) {
  while (state.next < state.names.size())
    if (Describe(state.folder, state.names[state.next++], data)) return true;
  return false;
}

}  // namespace

extern "C" HANDLE FindFirstFileW(LPCWSTR name, WIN32_FIND_DATAW* data) {
  if (name == nullptr || data == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::u16string whole = name;
  const size_t cut = whole.find_last_of(u"\\/");
  const std::u16string pattern = cut == std::u16string::npos ? whole : whole.substr(cut + 1);
  const std::u16string folder_name = cut == std::u16string::npos ? u"." : whole.substr(0, cut + 1);
  const std::filesystem::path folder = plat::HostPath(folder_name.c_str());
  DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str());
  if (dir == nullptr || pattern.empty()) {
    if (dir) closedir(dir);
    SetLastError(dir ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto* state = new FindState{folder, {}, 0};
  while (const dirent* entry = readdir(dir))
    if (Matches(pattern, plat::FromUtf8(entry->d_name))) state->names.push_back(entry->d_name);
  closedir(dir);
  std::sort(state->names.begin(), state->names.end());
  if (!NextEntry(*state, data)) {
    delete state;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::lock_guard<std::mutex> hold(FindLock());
  OpenFinds().insert(state);
  return reinterpret_cast<HANDLE>(state);
}

extern "C" BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* data) {
  std::lock_guard<std::mutex> hold(FindLock());
  auto* state = reinterpret_cast<FindState*>(find);
  if (!OpenFinds().count(state) || data == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (NextEntry(*state, data)) return TRUE;
  SetLastError(ERROR_NO_MORE_FILES);
  return FALSE;
}

extern "C" BOOL FindClose(HANDLE find) {
  std::lock_guard<std::mutex> hold(FindLock());
  auto* state = reinterpret_cast<FindState*>(find);
  if (OpenFinds().erase(state) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete state;
  return TRUE;
}
