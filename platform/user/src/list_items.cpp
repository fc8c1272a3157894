// The shared item list of list boxes and combo boxes.
#include <algorithm>
#include <cstring>

#include "list_items.h"
#include "user_internal.h"

namespace plat::user {
namespace {

// Stores list items and serves them by position, taking raw message parameters. Make reads the
// LPARAM as a string pointer or as plain item data depending on hasStrings; Add and Insert place
// the result. Find, CopyText and TextLength branch on the same flag, so it has to be settled
// before the first item goes in. An insertion shifts the indexes after it.
ListItem Make(bool has_strings, LPARAM value) {
  ListItem item;
  if (has_strings)
    item.text = ToU16(reinterpret_cast<LPCWSTR>(value));
  else
    item.data = static_cast<ULONG_PTR>(value);
  return item;
}

}  // namespace

int ItemList::Add(LPARAM value) {
  ListItem item = Make(hasStrings, value);
  size_t at = items.size();
  if (sorted && hasStrings) {
    // Passes equal names too, so a duplicate lands after the earlier ones: "B" added to a, b, c
    // gets index 2.
    at = 0;
    while (at < items.size() && CompareNoCase(items[at].text, item.text) <= 0) ++at;
  }
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  return static_cast<int>(at);
}

int ItemList::Insert(int index, LPARAM value) {
  // An index equal to the size is allowed and appends. The sorted flag is not consulted here.
  if (index < -1 || index > static_cast<int>(items.size())) return -1;
  const size_t at = index == -1 ? items.size() : static_cast<size_t>(index);
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), Make(hasStrings, value));
  return static_cast<int>(at);
}

int ItemList::Find(int start, LPCWSTR text, bool exact) const {
  const int count = static_cast<int>(items.size());
  if (count == 0) return -1;
  // The search starts behind `start` and tries `start` itself last: with 4 items and start 2 the
  // order is 3, 0, 1, 2.
  const int first = (start < 0 || start >= count) ? 0 : start + 1;
  for (int step = 0; step < count; ++step) {
    const int i = (first + step) % count;
    if (!hasStrings) {
      // Without strings the pointer value itself is the thing sought; it is not dereferenced, and
      // `exact` plays no part.
      if (items[static_cast<size_t>(i)].data == reinterpret_cast<ULONG_PTR>(text)) return i;
      continue;
    }
    const std::u16string wanted = ToU16(text);
    const std::u16string& have = items[static_cast<size_t>(i)].text;
    if (exact ? EqualsNoCase(have, wanted) : StartsWithNoCase(have, wanted)) return i;
  }
  return -1;
}

LRESULT ItemList::CopyText(int index, LPARAM buffer) const {
  if (!Valid(index) || buffer == 0) return -1;
  const ListItem& item = items[static_cast<size_t>(index)];
  if (!hasStrings) {
    std::memcpy(reinterpret_cast<void*>(buffer), &item.data, sizeof(item.data));
    return sizeof(item.data);
  }
  auto* out = reinterpret_cast<LPWSTR>(buffer);
  // No buffer size is passed, so the caller must provide room for TextLength plus the terminator.
  std::copy(item.text.begin(), item.text.end(), out);
  out[item.text.size()] = 0;
  return static_cast<LRESULT>(item.text.size());
}

LRESULT ItemList::TextLength(int index) const {
  if (!Valid(index)) return -1;
  return hasStrings ? static_cast<LRESULT>(items[static_cast<size_t>(index)].text.size())
                    : static_cast<LRESULT>(sizeof(ULONG_PTR));
}

}  // namespace plat::user
