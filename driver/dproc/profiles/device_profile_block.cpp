// The device-access library's profile file block turned into the three
// lists of a ProfileInfoList.
#include <cstring>
#include <vector>

#include <plat/memory.h>

#include <dproc/device_profile_lists.h>

namespace vx::dproc {
namespace {

// Filters the entries of a device's profile block by their enable, class and colour space fields
// and packs the matches into a single allocation that holds three lists. Entries are first sorted
// into index lists, which gives the size to allocate, and then copied record by record. The result
// holds copies, so the block may be freed afterwards.
constexpr INT kRgb = 6, kCmyk = 10;

// Whether a field holds exactly `text`; a field without NUL is its whole width.
template <size_t N>
bool FieldIs(const CHAR (&field)[N], const char* text) {
  const size_t length = strnlen(field, N);
  return length == std::strlen(text) && std::memcmp(field, text, length) == 0;
}

// Copies a field into a zeroed destination, at most its size - 1 bytes.
template <size_t N, size_t M>
void CopyField(CHAR (&to)[N], const CHAR (&from)[M]) {
  std::memcpy(to, from, strnlen(from, M < N - 1 ? M : N - 1));
}

// The names cross over: szText receives the profile name and szProfileName the file name. TakeRows
// reads them back the same way, so both must change together. The row must be zeroed beforehand,
// as no terminators are written.
void FillRow(const DeviceProfileFileEntry& entry, INT color_space, ProfileRecord* row) {
  CopyField(row->szText, entry.szProfileName);
  CopyField(row->szProfileName, entry.szFileName);
  // One byte longer than the field, so that a word filling the field completely still ends in a
  // NUL for the comparisons.
  CHAR storage[sizeof entry.szStorage + 1] = {};
  CopyField(storage, entry.szStorage);
  const LPCSTR key = MapDeviceLocationWord(storage);
  std::memcpy(row->szLocation, key, strnlen(key, sizeof row->szLocation - 1));
  row->nColorSpace = color_space;
}

}  // namespace

// Matching is exact, including case. An unknown word gives an empty key, and TakeRows later drops
// such rows. The results are literals and must not be freed.
LPCSTR MapDeviceLocationWord(LPCSTR word) {
  if (word == nullptr) return "";
  if (std::strcmp(word, "DownloadHdd") == 0) return "Prof_HDD";
  if (std::strcmp(word, "DownloadFlashRom") == 0) return "Prof_Flash";
  if (std::strcmp(word, "DownloadRam") == 0) return "Prof_Memory";
  return "";
}

ProfileInfoList* SplitDeviceProfileBlock(const DeviceProfileFileBlock* block) {
  if (block == nullptr) return nullptr;
  // The count comes from the block and is limited to the entries the array really has.
  const WORD count = block->wCount < kDeviceProfileFileEntries ? block->wCount : kDeviceProfileFileEntries;
  std::vector<WORD> rgb, printer;
  for (WORD i = 0; i < count; ++i) {
    const DeviceProfileFileEntry& entry = block->Entries[i];
    if (!FieldIs(entry.szEnable, "On")) continue;
    if ((FieldIs(entry.szClass, "Scnr") || FieldIs(entry.szClass, "Mntr")) && FieldIs(entry.szColorSpace, "RGB"))
      rgb.push_back(i);
    else if (FieldIs(entry.szClass, "Prtr") && FieldIs(entry.szColorSpace, "CMYK"))
      printer.push_back(i);
  }
  // Simulation and destination both offer the printer profiles, so that list is written twice. Two
  // RGB and three printer entries make 2 + 2 * 3 = 8 records.
  const std::vector<WORD>* lists[3] = {&rgb, &printer, &printer};
  const size_t rows = rgb.size() + 2 * printer.size();
  const size_t bytes = sizeof(ProfileInfoList) + rows * sizeof(ProfileRecord);
  auto* result = static_cast<ProfileInfoList*>(LocalAlloc(LPTR, bytes));
  if (result == nullptr) return nullptr;
  // The records follow the header directly and `next` runs on through all three lists. An empty
  // list still gets a non-null pointer, so dwCount decides whether there is anything to read.
  auto* next = reinterpret_cast<ProfileRecord*>(result + 1);
  for (int list = 0; list < 3; ++list) {
    result->lists[list].dwCount = DWORD(lists[list]->size());
    result->lists[list].pRecords = next;
    for (const WORD index : *lists[list]) FillRow(block->Entries[index], list == 0 ? kRgb : kCmyk, next++);
  }
  return result;
}

}  // namespace vx::dproc
