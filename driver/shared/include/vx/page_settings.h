// PageSettingsRecord: the settings of one page (516 bytes in memory), taken
// from the job's OEMDEV when a page begins and applied to a copy of the
// settings when a captured page is replayed. Every captured page keeps one in
// its PageSegment; the page stores copy it as an opaque block. Field names are
// those of OEMDEV. It lives only in memory (and inside the PDEV), so it keeps
// the 16-bit alignment of its words.
#pragma once

#include <cstddef>

#include <vx/oemdev.h>

#pragma pack(push, 2)

struct PageSettingsRecord {
  SHORT nPaperSize;
  OemSize16 sizPaper;
  SHORT nOutPaperSize;
  OemSize16 sizOutPaper;
  SHORT nMediaType;
  SHORT nDefaultSource;
  BYTE nOrientation;
  SHORT nScale;
  BYTE nBinding;
  BYTE bBinding;
  SHORT nBindingUp;
  SHORT nBindingDown;
  BYTE bNup;
  BYTE nNup;
  BYTE nDuplex;
  BYTE bRotate180;
  BYTE nPageLayout;
  BYTE bPageBorder;
  BYTE bImgShift;
  SHORT nFrontImgShiftX;
  SHORT nFrontImgShiftY;
  SHORT nBackImgShiftX;
  SHORT nBackImgShiftY;
  BYTE bWmk;
  WORD wWmkListPos;
  ::WmkInfo WmkInfo;
  BYTE bHeadFooter;
  BYTE bNumbering;
  BYTE nNumberingType;
  BYTE nNumberingDensity;
  BYTE nNumberingColor;
  BYTE nNumberingMode;
  SHORT nNumberingStartNum;
  BYTE bDateStamp;
  BYTE nDateStampType;
  BYTE nDateStampMode;
  BYTE bPageStamp;
  BYTE nPageStampMode;
  SHORT nPageStampStartPage;
  SHORT nPageStampStartNum;
  BYTE byJobOpen;        // 1 when the job header had been written
  BYTE byTabPageMode;    // 255 none, 0 tab page after, 1 tab stream on the page
};

#pragma pack(pop)

inline constexpr BYTE PAGE_TAB_MODE_NONE = 255;

static_assert(sizeof(PageSettingsRecord) == 516);
static_assert(offsetof(PageSettingsRecord, WmkInfo) == 46);
static_assert(offsetof(PageSettingsRecord, nNumberingStartNum) == 502);
static_assert(offsetof(PageSettingsRecord, byTabPageMode) == 515);
