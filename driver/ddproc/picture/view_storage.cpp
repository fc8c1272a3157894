// The memory, memory-card and hard-disk pieces, stacked at the bottom right
// of the preview on one vertical line: memory on top, then the card when the
// model has a card row, then the disk.
#include <algorithm>

#include <plat/resources.h>

#include <ddproc/module_state.h>
#include <ddproc/printer_view.h>

namespace vx::ddproc {
namespace {

WORD MemoryPiece(LONG megabytes) {
  static constexpr LONG kSizes[] = {128, 192, 256, 384, 512, 640, 768, 896, 1024};
  for (WORD i = 0; i < 9; ++i) {
    if (kSizes[i] == megabytes) return WORD(kMemoryPiece128 + i);
  }
  return kMemoryPiece128;
}

// A loaded piece with its size (none for id 0); deleted with the piece.
struct Piece {
  WORD id = 0;
  HBITMAP bitmap = nullptr;
  SIZE size{0, 0};
  explicit Piece(WORD piece) : id(piece) {
    if (piece == 0) return;
    bitmap = LoadBitmapW(Module().hInstance, MAKEINTRESOURCEW(piece));
    size = View_BitmapSize(bitmap);
  }
  ~Piece() {
    if (bitmap != nullptr) DeleteObject(bitmap);
  }
  Piece(const Piece&) = delete;
  Piece& operator=(const Piece&) = delete;
};

}  // namespace

void View_DrawMemoryAndStorage(HDC dc, const RECT* rect, const PrinterViewRequest*, const PrinterViewState* state) {
  const bool card_shown = state->bCardRow != 0;
  Piece card(card_shown ? (state->nCardKind != 0 ? kCardInstalled : kCardNone) : 0);
  Piece memory(MemoryPiece(state->nMemoryMB));
  Piece disk(state->bHardDisk ? kDiskInstalled : kDiskNone);
  if (memory.bitmap == nullptr || disk.bitmap == nullptr) return;
  const LONG card_height = card_shown ? card.size.cy : 0;
  const LONG widest = std::max({memory.size.cx, disk.size.cx, card_shown ? card.size.cx : LONG(0)});
  const LONG x = rect->right - widest / 2 - 6;
  const LONG memory_y = rect->bottom - disk.size.cy - memory.size.cy / 2 - card_height - 6;
  View_BlitCentred(dc, {x, memory_y}, memory.id);
  if (card_shown) {
    const LONG card_y = memory_y + memory.size.cy / 2 + card.size.cy / 2 + 2;
    View_BlitCentred(dc, {x, card_y}, card.id);
    View_BlitCentred(dc, {x, card_y + card.size.cy / 2 + disk.size.cy / 2 + 2}, disk.id);
  } else {
    View_BlitCentred(dc, {x, memory_y + memory.size.cy / 2 + disk.size.cy / 2 + 4}, disk.id);
  }
}

}  // namespace vx::ddproc
