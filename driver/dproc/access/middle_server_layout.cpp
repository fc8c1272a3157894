// The middle-server form dialog laid out in pixels when it opens: one block
// per field, downward in columns, a new column when a block would pass the
// bottom of the desktop, OK and Cancel below the lowest block.
#include <algorithm>

#include <plat/wingdi.h>

#include "auth_dialog_state.h"
#include "middle_server_dialog.h"

namespace vx::dproc {

namespace {

// Computes the position of each control from text lengths and fixed pixel sizes, then sizes the
// window around them. Each Place...Block function moves one field's controls and returns the
// block's right and bottom edges; LayOutMiddleServerDialog uses these to find the next position,
// the column breaks, the button row and the window size. The labels must have their text before
// this runs, because their length decides the widths.
constexpr int kColumnLeft = 10, kColumnTop = 37, kBlockGap = 5, kColumnGap = 20, kBottomRoom = 34;
// Text is not measured: each character counts as 13 pixels, so an edit field's label of 10
// characters gets 140 with its margin of 10.
constexpr int kCharWidth = 13, kEditWidth = 118, kRowHeight = 19;

// Holds edges in dialog coordinates, not a size. Blocks start at 10 or further right, so a right
// edge of 0 can mean that nothing was placed.
struct Block {
  int right = 0;
  int bottom = 0;
};

void Place(HWND dialog, int id, int x, int y, int cx, int cy) {
  if (HWND control = GetDlgItem(dialog, id)) MoveWindow(control, x, y, cx, cy, TRUE);
}

int TextChars(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? GetWindowTextLengthW(control) : 0;
}

Block PlaceEditBlock(HWND dialog, const MiddleServerNode& node, int left, int top) {
  const int label = TextChars(dialog, node.label) * kCharWidth + 10;
  Place(dialog, node.label, left, top, label, 15);
  int height = kRowHeight;
  // A list keeps the height it already has, while the edit controls get the fixed row height.
  if (node.type == 6) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, node.control), &r);
    height = r.bottom - r.top;
  }
  Place(dialog, node.control, left, top + 16, kEditWidth, height);
  // The wider of label and control sets the edge: 8 characters give 114, so the control's 118
  // counts; 9 characters give 127 and the label counts.
  return {left + std::max(label, kEditWidth), top + 16 + height};
}

Block PlaceYesNoBlock(HWND dialog, const MiddleServerNode& node, int left, int top) {
  const int label = TextChars(dialog, node.label);
  const int choice = std::max(TextChars(dialog, node.control), TextChars(dialog, node.control + 1));
  // The choices get one character width more than their text. A label of 6 and choices of 3
  // characters give 13 * 6 = 78 and a group box 102 wide.
  const int w = kCharWidth * std::max(label, choice + 1);
  Place(dialog, node.extra, left, top, w + 24, 83);
  Place(dialog, node.label, left + 6, top + 15, label * kCharWidth + 5, 17);
  Place(dialog, node.control, left + 15, top + 34, w, 17);
  Place(dialog, node.control + 1, left + 15, top + 53, w, 17);
  return {left + w + 24, top + 83};
}

Block PlaceDateBlock(HWND dialog, const MiddleServerNode& node, int left, int top) {
  const int x = left + 6, date_row = top + 32, time_row = date_row + kRowHeight + 2;
  Place(dialog, node.label, x, top + 15, TextChars(dialog, node.label) * kCharWidth + 4, 15);
  // With left at 10, x is 16, the month starts at 86 and the day at 130; each step is the edit
  // width, a gap of 2 and the separator's 14.
  const int month = x + 54 + 2 + 14, day = month + 28 + 2 + 14;
  Place(dialog, node.control + kYear, x, date_row, 54, kRowHeight);
  Place(dialog, node.label + 1, x + 54 + 2, date_row, 14, kRowHeight);
  Place(dialog, node.control + kMonth, month, date_row, 28, kRowHeight);
  Place(dialog, node.label + 2, month + 28 + 2, date_row, 14, kRowHeight);
  Place(dialog, node.control + kDay, day, date_row, 28, kRowHeight);
  // The time sits below the month when there is one, otherwise at the left edge.
  const int hour = DateKindHasPart(node.field->byDateKind, kMonth) ? month : x;
  Place(dialog, node.control + kHour, hour, time_row, 28, kRowHeight);
  Place(dialog, node.label + 3, hour + 28 + 2, time_row, 14, kRowHeight);
  Place(dialog, node.control + kMinute, hour + 28 + 2 + 14, time_row, 28, kRowHeight);
  const int zone_hours = day + 28 + 16, zone_minutes = zone_hours + 28 + 6;
  Place(dialog, node.control + kZoneHours, zone_hours, date_row, 28, kRowHeight);
  Place(dialog, node.control + kZoneMinutes, zone_minutes, date_row, 28, kRowHeight);
  // The size does not depend on the date kind: the box is always 236 wide and 85 high, with hidden
  // parts leaving their space empty.
  const int right = zone_minutes + 28 + 10, bottom = time_row + kRowHeight + 13;
  Place(dialog, node.extra, left, top, right - left, bottom - top);
  return {right, bottom};
}

