// Parsing of the .res records and lookup of a resource by type, name and language.
#include <cstring>

#include "res_image.h"

namespace plat::res {
namespace {

// Turns the raw bytes of an image into entries and finds one of them by type, name and language.
// ParseRes walks the records, with ReadId for the two identifiers, and then builds the index; Find
// looks up the same IndexKey and ranks the languages listed there. Entries point into the image's
// bytes, and callers hold pointers to entries, so neither vector may change once parsing is done.
// Stored names and callers' names both go through Upper, which makes the match ignore ASCII case.
DWORD Align4(DWORD value) { return (value + 3u) & ~3u; }

WORD ReadWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
DWORD ReadDword(const BYTE* p) { return ReadWord(p) | (static_cast<DWORD>(ReadWord(p + 2)) << 16); }

char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

// Reads a TYPE or NAME field at `pos`, bounded by `end`; advances `pos`.
bool ReadId(const BYTE* base, DWORD& pos, DWORD end, ResId& out) {
  if (pos + 2 > end) return false;
  // 0xFFFF marks an ordinal in the next WORD; anything else is the first unit of a zero-terminated
  // name.
  if (ReadWord(base + pos) == 0xFFFF) {
    if (pos + 4 > end) return false;
    out = ResId{true, ReadWord(base + pos + 2), {}};
    pos += 4;
    return true;
  }
  out = ResId{false, 0, {}};
  for (; pos + 2 <= end; pos += 2) {
    char16_t c = ReadWord(base + pos);
    if (c == 0) {
      pos += 2;
      return true;
    }
    out.name.push_back(Upper(c));
  }
  return false;
}

}  // namespace

ResId IdFromArgument(LPCWSTR argument) {
  if (IS_INTRESOURCE(argument)) return ResId{true, static_cast<WORD>(reinterpret_cast<ULONG_PTR>(argument)), {}};
  if (argument[0] == u'#') {
    DWORD value = 0;
    const char16_t* p = argument + 1;
    // Stops past 0xFFFF, so the value cannot overflow. "#12" becomes ordinal 12, while "#70000",
    // "#" and "#12a" stay names.
    for (; *p >= u'0' && *p <= u'9' && value <= 0xFFFF; ++p) value = value * 10 + (*p - u'0');
    if (*p == 0 && p != argument + 1 && value <= 0xFFFF) return ResId{true, static_cast<WORD>(value), {}};
  }
  ResId id{false, 0, {}};
  for (const char16_t* p = argument; *p; ++p) id.name.push_back(Upper(*p));
  return id;
}

bool ParseRes(Image& image) {
  const BYTE* base = image.bytes.data();
  const DWORD total = static_cast<DWORD>(image.bytes.size());
  DWORD pos = 0;
  while (pos + 32 <= total) {
    const DWORD data_size = ReadDword(base + pos);
    const DWORD header_size = ReadDword(base + pos + 4);
    if (data_size == 0 && header_size == 0) break;  // section padding
    // The header is checked first, so that the last subtraction cannot wrap below zero.
    if (header_size < 24 || header_size > total - pos || data_size > total - pos - header_size) return false;
    const DWORD header_end = pos + header_size;
    DWORD field = pos + 8;
    Entry entry;
    if (!ReadId(base, field, header_end, entry.type) || !ReadId(base, field, header_end, entry.name)) return false;
    field = Align4(field);
    if (field + 16 > header_end) return false;
    entry.language = ReadWord(base + field + 6);
    entry.data = base + header_end;
    entry.size = data_size;
    // Type 0 is the empty record that opens a .res file, not a resource.
    if (!(entry.type.ordinal && entry.type.id == 0)) image.entries.push_back(std::move(entry));
    pos = Align4(header_end + data_size);
  }
  image.index.clear();
  for (size_t i = 0; i < image.entries.size(); ++i)
    image.index[IndexKey(image.entries[i].type, image.entries[i].name)].push_back(i);
  return true;
}

// The tag keeps ordinal 65 apart from the name "A". Without the closing zero, type "A" with name
// "B$C" and type "A$B" with name "C" would both give "$A$B$C"; names hold no zero themselves.
std::u16string IndexKey(const ResId& type, const ResId& name) {
  std::u16string key;
  for (const ResId* id : {&type, &name}) {
    if (id->ordinal) {
      key += {u'#', static_cast<char16_t>(id->id)};
    } else {
      key += u'$';
      key += id->name;
      key += u'\0';
    }
  }
  return key;
}

const Entry* Find(const Image& image, const ResId& type, const ResId& name, WORD language, bool exact) {
  const auto listed = image.index.find(IndexKey(type, name));
  if (listed == image.index.end()) return nullptr;
  const Entry* candidates[4] = {};
  for (const size_t at : listed->second) {
    const Entry& entry = image.entries[at];
    if (exact) {
      if (entry.language == language) return &entry;
      continue;
    }
    if (entry.language == language) return &entry;
    int rank = entry.language == MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)       ? 0
               : entry.language == MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)   ? 1
               : entry.language == MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT)    ? 2
                                                                                : 3;
    // The first entry of each rank is kept. With 1033 and 1041 present and no direct match, 1041
    // wins whatever their order in the file.
    if (!candidates[rank]) candidates[rank] = &entry;
  }
  for (const Entry* candidate : candidates) {
    if (candidate) return candidate;
  }
  return nullptr;
}

}  // namespace plat::res
