// What the file dialog stand-in shows of a folder: its sub-folders and the
// files that match the type row's patterns, read from the host folder behind
// the platform path; and the folders above it for the look-in row.
#pragma once

#include <string>
#include <vector>

#include <plat/winuser.h>

namespace plat::user {

struct FolderEntry {
  std::u16string name;
  bool folder = false;
};

// The sub-folders ("." and ".." left out), then the files matching one of
// `patterns` ("*.VFO;*.VSF": '*' and '?', case ignored); each group sorted by
// name without case. `folder` ends with a backslash. Empty when the folder
// cannot be read.
std::vector<FolderEntry> ListFolder(const std::u16string& folder, const std::u16string& patterns);

// The pattern of the filter's pair `index` (0 the first; "text\0pattern\0...");
// "*.*" when the filter has no such pair.
std::u16string FilterPattern(LPCWSTR filter, int index);

// `folder` and every folder above it, the drive's root first, each ending
// with a backslash ("C:\", "C:\forms\", "C:\forms\sub\").
std::vector<std::u16string> FolderChain(const std::u16string& folder);

// A folder path ending with one backslash; empty stays empty.
std::u16string AsFolder(std::u16string path);

}  // namespace plat::user
