// The TrueType download state of a font object.
#include <plat/memory.h>

#include "text/truetype_font_state.h"

namespace {
// Null selects GlobalAlloc. Blocks must start zeroed because the readers take a zero flag in the
// state to mean that nothing has been read yet.
void* (*g_allocate)(SIZE_T) = nullptr;
}  // namespace

void* AllocateTrueTypeBlock(SIZE_T bytes) {
  return g_allocate != nullptr ? g_allocate(bytes) : GlobalAlloc(GMEM_ZEROINIT, bytes);
}

void SetTrueTypeStateAllocator(void* (*allocate)(SIZE_T)) { g_allocate = allocate; }

TrueTypeFontState* TrueTypeStateOf(FONTOBJ* font) {
  // A failed allocation leaves the pointer null, so the next call tries again.
  if (font->pvConsumer == nullptr) font->pvConsumer = AllocateTrueTypeBlock(sizeof(TrueTypeFontState));
  return static_cast<TrueTypeFontState*>(font->pvConsumer);
}

void FreeTrueTypeFontState(FONTOBJ* font) {
  if (font == nullptr || font->pvConsumer == nullptr) return;
  auto* state = static_cast<TrueTypeFontState*>(font->pvConsumer);
  // The copy goes first, since its pointer lives in the state.
  if (state->pCmap != nullptr) GlobalFree(state->pCmap);
  GlobalFree(state);
  font->pvConsumer = nullptr;
}

void DrvDestroyFont(FONTOBJ* font) { FreeTrueTypeFontState(font); }
