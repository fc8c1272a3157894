// Small services of the pages and the constraint rules (the choice of a
// device option is in vx/device_lists.h): ANSI to UTF-8 text, the N-up choice tables and the N-up
// layout class, a palette for a DIB, and opening a web address.
#pragma once

#include <plat/types.h>
#include <plat/wingdi.h>
#include <vx/devoption.h>
#include <vx/oemdev.h>
#include <vx/option_entry.h>

#include <vx/device_lists.h>
#include <vx/page_context.h>

namespace vx::dproc {

// `length` bytes of ANSI code-page text as UTF-8 into `capacity` bytes, NUL
// ended. FALSE without a destination or room, when memory is short or the
// text with its NUL does not fit. A source that converts to nothing leaves
// the destination as it was.
BOOL AnsiToUtf8(int length, LPSTR destination, int capacity, LPCSTR source);

#pragma pack(push, 1)
// A row of the N-up choice tables (146 bytes): the choice row and its N-up
// number.
struct NupEntry {
  OptionEntry entry;
  SHORT nNup;
};
#pragma pack(pop)
static_assert(sizeof(NupEntry) == 146 && offsetof(NupEntry, nNup) == 144);

// The module's two N-up tables, text targets "Nup" and "Nup#OtherHost": the
// second serves option-item hosts on NT 4.0. Each ends at an empty keyword.
NupEntry* ModuleNupTable();
NupEntry* ModuleNupTableOtherHost();
// The table for the page; null without a page context.
NupEntry* GetNupOptionList(const PageContext* page);
// 0 two pages portrait, 1 two pages landscape, 2 four to sixteen pages, -1
// for no N-up and the poster layouts.
LONG GetNupLayoutClass(const OEMDEV* settings);

// A logical palette of the colour table after the 40-byte header: 2, 16 or
// 256 entries for 1, 4 or 8 bits, none for other depths (which the system
// refuses, so those give null); null on failure.
HPALETTE CreateDibPalette(const BITMAPINFOHEADER* header);

// Asks the shell to open a web address or file, shown normally, from the
// process's current directory; TRUE when the shell accepted.
BOOL OpenUrl(HWND window, LPCWSTR address);

}  // namespace vx::dproc
