// A reader of classic dialog templates (DLGTEMPLATE and its items) for tests.
#pragma once

#include <string>
#include <vector>

#include <plat/win.h>

namespace testing_rdlg {

struct Item {
  DWORD style = 0;
  WORD id = 0;
  std::u16string cls;   // class name, or "#<atom>" for the predefined classes
  std::u16string text;
};

struct Template {
  DWORD style = 0;
  bool extended = false;
  std::u16string caption;
  WORD points = 0;
  std::u16string font;
  std::vector<Item> items;

  const Item* Find(WORD id) const;
};

// Parses `size` bytes; false when the block is damaged.
bool ParseTemplate(const BYTE* data, DWORD size, Template& out);

}  // namespace testing_rdlg
