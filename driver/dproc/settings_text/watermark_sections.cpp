// [Watermark_Private], [Watermark_Public] and [Watermark_Order]: the two
// watermark lists (16 keys per watermark) and their display order. Restore
// flag 5 gates reading all three, flag 6 the public list besides. A list
// holds at most what the sheet keeps of it.
#include <iterator>

#include <plat/error.h>

#include <dproc/watermark_editor.h>

#include "list_blocks.h"

namespace vx::dproc {
namespace {

// Moves the private and public watermark lists and their order list between the bundle and the
// document, in the direction `write` gives. Each list is described by a SettingList: section,
// count key, element size, key rows and capacity, and the shared list functions work from that
// alone. A read first fills local variables, and the bundle takes pointer and count together only
// once the read has succeeded. Failures are gathered in an XferRun, whose Finish gives the result.
#define WMK(key, width, capacity, field) VX_SETTING_ROW(WmkInfo, "WMInfo%u." key, width, capacity, kGateNone, field)
constexpr SettingKeyRow kWatermarkKeys[] = {
    WMK("szKey", kWidthAnsi, 32, szKey),          WMK("szWmkTitle", kWidthWide, 32, szWmkTitle),
    WMK("szWmkStr", kWidthWide, 129, szWmkStr),   WMK("szFontName", kWidthWide, 32, szFontName),
    WMK("nStyle", kWidthS2, 0, nStyle),           WMK("wSize", kWidthU2, 0, wSize),
    WMK("crColor", kWidthS4, 0, crColor),         WMK("nAngle", kWidthS2, 0, nAngle),
    WMK("ptWmkPos.x", kWidthS4, 0, ptWmkPos.x),   WMK("ptWmkPos.y", kWidthS4, 0, ptWmkPos.y),
    WMK("ptStrPOS.x", kWidthS4, 0, ptStrPOS.x),   WMK("ptStrPOS.y", kWidthS4, 0, ptStrPOS.y),
    WMK("wFrame", kWidthU2, 0, wFrame),           WMK("bBkGrnd", kWidthU1, 0, bBkGrnd),
    WMK("bFstPg", kWidthU1, 0, bFstPg),           WMK("bMultiStamp", kWidthU1, 0, bMultiStamp),
};
// The key texts say bPublic and szName while the fields are bShared and szWmkTitle. The texts
// belong to the file format, so they stay as they are even if a field is renamed.
constexpr SettingKeyRow kOrderKeys[] = {
    VX_SETTING_ROW(WmkOrderEntry, "WMOrder%u.bPublic", kWidthS4, 0, kGateNone, bShared),
    VX_SETTING_ROW(WmkOrderEntry, "WMOrder%u.szName", kWidthWide, 32, kGateNone, szWmkTitle),
};
static_assert(SettingRowsFit(kWatermarkKeys, std::size(kWatermarkKeys), true));
static_assert(SettingRowsFit(kOrderKeys, std::size(kOrderKeys), true));
// The size is also the element size handed to the list functions: 4 bytes of flag and 32 wide
// characters of 2 bytes make 4 + 64 = 68.
static_assert(sizeof(WmkOrderEntry) == 68);

// Sends a refused argument through an XferRun as well, so that it ends the same way as a failure
// during a transfer.
BOOL InvalidParameter() {
  XferRun run;
  run.Fail(ERROR_INVALID_PARAMETER);
  return run.Finish();
}

}  // namespace

BOOL SettingFile_XferWatermarks(int selector, BOOL write, SettingFile* document, SettingsBundle* bundle,
                                const BYTE* restore) {
  if (document == nullptr || bundle == nullptr || restore == nullptr || (selector != 0 && selector != 1))
    return InvalidParameter();
  const bool shared = selector == 1;
  // The flags hold back reading only; a write ignores them. With the watermark flag 1 and the
  // shared flag 0, selector 0 reads its list, while selector 1 returns TRUE and leaves the
  // bundle's public list as it was.
  if (!write && (restore[kRestoreWatermark] == 0 || (shared && restore[kRestoreSharedWatermark] == 0))) return TRUE;
  // References, so that the code below stores into the bundle's own pair. Pointer and count must
  // come from the same list.
  WmkInfo*& list = shared ? bundle->pPublicWmk : bundle->pPrivateWmk;
  DWORD& count = shared ? bundle->nPublicWmk : bundle->nPrivateWmk;
  const SettingList watermarks{shared ? u"Watermark_Public" : u"Watermark_Private", u"WMInfoCnt", sizeof(WmkInfo),
                               kWatermarkKeys, std::size(kWatermarkKeys),
                               DWORD(shared ? kMaxSharedWatermarks : kMaxPrivateWatermarks)};
  XferRun run;
  if (write) {
    WriteSettingList(run, document, watermarks, LONG(count), reinterpret_cast<BYTE*>(list));
  } else {
    BYTE* block = nullptr;
    DWORD read = 0;
    // A failed read leaves the old pointer with its old count, so the count never describes a
    // different block.
    if (ReadSettingList(run, document, watermarks, &block, &read)) {
      list = reinterpret_cast<WmkInfo*>(block);
      count = read;
    }
  }
  return run.Finish();
}

BOOL SettingFile_XferWatermarkOrder(BOOL write, SettingFile* document, SettingsBundle* bundle, const BYTE* restore) {
  if (document == nullptr || bundle == nullptr || restore == nullptr) return InvalidParameter();
  // The order follows the general watermark flag alone. It is read even when the shared flag keeps
  // the public list out.
  if (!write && restore[kRestoreWatermark] == 0) return TRUE;
  const SettingList order{u"Watermark_Order", u"WMOrderCnt", sizeof(WmkOrderEntry), kOrderKeys,
                          std::size(kOrderKeys), DWORD(kMaxWatermarkRows)};
  XferRun run;
  if (write) {
    WriteSettingList(run, document, order, LONG(bundle->nWmkOrder), reinterpret_cast<BYTE*>(bundle->pWmkOrder));
  } else {
    BYTE* block = nullptr;
    DWORD read = 0;
    if (ReadSettingList(run, document, order, &block, &read)) {
      bundle->pWmkOrder = reinterpret_cast<WmkOrderEntry*>(block);
      bundle->nWmkOrder = read;
    }
  }
  return run.Finish();
}

}  // namespace vx::dproc
