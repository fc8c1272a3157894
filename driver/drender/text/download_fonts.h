// Fonts downloaded into the printer, as the text engine uses them.
//
// For a string in a face that is downloaded (not printed in a device font):
//  1. Bitmap or TrueType: bitmap when the job asks for bitmap fonts, the face
//     is vertical or an outline PostScript font, or the face's file image
//     cannot go as a TrueType download (IsTrueTypeImageRefused). For a
//     collection ("ttcf"), the face's offset comes from
//     FindTrueTypeCollectionFace; otherwise it is 0.
//  2. FindOrAddDownloadedFont with the ANSI face name, the font key, the face
//     style byte, the glyph-index flag and the bitmap flag. FALSE means the
//     printer does not have the font yet: write its header with
//     WriteDownloadFontHeader under the name BuildDownloadFontName gives, and
//     for a TrueType font send the face's default character as the font's
//     first glyph (DownloadTrueTypeGlyph with `first` TRUE, not marked), then
//     EndChar if a character download is open.
//  3. For each glyph of the string: unless MarkGlyphDownloaded says its code
//     was sent, DownloadBitmapGlyph or DownloadTrueTypeGlyph (without a file
//     image, DownloadTrueTypeGlyphFromFontData); EndChar after the loop if a
//     character download is open (XLState.bBeginCharOpen).
// RemoveDownloadedFonts (job/job_control.h) removes them all at the job's end.
#pragma once

#include <vx/pdev.h>

#include "text/download_cache.h"
#include "text/truetype_download.h"

// TRUE when the face at `face_offset` of the image cannot go as a TrueType
// download: its table directory, head, maxp, loca or glyf do not lie inside
// the image (or there is no image). Such a face goes as a bitmap font.
BOOL IsTrueTypeImageRefused(const BYTE* image, DWORD image_size, DWORD face_offset);

// The font header of `name`: a bitmap font at the job's resolution, or a
// TrueType font with the tables of the face at `face_offset` of the image
// (without an image, from the platform's font data). FALSE, writing nothing,
// for a TrueType image that IsTrueTypeImageRefused refuses.
BOOL WriteDownloadFontHeader(PDEV* pdev, FONTOBJ* font, const char* name, const BYTE* image, DWORD image_size,
                             DWORD face_offset, BOOL bitmap);

// Sends the glyph at `position` as a bitmap under `code`; the glyph data the
// engine gives are kept in the position. Nothing for an empty glyph or one
// too large for a character's 16-bit data length.
void DownloadBitmapGlyph(PDEV* pdev, GLYPHPOS* position, FONTOBJ* font, const char* name, WORD code);
