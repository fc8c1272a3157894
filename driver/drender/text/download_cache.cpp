// The download cache of the job's downloaded fonts.
#include <cstdio>
#include <cstring>

#include <plat/memory.h>

#include "text/download_cache.h"
#include "textops/remove_font.h"

namespace {

// Keeps the PDEV's download list as a ring of fonts: nNextEntry is the slot the next new font
// takes, and nCurrentEntry with nCurrentRecord selects the font whose glyphs are being sent.
// FindOrAddDownloadedFont sets that selection and MarkGlyphDownloaded works on it, so the lookup
// has to come first for each font. Arrays and records all come from AllocateDownloadCacheBlock and
// are released with GlobalFree.
void* (*g_allocate)(SIZE_T) = nullptr;

DownloadCacheHead& List(PDEV* pdev) { return pdev->XLState.Downloads; }

DownloadCacheRecord* Record(const DownloadCacheEntry& entry, WORD r) {
  return static_cast<DownloadCacheRecord*>(entry.ppRecords[r]);
}

// Passing kNoDownloadEntry twice selects nothing, because 0xFFFF fails the range test in
// MarkGlyphDownloaded.
void MakeCurrent(DownloadCacheHead& list, WORD entry, WORD record) {
  list.nCurrentEntry = entry;
  list.nCurrentRecord = record;
}

// Relies on zero-filled memory: a TrueType record keeps key 0, which FindTrueType looks for, and a
// new record's mask has no code marked as sent.
DownloadCacheRecord* NewRecord(DWORD font_key, BYTE style, BOOL glyph_index, BOOL bitmap) {
  auto* record = static_cast<DownloadCacheRecord*>(AllocateDownloadCacheBlock(sizeof(DownloadCacheRecord)));
  if (record == nullptr) return nullptr;
  if (bitmap) {
    record->dwFontKey = font_key;
  } else {
    record->byStyle = style;
    record->bGlyphIndex = glyph_index ? 1 : 0;
  }
  return record;
}

// Room for the entry at the next position: the oldest font removed when the
// cache is full, the array one entry longer once it holds 20 or more.
bool MakeRoom(PDEV* pdev) {
  DownloadCacheHead& list = List(pdev);
  if (list.nEntries >= kDownloadCacheMaxFonts) {
    // Once all 200 slots are used, nNextEntry has wrapped round to the oldest font, so its slot is
    // emptied and reused.
    ReleaseDownloadCacheEntry(pdev, list.pEntries[list.nNextEntry], TRUE);
    return true;
  }
  if (list.nEntries < PDEV_DOWNLOAD_ENTRIES) return true;
  auto* grown = static_cast<DownloadCacheEntry*>(
      AllocateDownloadCacheBlock((SIZE_T(list.nEntries) + 1) * sizeof(DownloadCacheEntry)));
  if (grown == nullptr) return false;
  // The byte copy carries the record pointers over to the new array, so only the old array is
  // freed, not what its entries own.
  std::memcpy(grown, list.pEntries, SIZE_T(list.nEntries) * sizeof(DownloadCacheEntry));
  GlobalFree(list.pEntries);
  list.pEntries = grown;
  return true;
}

BOOL AddNewFont(PDEV* pdev, const char* name, DWORD font_key, BYTE style, BOOL glyph_index, BOOL bitmap) {
  DownloadCacheHead& list = List(pdev);
  if (!MakeRoom(pdev)) return FALSE;
  DownloadCacheEntry& entry = list.pEntries[list.nNextEntry];
  // Both blocks are obtained before the entry is touched, so a failure leaves no half-filled
  // entry, though a font evicted by MakeRoom stays removed.
  auto** records = static_cast<void**>(AllocateDownloadCacheBlock(sizeof(void*)));
  DownloadCacheRecord* record = records ? NewRecord(font_key, style, glyph_index, bitmap) : nullptr;
  if (record == nullptr) {
    if (records != nullptr) GlobalFree(records);
    return FALSE;
  }
  // Copies the whole field, so `name` must point to a buffer at least as large as szName, not just
  // to a short string.
  std::memcpy(entry.szName, name, sizeof entry.szName);
  entry.szName[sizeof entry.szName - 1] = 0;
  entry.nRecords = 1;
  entry.ppRecords = records;
  records[0] = record;
  if (list.nEntries < kDownloadCacheMaxFonts) ++list.nEntries;
  MakeCurrent(list, list.nNextEntry, 0);
  list.nNextEntry = WORD((list.nNextEntry + 1) % kDownloadCacheMaxFonts);
  return TRUE;
}

BOOL AddFurtherRecord(PDEV* pdev, WORD index, DWORD font_key, BYTE style, BOOL glyph_index, BOOL bitmap) {
  DownloadCacheEntry& entry = List(pdev).pEntries[index];
  auto** records = static_cast<void**>(AllocateDownloadCacheBlock((SIZE_T(entry.nRecords) + 1) * sizeof(void*)));
  DownloadCacheRecord* record = records ? NewRecord(font_key, style, glyph_index, bitmap) : nullptr;
  if (record == nullptr) {
    if (records != nullptr) GlobalFree(records);
    return FALSE;
  }
  if (entry.ppRecords != nullptr) {
    std::memcpy(records, entry.ppRecords, SIZE_T(entry.nRecords) * sizeof(void*));
    GlobalFree(entry.ppRecords);
  }
  records[entry.nRecords] = record;
  entry.ppRecords = records;
  // The old count is the new record's index, so this must come before the increment.
  MakeCurrent(List(pdev), index, entry.nRecords);
  ++entry.nRecords;
  return TRUE;
}

// A slot emptied by eviction and not refilled still counts in nEntries; its null ppRecords keeps
// it from matching.
bool SameName(const DownloadCacheEntry& entry, const char* name) {
  return entry.ppRecords != nullptr && std::strncmp(entry.szName, name, sizeof entry.szName) == 0;
}

// A TrueType font: the first record with key 0 of an entry of that name,
// when its style and glyph-index flag are the ones asked for.
bool FindTrueType(DownloadCacheHead& list, const char* name, BYTE style, BOOL glyph_index) {
  for (WORD i = 0; i < list.nEntries; ++i) {
    const DownloadCacheEntry& entry = list.pEntries[i];
    if (!SameName(entry, name)) continue;
    for (WORD r = 0; r < entry.nRecords; ++r) {
      const DownloadCacheRecord* record = Record(entry, r);
      if (record == nullptr || record->dwFontKey != 0) continue;
      if (record->byStyle == style && (record->bGlyphIndex != 0) == (glyph_index != 0)) {
        MakeCurrent(list, i, r);
        return true;
      }
      // Only the first key-0 record of an entry is compared, but the search goes on to later
      // entries: the same name in another style gets an entry of its own.
      break;
    }
  }
  return false;
}

}  // namespace

