// The parsed form of a module's embedded resources (the classic .res format:
// one record per resource, each a RESOURCEHEADER with DataSize, HeaderSize,
// TYPE, NAME, DataVersion, MemoryFlags, LanguageId, Version and
// Characteristics, then the data, every part DWORD-aligned).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <plat/resources.h>

namespace plat::res {

// A resource type or name: an ordinal, or a string kept in upper case.
struct ResId {
  bool ordinal = true;
  WORD id = 0;
  std::u16string name;

  bool operator==(const ResId& other) const {
    return ordinal == other.ordinal && (ordinal ? id == other.id : name == other.name);
  }
};

// The identifier a caller passes: MAKEINTRESOURCEW(n), "#n" or a name.
ResId IdFromArgument(LPCWSTR argument);

struct Entry {
  ResId type;
  ResId name;
  WORD language = 0;
  const BYTE* data = nullptr;
  DWORD size = 0;
};

// The key of a type and name pair in an image's index.
std::u16string IndexKey(const ResId& type, const ResId& name);

// The resources of one module file. Never freed: pointers into it stay valid.
struct Image {
  std::vector<BYTE> bytes;
  std::vector<Entry> entries;
  // The positions in `entries` of each type and name, in file order (ParseRes fills it), so
  // that a lookup reads the few languages of one resource, not every entry.
  std::unordered_map<std::u16string, std::vector<size_t>> index;
};

// Parses .res bytes; false when a record runs past the end or is malformed.
bool ParseRes(Image& image);

// The image of a loaded module (null module: the program), cached by file; null
// with the last error set when the module is unknown or carries no resources.
const Image* ImageOfModule(HMODULE module);
// The image of a module file by host path; null when it has no resources.
const Image* ImageOfFile(const std::filesystem::path& file);

// Lookup in one image. `language` 0 means: neutral first, then 1041, 1033, any.
const Entry* Find(const Image& image, const ResId& type, const ResId& name, WORD language, bool exact);
// Whether `entry` is an entry of some image (a valid HRSRC).
bool IsEntry(const void* entry);

}  // namespace plat::res
