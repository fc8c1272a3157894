// What a font object keeps of its TrueType face for downloading (its
// consumer data, FONTOBJ::pvConsumer): the chosen format-4 cmap subtable,
// the places of the tables each glyph is read from, and the head, maxp and
// hhea values. Made zero-filled at the first glyph, freed by DrvDestroyFont.
#pragma once

#include <plat/winddi.h>

struct TrueTypeFontState {
  LONG bInitialised;        // head and maxp read
  BYTE* pCmap;              // copy of the chosen format-4 subtable (owned)
  DWORD cbCmap;
  WORD nSegments;
  WORD nSegCountX2;
  WORD wStartCountAt;       // array offsets within the copy
  WORD wEndCountAt;
  WORD wIdDeltaAt;
  WORD wIndexToLocFormat;
  WORD nGlyphs;
  DWORD dwLocaAt;           // table offsets from the face's directory
  DWORD dwGlyfAt;
  WORD wEncodingId;
  WORD nHMetrics;
  DWORD dwHmtxAt;
  DWORD cbLoca;
  DWORD cbGlyf;
  DWORD cbHmtx;
  LONG bDirectoryRead;      // cmap, hhea and hmtx looked up
};

// The font object's state, made when missing; null when it cannot be allocated.
TrueTypeFontState* TrueTypeStateOf(FONTOBJ* font);
// Frees the font object's state and its cmap copy, if it has them, and
// clears the consumer pointer.
void FreeTrueTypeFontState(FONTOBJ* font);

// The hook: the host lets go of a font object. Its TrueType state, if it
// has one, is freed whatever the state holds.
void DrvDestroyFont(FONTOBJ* font);

// For tests: the allocator of states and cmap copies (zero-filled blocks
// freed with GlobalFree); null restores GlobalAlloc.
void SetTrueTypeStateAllocator(void* (*allocate)(SIZE_T bytes));
void* AllocateTrueTypeBlock(SIZE_T bytes);
