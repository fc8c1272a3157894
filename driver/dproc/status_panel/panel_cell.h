// What the panel's cells share: one cell's picture layers and hint ids, the
// drawing and registering of a cell, and the model's switches it reads.
#pragma once

#include <plat/wingdi.h>
#include <vx/device_model.h>
#include <vx/oemdev.h>

namespace vx::dproc {

struct PicturePair {
  WORD picture;
  WORD mask;
};

// The layers of a cell, drawn in order, and its hint ids, in order.
struct CellContent {
  static constexpr int kCapacity = 4;
  PicturePair layers[kCapacity]{};
  int layerCount = 0;
  LONG hints[kCapacity]{};
  int hintCount = 0;

  void Layer(WORD picture, WORD mask) {
    if (layerCount < kCapacity) layers[layerCount++] = {picture, mask};
  }
  void Hint(LONG id) {
    if (hintCount < kCapacity) hints[hintCount++] = id;
  }
  void Single(WORD picture, WORD mask, LONG hint) {
    Layer(picture, mask);
    Hint(hint);
  }
};

// Each layer loaded from VORMEX_R, fitted into the whole cell and deleted;
// then the whole cell becomes the page's tool `tool` with the hints.
void DrawPanelCell(HDC dc, const RECT& cell, HWND page, HWND tooltip, UINT_PTR tool, const CellContent& content);

// A FeatureSetting switch of the module's model; off without a model.
bool ModelSwitch(LONG DeviceModel::*field);

// Whether the watermark counts as on: bWmk, except for booklet printing by
// the driver outside the system's own property sheet.
bool WatermarkCountsOn(HWND page, const OEMDEV& settings);

}  // namespace vx::dproc
