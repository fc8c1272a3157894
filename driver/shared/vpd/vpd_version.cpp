// The six version texts of a module and their readers.
#include <vx/vpd_version.h>

#include <vx/vpd_reader.h>

#include <cstring>

namespace {

// Holds one process-wide set of version texts that starts with built-in defaults and is
// overwritten from the data files. The module-level readers build a path, open the file, walk its
// version items and close it again; other readers take a file the caller already has open. A
// missing file or section leaves the current texts in place, so the getters work before any reader
// has run and then give the defaults. Readers must run first for the getters to reflect the files.
VpdVersionTexts g_versions = {u"6", u"6", u"6", u"6", u"5", u"1.2.6"};

// Pairs an item key with its destination, which must have room for kVersionTextCapacity units
// because the walk passes that capacity for each of them.
struct VersionKey {
  LPCSTR key;
  WCHAR* text;
};

// Walks `count` chained items from `first`; an item whose key is one of `keys`
// sets that version text from its display text. The last item of a key wins.
// An item without a display text (offset 0) leaves the text as it is.
template <size_t N>
void ReadVersionItems(VpdFile* file, DWORD first, LONG count, const VersionKey (&keys)[N]) {
  VpdWalkChain(file, first, count, [&](DWORD, const VpdStringItem& item) {
    CHAR key[kVpdKeyTextCapacity];
    VpdReadKeyText(file, item.dwKey, key);
    for (const VersionKey& k : keys) {
      if (VpdKeyEquals(key, k.key) && item.dwDisplay != 0)
        VpdReadShortWideText(file, item.dwDisplay, k.text, kVersionTextCapacity);
    }
  });
}

// Walks the "Version" section of a container file with the given keys.
template <size_t N>
void ReadContainerVersion(VpdFile* file, const VersionKey (&keys)[N]) {
  DWORD entry_offset = VpdFindSection(file, "Version");
  VpdDirectoryEntry entry{};
  if (!VpdReadSectionHeader(file, entry_offset, &entry)) return;
  VpdSectionDescriptor descriptor{};
  // The descriptor starts zeroed, so a failed read gives a count of 0.
  VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, &descriptor);
  ReadVersionItems(file, entry.dwFirstItem, descriptor.nCount, keys);
}

// Appends as much of the part as fits, carrying the position in used from call to call. It needs
// used < capacity on entry; the + 1 keeps a slot for the terminator.
void AppendPart(LPWSTR out, DWORD capacity, DWORD& used, LPCWSTR part) {
  for (; *part != 0 && used + 1 < capacity; ++part) out[used++] = *part;
  out[used] = 0;
}

}  // namespace

// Hands out the live texts, so writes through the reference change what the getters return.
VpdVersionTexts& ModuleVersionTexts() { return g_versions; }

// Repeats the initial values of g_versions; the two lists must stay equal.
void ResetVersionTexts() { g_versions = VpdVersionTexts{u"6", u"6", u"6", u"6", u"5", u"1.2.6"}; }

void ReadDataFileVersions(VpdFile* file) {
  const VersionKey keys[] = {{"Ver_Basic", g_versions.szBasic},
                             {"Ver_UISetup", g_versions.szUISetup},
                             {"Ver_Localize", g_versions.szLocalize}};
  ReadContainerVersion(file, keys);
}

void ReadDriverVersionStringFrom(VpdFile* file) {
  const VersionKey keys[] = {{"Ver_driver", g_versions.szDriver}};
  ReadContainerVersion(file, keys);
}

void ReadCommandFileVersionFrom(VpdFile* file) {
  DWORD offset = VpdFindCommandSection(file, "Version");
  VpdCommandSectionHeader header{};
  if (offset == 0 || !VpdReadCommandSectionHeader(file, offset, &header)) return;
  DWORD count = 0;
  // A command section keeps its item count at the start of its body, not in a descriptor.
  VpdReadU32(file, offset + kVpdCommandBodyOffset, &count);
  const VersionKey keys[] = {{"Ver_Command", g_versions.szCommand}};
  ReadVersionItems(file, header.dwFirstItem, static_cast<LONG>(count), keys);
}

void ReadDriverVersionStringAt(LPCWSTR path) {
  VpdFile* file = VpdOpen(path);
  if (file == nullptr) return;
  ReadDriverVersionStringFrom(file);
  // The texts were copied into g_versions, so nothing refers to the file any more.
  VpdClose(file);
}

void ReadCommandFileVersionAt(LPCWSTR path) {
  VpdFile* file = VpdOpen(path);
  if (file == nullptr) return;
  ReadCommandFileVersionFrom(file);
  VpdClose(file);
}

void ReadDriverVersionString(HMODULE module) {
  WCHAR path[MAX_PATH];
  if (VpdDataFilePath(module, u"VORMEX__.VPD", path, MAX_PATH)) ReadDriverVersionStringAt(path);
}

void ReadCommandFileVersion(HMODULE module) {
  WCHAR path[MAX_PATH];
  if (VpdDataFilePath(module, u"VORMEX_M.VPD", path, MAX_PATH)) ReadCommandFileVersionAt(path);
}

// Joins five texts with dots and leaves out the driver's. Parts 6, 6, 6, 6 and 5 give "6.6.6.6.5";
// a capacity of 6 cuts that to "6.6.6".
void DataFileVersion(LPWSTR out, DWORD capacity) {
  if (out == nullptr || capacity == 0) return;
  const LPCWSTR parts[] = {g_versions.szBasic, g_versions.szUISetup, g_versions.szLocalize,
                           g_versions.szCommand, g_versions.szCst};
  DWORD used = 0;
  out[0] = 0;
  for (size_t i = 0; i < 5; ++i) {
    if (i > 0) AppendPart(out, capacity, used, u".");
    AppendPart(out, capacity, used, parts[i]);
  }
}

// Points into g_versions, so a later read or reset changes the text the caller holds.
LPCWSTR DriverVersionString() { return g_versions.szDriver; }
