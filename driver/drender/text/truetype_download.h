// TrueType fonts downloaded into the printer as PCL XL TrueType fonts: the
// "GT" segment of the font header carrying the tables the printer's
// rasteriser needs, the face of a collection a font object stands for, and
// glyph outlines with their metrics (composite glyphs followed by their
// components). The face comes from the font file image that the graphics
// engine hands out, parsed in place; nothing outside the image is read, and
// a glyph whose data do not hold together is not sent.
#pragma once

#include <vx/pdev.h>

#include "text/truetype_font_state.h"
#include "text/truetype_source.h"

// The "GT" segment (ReadFontHeader blocks) of the face at `face_offset` of
// the image; nothing when the header tables' sizes sum to 0.
void WriteTrueTypeHeaderSegment(PDEV* pdev, const BYTE* image, DWORD image_size, DWORD face_offset);
// The same from any source of the face's tables.
void WriteTrueTypeHeaderSegmentFrom(PDEV* pdev, TrueTypeSource& source);
// The same through the platform's font data; the renderer has no device
// context for it, so without one set for tests this writes nothing.
void WriteTrueTypeHeaderSegmentFromFontData(PDEV* pdev);

// The byte offset in a collection image of the face whose family name is the
// font object's; the first face's when none matches, 0 without IFIMETRICS
// or a readable collection header.
DWORD FindTrueTypeCollectionFace(PDEV* pdev, FONTOBJ* font, const BYTE* image, DWORD image_size);

// Sends the glyph of `code` (a glyph index for glyph-index text), and the
// components of a composite glyph, each under code 0xFFFF. The glyph id is
// the cmap's for `code`, else `glyph` (the engine's handle).
void DownloadTrueTypeGlyph(PDEV* pdev, FONTOBJ* font, const char* name, WORD code, HGLYPH glyph, BOOL first,
                           const BYTE* image, DWORD image_size, DWORD face_offset, BOOL glyph_index);
// The same through the platform's font data; sends nothing without a device
// context (see SetTrueTypeFontDataDc).
void DownloadTrueTypeGlyphFromFontData(PDEV* pdev, const char* name, WORD code, BOOL first, DWORD face_offset,
                                       BOOL glyph_index);
// For tests: the device context whose selected face the font-data road reads
// (null: none, as in the renderer).
void SetTrueTypeFontDataDc(HDC dc);

// The glyph id of `code` in the state's format-4 subtable; 0 when unmapped.
WORD LookupCmapFormat4(const TrueTypeFontState& state, WORD code);
// Reads the table directory once: cmap (the first format-4 subtable is
// copied), hhea's numberOfHMetrics and hmtx. FALSE when the copy cannot be
// allocated.
BOOL ReadTrueTypeDirectory(TrueTypeSource& source, TrueTypeFontState& state);
// Reads indexToLocFormat and numGlyphs once; FALSE when head or maxp cannot be read.
BOOL ReadTrueTypeHeadAndMaxp(TrueTypeSource& source, TrueTypeFontState& state);
// Where glyph `id`'s data lie in glyf; FALSE when loca does not hold the
// entry, the range is reversed or it leaves glyf.
BOOL GetLocaEntry(TrueTypeSource& source, const TrueTypeFontState& state, WORD id, DWORD* offset, DWORD* length);

// Sends glyph `id` under `code` from `source`, its components after it.
void SendTrueTypeGlyph(PDEV* pdev, TrueTypeSource& source, const TrueTypeFontState& state, const char* name,
                       WORD code, WORD id, BOOL first);
