// The item list that list boxes and combo boxes share: text (or, for an
// owner-drawn list without strings, only the item data), item data, sorting
// and the case-insensitive searches of the LB_/CB_FIND messages.
#pragma once

#include <string>
#include <vector>

#include <plat/winuser.h>

namespace plat::user {

struct ListItem {
  std::u16string text;
  ULONG_PTR data = 0;
  bool selected = false;  // multiple-selection list boxes
};

struct ItemList {
  std::vector<ListItem> items;
  bool hasStrings = true;
  bool sorted = false;

  // Adds at the end, or in order when sorted; returns the index.
  int Add(LPARAM value);
  // Inserts at `index` (-1: the end); returns the index or -1.
  int Insert(int index, LPARAM value);
  bool Valid(int index) const { return index >= 0 && index < static_cast<int>(items.size()); }
  // Searches after `start` (-1: from the top) to the end and around.
  int Find(int start, LPCWSTR text, bool exact) const;
  // Text of an item as the GETTEXT messages copy it; the data for lists
  // without strings.
  LRESULT CopyText(int index, LPARAM buffer) const;
  LRESULT TextLength(int index) const;
};

}  // namespace plat::user
