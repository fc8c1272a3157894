// The file dialog's view of a folder (see file_dialog_folder.h).
#include "file_dialog_folder.h"

#include <algorithm>

#include <plat/kernel.h>

#include "user_internal.h"

namespace plat::user {
namespace {

// Reads a host folder and does the path and filter string work around that. ListFolder calls
// Collect once for the sub-folders and once per semicolon-separated pattern for the files, then
// passes each group through SortUnique before joining them, folders first. FilterPattern yields a
// pattern string in the form ListFolder accepts, and AsFolder gives a path the closing backslash
// that ListFolder and FolderChain rely on. Nothing is kept between calls.
bool LessNoCase(const FolderEntry& a, const FolderEntry& b) { return CompareNoCase(a.name, b.name) < 0; }

// The entries FindFirstFileW finds for `pattern` in `folder`, folders or files.
void Collect(const std::u16string& folder, const std::u16string& pattern, bool folders,
             std::vector<FolderEntry>& out) {
  // Joined without a separator, so `folder` must bring its own backslash.
  const std::u16string query = folder + pattern;
  WIN32_FIND_DATAW found{};
  HANDLE find = FindFirstFileW(query.c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::u16string name = found.cFileName;
    const bool is_folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // A pattern matches folders and files alike, so the kind is checked here.
    if (is_folder == folders && name != u"." && name != u"..") out.push_back(FolderEntry{name, is_folder});
  } while (FindNextFileW(find, &found));
  FindClose(find);
}

void SortUnique(std::vector<FolderEntry>& entries) {
  std::sort(entries.begin(), entries.end(), LessNoCase);
  // std::unique drops only neighbours, hence the sort first. Duplicates arise when one file
  // matches two patterns.
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const FolderEntry& a, const FolderEntry& b) { return EqualsNoCase(a.name, b.name); }),
                entries.end());
}

}  // namespace

std::u16string AsFolder(std::u16string path) {
  while (path.size() > 1 && path.back() == u'\\' && path[path.size() - 2] == u'\\') path.pop_back();
  if (!path.empty() && path.back() != u'\\') path += u'\\';
  return path;
}

std::vector<FolderEntry> ListFolder(const std::u16string& folder, const std::u16string& patterns) {
  std::vector<FolderEntry> folders, files;
  Collect(folder, u"*", true, folders);
  size_t start = 0;
  while (start <= patterns.size()) {
    // With "*.a; *.b" the first round takes 0 to 3; the second finds no semicolon, ends at 8, and
    // sets `start` to 9, which stops the loop.
    const size_t end = std::min(patterns.find(u';', start), patterns.size());
    std::u16string pattern = patterns.substr(start, end - start);
    while (!pattern.empty() && pattern.front() == u' ') pattern.erase(0, 1);
    if (!pattern.empty()) Collect(folder, pattern, false, files);
    start = end + 1;
  }
  SortUnique(folders);
  SortUnique(files);
  folders.insert(folders.end(), files.begin(), files.end());
  return folders;
}

std::u16string FilterPattern(LPCWSTR filter, int index) {
  int pair = 0;
  for (LPCWSTR p = filter; p && *p; ++pair) {
    p += std::u16string_view(p).size() + 1;  // the text
    // A text with no pattern after it ends the search, and the default is returned.
    if (*p == 0) break;
    const std::u16string pattern(p);
    if (pair == index) return pattern;
    p += pattern.size() + 1;
  }
  return u"*.*";
}

std::vector<std::u16string> FolderChain(const std::u16string& folder) {
  std::vector<std::u16string> chain;
  // "C:\forms\" has backslashes at 2 and 8, giving "C:\" and "C:\forms\". Text after the last
  // backslash yields no entry.
  for (size_t at = folder.find(u'\\'); at != std::u16string::npos; at = folder.find(u'\\', at + 1))
    chain.push_back(folder.substr(0, at + 1));
  return chain;
}

}  // namespace plat::user
