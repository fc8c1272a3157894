// The printer body with its installed options, centred on the preview, and
// the lit paper source and output tray.
#include <cstdlib>

#include <plat/text.h>

#include <ddproc/printer_view.h>

namespace vx::ddproc {
namespace {

// Index: cabinet 4, else cabinet 3, else neither (0, 1, 2); then duplex, output tray 1.
constexpr WORD kBodies[3][2][2] = {{{124, 516}, {132, 519}}, {{123, 515}, {131, 518}}, {{122, 514}, {130, 517}}};

// Cabinet 4 wins when both cabinet flags are set. Cabinet 3 with duplex and without output tray 1
// gives kBodies[1][1][0], bitmap 131.
WORD BodyOf(const PrinterViewState& state) {
  const int cabinets = state.bCabinet4 ? 0 : state.bCabinet3 ? 1 : 2;
  return kBodies[cabinets][state.bDuplex ? 1 : 0][state.bOutTray1 ? 1 : 0];
}

// The mask id is stored because it has no fixed distance from the image id: 117 pairs with 134,
// but 121 with 139.
struct TrayLight {
  const char* key;
  WORD image;
  WORD mask;
};
constexpr TrayLight kTrayLights[] = {
    {"InTray1", 117, 134}, {"InTray2", 118, 135}, {"InTray3", 119, 136}, {"InTray4", 120, 137},
    {"InTrayManual", 121, 139}};

// The key may fill all 32 bytes without a terminator, so it is compared through a zeroed copy one
// byte longer. Letter case is ignored; null means that no paper source is lit.
const TrayLight* TrayLightOf(const CHAR (&key)[32]) {
  CHAR text[sizeof(key) + 1] = {};
  for (size_t i = 0; i < sizeof(key) && key[i] != 0; ++i) text[i] = key[i];
  for (const TrayLight& light : kTrayLights) {
    if (lstrcmpiA(text, light.key) == 0) return &light;
  }
  return nullptr;
}

}  // namespace

void View_DrawBodyAndTray(HDC dc, const RECT* rect, const PrinterViewRequest* request, const PrinterViewState* state) {
  const POINT centre{rect->left + std::abs(rect->right - rect->left) / 2,
                     rect->top + std::abs(rect->bottom - rect->top) / 2};
  // The body goes first, since the lit parts are masked onto the pixels it leaves.
  View_BlitCentred(dc, centre, BodyOf(*state));
  if (request->bShowSelection == 0) return;
  if (const TrayLight* light = TrayLightOf(request->szInTray)) View_BlitMasked(dc, centre, light->image, light->mask);
  // The lit output trays belong to output tray 1 and are skipped without it. The two flags are
  // independent, so both can be lit.
  if (!state->bOutTray1) return;
  if (request->bOutTray258 != 0) View_BlitMasked(dc, centre, kOutTray258Lit, kOutTray258Mask);
  if (request->bOutTray271 != 0) View_BlitMasked(dc, centre, kOutTray271Lit, kOutTray271Mask);
}

}  // namespace vx::ddproc
