// Transfer modes, ROP and fill mode through the state cache.
#include "state/state_operators.h"
#include "xl/xl_sequence.h"

// Writes without reading or updating byPaintTxMode; a caller must record the mode itself, or later
// cache tests compare against a stale value.
void WriteXLSetPaintTxMode(PDEV* pdev, BYTE mode) {
  XLSequence().UByte(mode).Attr(xlattr::TxMode).Op(xlop::SetPaintTxMode).Write(pdev);
}

void WriteXLSetSourceTxMode(PDEV* pdev, BYTE mode) {
  XLSequence().UByte(mode).Attr(xlattr::TxMode).Op(xlop::SetSourceTxMode).Write(pdev);
}

void WriteXLSetROP(PDEV* pdev, BYTE rop) {
  XLSequence().UByte(rop).Attr(xlattr::ROP3).Op(xlop::SetROP).Write(pdev);
}

void WriteXLSetFillMode(PDEV* pdev, BYTE mode) {
  if (mode == pdev->XLState.byFillMode) return;
  XLSequence().UByte(mode).Attr(xlattr::FillMode).Op(xlop::SetFillMode).Write(pdev);
  pdev->XLState.byFillMode = mode;
}

void WriteXLScreenTxModes(PDEV* pdev) {
  WriteXLSetPaintTxMode(pdev, xlenum::eTransparent);
  WriteXLSetSourceTxMode(pdev, xlenum::eTransparent);
  PdevXLState& state = pdev->XLState;
  state.byPaintTxMode = state.bySourceTxMode = xlenum::eTransparent;
  // Good for one UpdateXLRop call, which clears it and skips the opaque modes. The call after that
  // finds eTransparent in the cache and writes eOpaque for both.
  state.bScreenTxModes = 1;
}

void UpdateXLRop(PDEV* pdev, DWORD rop3) {
  PdevXLState& state = pdev->XLState;
  if (state.bScreenTxModes) {
    state.bScreenTxModes = 0;  // the screen of this drawing call paints transparent
  } else {
    if (state.byPaintTxMode != xlenum::eOpaque) {
      WriteXLSetPaintTxMode(pdev, xlenum::eOpaque);
      state.byPaintTxMode = xlenum::eOpaque;
    }
    if (state.bySourceTxMode != xlenum::eOpaque) {
      WriteXLSetSourceTxMode(pdev, xlenum::eOpaque);
      state.bySourceTxMode = xlenum::eOpaque;
    }
  }
  if (rop3 != state.dwRop3) {
    // Only the low byte is sent, though the whole DWORD is compared and cached. The ROP3 byte must
    // therefore be in bits 0 to 7: 0xF0 sends F0, but 0x00F00021 would send 21.
    WriteXLSetROP(pdev, BYTE(rop3));
    state.dwRop3 = rop3;
  }
}
