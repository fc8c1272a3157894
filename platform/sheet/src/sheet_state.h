// The state of one property sheet: its pages, the current one, the changes
// pages reported, and how the sheet ended.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <plat/prsht.h>

namespace plat::sheet {

// What CreatePropertySheetPageW made: a copy of the caller's record with its
// private data (dwSize bytes), whose address the page receives in WM_INITDIALOG.
struct PageRecord {
  std::vector<BYTE> bytes;
  PROPSHEETPAGEW* page() { return reinterpret_cast<PROPSHEETPAGEW*>(bytes.data()); }
};

struct SheetPage {
  HPROPSHEETPAGE handle = nullptr;
  HWND window = nullptr;
  bool changed = false;
};

struct Sheet {
  HWND frame = nullptr;
  HWND tab = nullptr;
  POINT pageOrigin{};  // where the pages stand in the frame
  DWORD flags = 0;
  std::vector<SheetPage> pages;
  int current = -1;
  std::vector<int> changedLog;
  bool ended = false;
  INT_PTR result = 0;
  INT_PTR restart = 0;  // ID_PSRESTARTWINDOWS / ID_PSREBOOTSYSTEM
  bool cancelToClose = false;
  bool applied = false;
};

PageRecord* FindPage(HPROPSHEETPAGE page);
Sheet* FindSheet(HWND frame);

// Builds the sheet window with its tab, buttons and first page.
HWND CreateSheet(const PROPSHEETHEADERW& header);

}  // namespace plat::sheet
