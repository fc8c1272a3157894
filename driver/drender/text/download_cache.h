// The download cache: which fonts the job has downloaded into the printer
// and which character codes of each it has sent. It lives in the PDEV's
// download list (vx/pdev.h): an entry per download name, each with its
// records. A font's download name is "BP", its font key as eight signed
// decimal digits and its ANSI face name ("BG" for glyph-index text, so that
// one realisation used for characters and for glyph indices makes two
// printer fonts), cut to 63 characters. The list grows one entry at a time
// from 20 to 200 fonts; the 201st new font replaces the oldest, which is
// removed from the printer first.
#pragma once

#include <cstddef>

#include <plat/winddi.h>
#include <vx/pdev.h>

#pragma pack(push, 1)
// One font of an entry: for a bitmap font its key, for a TrueType font key
// 0 with the face style byte and the glyph-index flag; and one bit per
// 16-bit character code sent (code c is bit 0x80000000 >> (c % 32) of word
// c / 32).
struct DownloadCacheRecord {
  DWORD dwFontKey;
  BYTE byStyle;
  DWORD bGlyphIndex;
  DWORD adwMask[2048];
};
#pragma pack(pop)
static_assert(sizeof(DownloadCacheRecord) == 8201 && offsetof(DownloadCacheRecord, adwMask) == 9);

inline constexpr WORD kDownloadCacheMaxFonts = 200;
inline constexpr WORD kNoDownloadEntry = 0xFFFF;

// The download name of a font into `name` (64 bytes). TRUE.
BOOL BuildDownloadFontName(const PDEV* pdev, DWORD font_key, BYTE style, BOOL glyph_index, const char* face_name,
                           char* name);

// TRUE when the font is in the cache; it is then current. FALSE when it was
// not: it has been added and is current, or, without an entry array or when
// adding failed, nothing is current. Either way the caller then writes the
// font header. `name_size` is the capacity of `face_name`.
BOOL FindOrAddDownloadedFont(PDEV* pdev, const char* face_name, DWORD name_size, DWORD font_key, BYTE style,
                             BOOL glyph_index, BOOL bitmap);
// Adds a new font (`entry` kNoDownloadEntry) or a further record to entry
// `entry`; the new record becomes current. FALSE when an allocation failed:
// nothing is current then.
BOOL AddDownloadedFont(PDEV* pdev, const char* face_name, DWORD name_size, DWORD font_key, BYTE style,
                       BOOL glyph_index, WORD entry, BOOL bitmap);

// TRUE when `code` was already marked in the current font; otherwise marks
// it and returns FALSE (the caller sends the glyph now). FALSE, marking
// nothing, without an entry array, with an empty cache or no current font.
BOOL MarkGlyphDownloaded(PDEV* pdev, FONTOBJ* font, const char* name, WORD code);

// The number of entries the list's array holds.
WORD DownloadCacheCapacity(const DownloadCacheHead& list);
// Frees an entry's records and record array and empties it; with `remove`,
// RemoveFont with the entry's name is written once per record first.
void ReleaseDownloadCacheEntry(PDEV* pdev, DownloadCacheEntry& entry, BOOL remove);

// For tests: the allocator of the cache's arrays and records (zero-filled
// blocks freed with GlobalFree); null restores GlobalAlloc.
void SetDownloadCacheAllocator(void* (*allocate)(SIZE_T bytes));
void* AllocateDownloadCacheBlock(SIZE_T bytes);