void* AllocateDownloadCacheBlock(SIZE_T bytes) {
  // GMEM_ZEROINIT without GMEM_MOVEABLE gives fixed memory, so the returned handle is itself the
  // pointer.
  return g_allocate != nullptr ? g_allocate(bytes) : GlobalAlloc(GMEM_ZEROINIT, bytes);
}

void SetDownloadCacheAllocator(void* (*allocate)(SIZE_T)) { g_allocate = allocate; }

WORD DownloadCacheCapacity(const DownloadCacheHead& list) {
  if (list.pEntries == nullptr) return 0;
  // The array's length is not stored but follows from the count: 5 fonts give the initial size, 35
  // give 35.
  return list.nEntries > PDEV_DOWNLOAD_ENTRIES ? list.nEntries : PDEV_DOWNLOAD_ENTRIES;
}

void ReleaseDownloadCacheEntry(PDEV* pdev, DownloadCacheEntry& entry, BOOL remove) {
  // One byte longer than the field, so the name is terminated even if szName is full.
  char name[sizeof entry.szName + 1] = {};
  std::memcpy(name, entry.szName, sizeof entry.szName);
  for (WORD r = 0; entry.ppRecords != nullptr && r < entry.nRecords; ++r) {
    if (remove) WriteXLRemoveFont(pdev, name);
    if (entry.ppRecords[r] != nullptr) GlobalFree(entry.ppRecords[r]);
  }
  if (entry.ppRecords != nullptr) GlobalFree(entry.ppRecords);
  entry = DownloadCacheEntry{};
}