// The field's block at (left, top); an empty block for a field without
// controls.
Block PlaceBlock(HWND dialog, const MiddleServerNode& node, int left, int top) {
  switch (node.type) {
    case 1: case 2: case 6: case 9: case 10:
      // Without its value control the field takes up no space, and the caller skips it.
      if (GetDlgItem(dialog, node.control) == nullptr) return {};
      return PlaceEditBlock(dialog, node, left, top);
    case 3: return PlaceYesNoBlock(dialog, node, left, top);
    case 4: return PlaceDateBlock(dialog, node, left, top);
    case 5: {
      const int width = TextChars(dialog, node.label) * kCharWidth + 23;
      Place(dialog, node.label, left, top, width, 15);
      return {left + width, top + 15};
    }
    default: return {};
  }
}

int DesktopHeight() { return GetSystemMetrics(SM_CYSCREEN); }

}  // namespace

void LayOutMiddleServerDialog(HWND dialog, const MiddleServerDialogContext& context) {
  LayOutMiddleServerDialog(dialog, context, DesktopHeight());
}

void LayOutMiddleServerDialog(HWND dialog, const MiddleServerDialogContext& context, int desktop_height) {
  Place(dialog, kPublicUserCheck, 10, 17, 260, 15);
  // A desktop height of 768 with a caption of 23 gives a limit of 711.
  const int limit = desktop_height - GetSystemMetrics(SM_CYCAPTION) - kBottomRoom;
  int left = kColumnLeft, top = kColumnTop, widest = 0, lowest = kColumnTop;
  for (const MiddleServerNode& node : context.nodes) {
    // Placing a block also measures it, so one that does not fit is simply placed again at the top
    // of the next column.
    Block block = PlaceBlock(dialog, node, left, top);
    if (block.right == 0) continue;
    // A block past the bottom starts a new column, once: one taller than
    // the desktop stays at the top of its column.
    if (block.bottom > limit && top != kColumnTop) {
      // The widest edge covers all earlier columns, so the new one clears every block: 246 leads
      // to a column at 266.
      left = widest + kColumnGap;
      top = kColumnTop;
      block = PlaceBlock(dialog, node, left, top);
    }
    widest = std::max(widest, block.right);
    lowest = std::max(lowest, block.bottom);
    top = block.bottom + kBlockGap;
  }
  // A widest edge of 246 gives a width of 266, with OK at 81 and Cancel from 171 to 251. The
  // minimum of 250 keeps both buttons inside when the fields are narrow.
  const int width = std::max(widest + 20, 250), buttons = lowest + 10;
  Place(dialog, IDOK, width - 185, buttons, 80, kRowHeight);
  Place(dialog, IDCANCEL, width - 95, buttons, 80, kRowHeight);
  RECT frame{}, client{};
  GetWindowRect(dialog, &frame);
  GetClientRect(dialog, &client);
  // SetWindowPos takes the outer size, so the frame and caption are added as the difference
  // between window and client area.
  const int extra_x = (frame.right - frame.left) - client.right, extra_y = (frame.bottom - frame.top) - client.bottom;
  SetWindowPos(dialog, nullptr, 0, 0, width + extra_x, buttons + kRowHeight + 10 + extra_y, SWP_NOMOVE | SWP_NOZORDER);
  // Comes last, when the window has its final size.
  CentreOnDesktop(dialog);
}

}  // namespace vx::dproc
