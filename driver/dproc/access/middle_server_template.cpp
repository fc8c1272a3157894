// The middle-server form dialog's template, built in memory from the cached
// form: a header, the "Public user" check box, the controls of each field
// and OK and Cancel, in dialog units (the dialog lays them out again in
// pixels when it opens). Every item is written inside the buffer or the
// build fails.
#include <algorithm>
#include <cstring>

#include <plat/codepage.h>
#include <plat/memory.h>

#include <dproc/middle_server_dialog_items.h>

#include "middle_server_dialog.h"

namespace vx::dproc {

namespace {

// The header as written takes 58 bytes (18 for the struct, 2 + 2 + 8 + 2 + 26 for the words and
// texts after it), 60 once aligned, so 94 leaves slack.
constexpr int kHeaderBytes = 94;
// A budget per item, not a limit on one: the struct, class, terminator and trailing word take 26
// bytes, leaving 184 for title and padding. A longer title uses room that shorter items left over,
// and Put stops the build when the total runs out.
constexpr int kItemBytes = 210;
// The predefined class atoms of dialog templates; AddDlgItem writes one after the 0xFFFF that
// marks an atom instead of a class name.
constexpr WORD kButtonClass = 0x0080, kEditClass = 0x0081, kStaticClass = 0x0082, kComboClass = 0x0085;
constexpr WCHAR kFace[] = u"MS Shell Dlg";

// Rounds the offset from `base`, not the address, up to a multiple of 4: offset 58 becomes 61 & ~3
// = 60.
BYTE* Align4(BYTE* at, const BYTE* base) {
  return const_cast<BYTE*>(base) + ((at - base + 3) & ~std::ptrdiff_t{3});
}

// Writes `bytes` at the cursor when they fit.
bool Put(TemplateCursor* cursor, const void* bytes, size_t size) {
  // A null `at` is the failure mark and it sticks: once one write has not fitted, later ones fail
  // too, so callers can chain writes and test once at the end.
  if (cursor->at == nullptr || size_t(cursor->end - cursor->at) < size) {
    cursor->at = nullptr;
    return false;
  }
  std::memcpy(cursor->at, bytes, size);
  cursor->at += size;
  return true;
}

bool PutWord(TemplateCursor* cursor, WORD value) { return Put(cursor, &value, sizeof value); }

// Writes the terminator as well, so "OK" takes 6 bytes; null text is written as an empty string of
// 2 bytes.
bool PutText(TemplateCursor* cursor, LPCWSTR text) {
  const size_t length = text != nullptr ? std::char_traits<WCHAR>::length(text) : 0;
  return Put(cursor, text != nullptr ? text : u"", (length + 1) * sizeof(WCHAR));
}

// Counts units of the converted text, not UTF-8 bytes, because the widths are computed from
// characters.
int CharCount(const CHAR* text, size_t size) { return int(Utf8Field(text, size).size()); }

}  // namespace

// The cursor goes in by value and comes back advanced, so callers must keep the returned one. When
// something does not fit, the result has null `at` and `last` and the old count, which makes the
// following adds fail as well.
TemplateCursor AddDlgItem(TemplateCursor cursor, LPCWSTR title, WORD id, WORD control_class, DWORD style, SHORT x,
                          SHORT y, SHORT cx, SHORT cy) {
  const DLGITEMTEMPLATE item{DWORD(style | WS_CHILD), 0, x, y, cx, cy, id};
  // Remembers where this item starts, so that a caller can still change its style after it is
  // written.
  cursor.last = cursor.at;
  // After the struct come the class atom, the title and a zero word, which says that no creation
  // data follows.
  if (!Put(&cursor, &item, sizeof item) || !PutWord(&cursor, 0xFFFF) || !PutWord(&cursor, control_class) ||
      !PutText(&cursor, title) || !PutWord(&cursor, 0))
    return TemplateCursor{nullptr, cursor.end, cursor.base, cursor.count, nullptr};
  // Aligning can step up to 3 bytes past the end. Without the clamp, `end - at` would be negative
  // in Put and turn into a huge size_t that passes the check.
  cursor.at = std::min(Align4(cursor.at, cursor.base), cursor.end);
  ++cursor.count;
  return cursor;
}

// There is no WS_VISIBLE here, so the edit is created hidden, unlike the labels, whose callers
// pass that style.
TemplateCursor AddEditItem(TemplateCursor cursor, WORD id, SHORT x, SHORT y, SHORT cx) {
  return AddDlgItem(cursor, u"", id, kEditClass, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, x, y, cx, 10);
}

TemplateCursor AddStaticItem(TemplateCursor cursor, LPCWSTR title, WORD id, SHORT x, SHORT y, SHORT cx,
                             DWORD style) {
  return AddDlgItem(cursor, title, id, kStaticClass, style, x, y, cx, 8);
}

// Converts at most 7 units into the zeroed array of 8, so the last one remains as terminator. The
// width of 5 fills the gap between two edits of a date.
TemplateCursor AddSeparatorItem(TemplateCursor cursor, LPCSTR title, WORD id, SHORT x, SHORT y) {
  WCHAR wide[8] = {};
  MultiByteToWideChar(CP_ACP, 0, title, -1, wide, 7);
  return AddDlgItem(cursor, wide, id, kStaticClass, SS_CENTER | SS_CENTERIMAGE, x, y, 5, 10);
}

namespace {

// The items a field adds.
int ItemsOf(BYTE type) {
  // Must keep up with what AddField writes, since the buffer is sized from it. A date is a group
  // box, a label, seven edits and three separators, 12 in all; yes/no is a box, a label and two
  // radio buttons. Counting too many merely wastes space.
  switch (type) {
    case 1: case 2: case 6: case 9: case 10: return 2;
    case 3: return 4;
    case 4: return 12;
    case 5: return 1;
    default: return 0;
  }
}

std::u16string TemplateLabel(const MiddleServerNode& node) {
  std::u16string label = LabelOf(node);
  // The mark is added before widths are computed, so it is counted: "Name" becomes "Name *", 6
  // characters, and its label 30 units wide.
  if (node.field->byInput == 3 && node.type != 5) label += u" *";
  return label;
}

TemplateCursor AddEditField(TemplateCursor c, const MiddleServerNode& node, SHORT y) {
  const BYTE mode = InputModeOf(node);
  // Other modes add no items, though AddField still moves down a row and ItemsOf still counts two.
  if (mode != 1 && mode != 2) return c;
  const std::u16string label = TemplateLabel(node);
  c = AddStaticItem(c, label.c_str(), node.label, 5, y, SHORT(5 * label.size()), WS_VISIBLE);
  c = AddEditItem(c, node.control, 5, SHORT(y + 10), 118);
  // AddEditItem takes no style, so the password style is patched into the buffer. The test of `at`
  // comes first because `last` is null after a failed add.
  if (c.at != nullptr && mode == 2) {
    // The edit just written: its style gets ES_PASSWORD.
    auto* item = reinterpret_cast<DLGITEMTEMPLATE*>(c.last);
    item->style |= ES_PASSWORD;
  }
  return c;
}

// The second button takes the id after node.control, which is why BuildMiddleServerNodes steps
// these ids by two. Just the first has WS_GROUP, so choosing an answer does not clear the buttons
// of an earlier yes/no field.
TemplateCursor AddYesNoField(TemplateCursor c, const MiddleServerNode& node, SHORT y) {
  const MiddleServerField& f = *node.field;
  const std::u16string label = TemplateLabel(node);
  const std::u16string first = Utf8Field(f.szYesLabel, sizeof f.szYesLabel);
  const std::u16string second = Utf8Field(f.szNoLabel, sizeof f.szNoLabel);
  c = AddDlgItem(c, u"", node.extra, kButtonClass, BS_GROUPBOX | WS_VISIBLE, 5, y, SHORT(14 * label.size() + 5), 38);
  c = AddStaticItem(c, label.c_str(), node.label, 7, SHORT(y + 5), SHORT(5 * label.size()), WS_VISIBLE);
  c = AddDlgItem(c, first.c_str(), node.control, kButtonClass, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 9,
                 SHORT(y + 15), SHORT(14 * first.size()), 10);
  return AddDlgItem(c, second.c_str(), WORD(node.control + 1), kButtonClass, BS_AUTORADIOBUTTON | WS_TABSTOP, 9,
                    SHORT(y + 25), SHORT(14 * second.size()), 10);
}

// Uses a run of ids from node.control for the edits, and node.label + 1 to + 3 for the separators;
// the group box has node.extra, which is node.label + 4. BuildMiddleServerNodes reserves exactly
// these.
TemplateCursor AddDateField(TemplateCursor c, const MiddleServerNode& node, SHORT y) {
  const std::u16string label = TemplateLabel(node);
  c = AddDlgItem(c, u"", node.extra, kButtonClass, BS_GROUPBOX | WS_VISIBLE, 5, y, 105, 38);
  c = AddStaticItem(c, label.c_str(), node.label, 7, SHORT(y + 6), SHORT(5 * label.size()), WS_VISIBLE);
  // Offsets from the field's left edge and top row. The gaps fit the separators: the first edit
  // ends at 7 + 20 = 27, the "/" covers 27 to 32 and the second edit starts at 32.
  const struct {
    SHORT x, dy, cx;
  } parts[kDateParts] = {{7, 16, 20}, {32, 16, 12}, {49, 16, 12}, {32, 26, 12}, {49, 26, 12}, {70, 16, 12}, {86, 16, 12}};
  for (int i = 0; i < kDateParts; ++i)
    c = AddEditItem(c, WORD(node.control + i), parts[i].x, SHORT(y + parts[i].dy), parts[i].cx);
  c = AddSeparatorItem(c, "/", WORD(node.label + 1), 27, SHORT(y + 18));
  c = AddSeparatorItem(c, "/", WORD(node.label + 2), 44, SHORT(y + 18));
  return AddSeparatorItem(c, ":", WORD(node.label + 3), 44, SHORT(y + 28));
}

// The box is sized by its longest label, looking at 20 items at most. The halving is in integers,
// so 9 characters give 14 * 4 = 56 units. The height of 60 includes the dropped-down list.
TemplateCursor AddListField(TemplateCursor c, const MiddleServerNode& node, SHORT y) {
  const MiddleServerItemList& list = node.field->List;
  int longest = 0;
  for (int i = 0; i < std::min<int>(list.byCount, 20); ++i)
    longest = std::max(longest, CharCount(list.Items[i].szLabel, sizeof list.Items[i].szLabel));
  const std::u16string label = TemplateLabel(node);
  c = AddStaticItem(c, label.c_str(), node.label, 7, SHORT(y + 6), SHORT(5 * label.size()), WS_VISIBLE);
  return AddDlgItem(c, u"", node.control, kComboClass, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 9, SHORT(y + 15),
                    SHORT(14 * (longest / 2)), 60);
}

// The field's items at label row `*y`, which moves past them.
TemplateCursor AddField(TemplateCursor c, const MiddleServerNode& node, SHORT* y) {
  // Each step down is the height of the items plus a gap: an edit ends at y + 20 and the next row
  // starts at y + 24, a group box is 38 high and takes 42. An unknown type adds nothing and leaves
  // `y` alone.
  switch (node.type) {
    case 1: case 2: case 9: case 10:
      c = AddEditField(c, node, *y);
      *y = SHORT(*y + 24);
      return c;
    case 3:
      c = AddYesNoField(c, node, *y);
      *y = SHORT(*y + 42);
      return c;
    case 4:
      c = AddDateField(c, node, *y);
      *y = SHORT(*y + 42);
      return c;
    case 5: {
      const std::u16string label = TemplateLabel(node);
      c = AddStaticItem(c, label.c_str(), node.label, 5, *y, SHORT(5 * label.size()), WS_VISIBLE);
      *y = SHORT(*y + 12);
      return c;
    }
    case 6:
      c = AddListField(c, node, *y);
      *y = SHORT(*y + 18 + 12);
      return c;
    default:
      return c;
  }
}

}  // namespace

// The nodes point into `form` (field, value_part), so the form must outlive them. Fields past
// kMiddleServerFieldsMost are dropped, and an unknown type still gets a node, without ids.
std::vector<MiddleServerNode> BuildMiddleServerNodes(const MiddleServerForm* form) {
  std::vector<MiddleServerNode> nodes;
  const int count = std::min<int>(form->wCount, kMiddleServerFieldsMost);
  WORD statics = kFirstStaticId;
  // One counter per type, so an id depends on the field's place among its own type: the third
  // number field has kFirstNumberId + 2 whatever stands between.
  int text = 0, number = 0, yes_no = 0, date = 0, list = 0, text9 = 0, text10 = 0;
  for (int i = 0; i < count; ++i) {
    const MiddleServerField& f = form->Fields[i];
    MiddleServerNode node;
    node.type = f.byType;
    node.field = &f;
    node.label_text = f.szLabel;
    switch (f.byType) {
      case 1: node.control = WORD(kFirstTextId + text++), node.value_part = f.szDefaultText; break;
      case 2: node.control = WORD(kFirstNumberId + number++), node.value_part = &f.lDefaultNumber; break;
      case 3: node.control = WORD(kFirstYesNoId + 2 * yes_no++), node.value_part = &f.byDefaultYes; break;
      case 4: node.control = WORD(kFirstDateId + kDateParts * date++), node.value_part = &f.wYear; break;
      case 5: node.value_part = f.szFixedText; break;
      case 6: node.control = WORD(kFirstListId + list++), node.value_part = f.szDefaultItem; break;
      case 9: node.control = WORD(kFirstText9Id + text9++), node.value_part = &f.Text9; break;
      case 10: node.control = WORD(kFirstText10Id + text10++), node.value_part = &f.Text10; break;
      default: break;
    }
    // Label ids come from one run shared by the types. For a text, a date and a text the labels
    // are +0, +1 and +6, since the date also takes +2 to +4 for separators and +5 for its box.
    switch (f.byType) {
      case 1: case 2: case 5: case 6: case 9: case 10: node.label = statics++; break;
      case 3: node.label = statics, node.extra = WORD(statics + 1), statics = WORD(statics + 2); break;
      case 4: node.label = statics, node.extra = WORD(statics + 4), statics = WORD(statics + 5); break;
      default: break;
    }
    nodes.push_back(node);
  }
  return nodes;
}

// Returns a GlobalAlloc block that the caller frees with GlobalFree, or null when memory or the
// buffer runs out.
DLGTEMPLATE* BuildMiddleServerTemplate(const std::vector<MiddleServerNode>& nodes) {
  int items = 3;  // "Public user", OK and Cancel
  for (const MiddleServerNode& node : nodes) items += ItemsOf(node.type);
  // A form with one text and one date field has 3 + 2 + 12 = 17 items and gets 94 + 17 * 210 =
  // 3664 bytes.
  const size_t size = size_t(kHeaderBytes) + size_t(kItemBytes) * size_t(items);
  auto* base = static_cast<BYTE*>(GlobalAlloc(GPTR, size));
  if (base == nullptr) return nullptr;
  TemplateCursor c{base, base + size, base, 0};
  const DLGTEMPLATE header{DWORD(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME), 0, 0,
                           22, 17, 180, 23};
  Put(&c, &header, sizeof header);
  // The two zero words mean no menu and the default window class; then the title, and the point
  // size and face that DS_SETFONT requires.
  PutWord(&c, 0), PutWord(&c, 0), PutText(&c, u"???"), PutWord(&c, 9), PutText(&c, kFace);
  if (c.at != nullptr) c.at = Align4(c.at, base);
  c = AddDlgItem(c, u"Public user", kPublicUserCheck, kButtonClass,
                 BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP | WS_VISIBLE, 9, 13, 168, 10);
  SHORT y = 28;
  for (const MiddleServerNode& node : nodes) c = AddField(c, node, &y);
  c = AddDlgItem(c, u"OK", IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP | WS_VISIBLE, 180 - 100,
                 SHORT(y + 2), 42, 10);
  c = AddDlgItem(c, u"CANCEL", IDCANCEL, kButtonClass, WS_TABSTOP | WS_GROUP | WS_VISIBLE, 180 - 50, SHORT(y + 2), 42,
                 10);
  // The one check for all writes above, as a failure anywhere leaves `at` null.
  if (c.at == nullptr) {
    GlobalFree(base);
    return nullptr;
  }
  auto* dialog = reinterpret_cast<DLGTEMPLATE*>(base);
  // The number of items really written, which can be lower than the estimate used for the size.
  dialog->cdit = WORD(c.count);
  // With no fields `y` is 28, so the buttons stand at 30 and the dialog becomes 55 high; a text
  // field adds 24.
  if (23 < y + 22) dialog->cy = SHORT(y + 27);
  return dialog;
}

}  // namespace vx::dproc