BOOL BuildDownloadFontName(const PDEV*, DWORD font_key, BYTE, BOOL glyph_index, const char* face_name, char* name) {
  // The key is printed as signed, with the sign inside the eight places: 42 gives "BP00000042" and
  // 0xFFFFFFFF gives "BP-0000001". snprintf cuts a long face name and still terminates.
  std::snprintf(name, 64, "%s%08ld%s", glyph_index ? "BG" : "BP", long(LONG(font_key)), face_name ? face_name : "");
  return TRUE;
}

BOOL FindOrAddDownloadedFont(PDEV* pdev, const char* face_name, DWORD name_size, DWORD font_key, BYTE style,
                             BOOL glyph_index, BOOL bitmap) {
  DownloadCacheHead& list = List(pdev);
  if (list.pEntries == nullptr) return FALSE;
  char name[64] = {};
  BuildDownloadFontName(pdev, font_key, style, glyph_index, face_name, name);
  BOOL found = FALSE;
  BOOL added = TRUE;
  if (!bitmap) {
    found = FindTrueType(list, name, style, glyph_index);
    if (!found) added = AddDownloadedFont(pdev, face_name, name_size, font_key, style, glyph_index, kNoDownloadEntry,
                                          bitmap);
  } else {
    WORD entry = kNoDownloadEntry;
    for (WORD i = 0; i < list.nEntries && entry == kNoDownloadEntry; ++i)
      if (SameName(list.pEntries[i], name)) entry = i;
    for (WORD r = 0; entry != kNoDownloadEntry && r < list.pEntries[entry].nRecords && !found; ++r) {
      const DownloadCacheRecord* record = Record(list.pEntries[entry], r);
      if (record != nullptr && record->dwFontKey == font_key) {
        MakeCurrent(list, entry, r);
        found = TRUE;
      }
    }
    // If the name exists but no record has this key, `entry` is passed on and the font becomes a
    // further record there; otherwise kNoDownloadEntry asks for a new entry.
    if (!found) added = AddDownloadedFont(pdev, face_name, name_size, font_key, style, glyph_index, entry, bitmap);
  }
  // Without this the previous font would stay selected and its mask would be marked with this
  // font's codes.
  if (!found && !added) MakeCurrent(list, kNoDownloadEntry, kNoDownloadEntry);
  list.nLastFoundEntry = list.nCurrentEntry;
  return found;
}

BOOL AddDownloadedFont(PDEV* pdev, const char* face_name, DWORD, DWORD font_key, BYTE style, BOOL glyph_index,
                       WORD entry, BOOL bitmap) {
  DownloadCacheHead& list = List(pdev);
  if (list.pEntries == nullptr) return FALSE;
  if (entry != kNoDownloadEntry && entry < list.nEntries)
    return AddFurtherRecord(pdev, entry, font_key, style, glyph_index, bitmap);
  char name[64] = {};
  BuildDownloadFontName(pdev, font_key, style, glyph_index, face_name, name);
  return AddNewFont(pdev, name, font_key, style, glyph_index, bitmap);
}

BOOL MarkGlyphDownloaded(PDEV* pdev, FONTOBJ*, const char*, WORD code) {
  DownloadCacheHead& list = List(pdev);
  if (list.pEntries == nullptr || list.nEntries == 0 || list.nCurrentEntry >= list.nEntries) return FALSE;
  const DownloadCacheEntry& entry = list.pEntries[list.nCurrentEntry];
  if (entry.ppRecords == nullptr || list.nCurrentRecord >= entry.nRecords) return FALSE;
  DownloadCacheRecord* record = Record(entry, list.nCurrentRecord);
  if (record == nullptr) return FALSE;
  // Code 65 is bit 0x40000000 of word 2; the highest code, 65535, falls in word 2047, the last
  // one.
  const DWORD bit = 0x80000000u >> (code % 32);
  BYTE* at = reinterpret_cast<BYTE*>(record->adwMask) + (code / 32) * sizeof(DWORD);  // packed: unaligned
  DWORD word = 0;
  std::memcpy(&word, at, sizeof word);
  // The answer tells the state before the call, and the code is marked before its glyph is sent,
  // so a caller that gets FALSE must send it.
  if (word & bit) return TRUE;
  word |= bit;
  std::memcpy(at, &word, sizeof word);
  return FALSE;
}
