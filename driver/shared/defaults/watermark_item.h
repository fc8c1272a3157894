// An item of the "Watermark" section (80 bytes): the texts by offset, the
// look of the watermark, its position and switches.
#pragma once

#include <vx/vpd_file.h>
#include <vx/wmkinfo.h>

namespace vx {

struct WatermarkItem {
  DWORD dwKey;    // 8-bit text
  DWORD dwTitle;  // wide texts
  DWORD dwText;
  DWORD dwFont;
  SHORT nStyle;
  WORD wSize;
  LONG crColor;
  SHORT nAngle;
  POINT ptPos;
  WORD wFrame;
  BYTE bBkGrnd;
  BYTE bFstPg;
  BYTE bMultiStamp;
};

inline constexpr DWORD kWatermarkItemSize = 80;
inline constexpr LONG kNoColourGrey = 0x808080;

bool ReadWatermarkItem(VpdFile* file, DWORD offset, WatermarkItem* out);
// Title, text and face of the item into the record (each cut to its field).
void CopyWatermarkTexts(VpdFile* file, const WatermarkItem& item, WmkInfo* record);
// The look and position: style, size, colour, angle, position and frame.
void CopyWatermarkLook(const WatermarkItem& item, WmkInfo* record);

}  // namespace vx
