// EasySetHeader: the fixed head of every easy-set preset. It names the preset,
// says which driver, system and language made it and carries the restore
// flags that decide which groups of settings applying the preset replaces.
// It is written as is into printer data and the registry ahead of the
// preset's settings text, so its bytes are a format: 780 bytes, packed,
// little-endian. Its named fields also travel as the sections [DriverInfo]
// and [EasySetName] of the settings text (dproc/settings_sections.h).
#pragma once

#include <cstddef>

#include <plat/types.h>

namespace vx::dproc {

// "ZQES" in file order (5A 51 45 53), read as a little-endian double word.
inline constexpr DWORD kEasySetMagic = 0x5345515A;
// The one preset format version; every reader refuses any other.
inline constexpr DWORD kEasySetVersion = 1;

inline constexpr int kEasySetNameUnits = 32;      // at most 31 characters
inline constexpr int kEasySetCommentUnits = 256;  // at most 255, may hold CR LF
inline constexpr int kEasySetModelUnits = 32;
inline constexpr int kEasySetVersionUnits = 16;
inline constexpr int kEasySetSystemUnits = 32;
inline constexpr int kEasySetLanguageUnits = 8;

// Indexes of the restore flags (0 keeps the current value, non-zero takes
// the preset's).
inline constexpr int kRestorePaper = 0;            // orientation, paper size, its size and margins
inline constexpr int kRestoreCopies = 1;           // nCopies
inline constexpr int kRestorePaperType = 2;        // the PTInfoAuto and PTInfoEach keys
inline constexpr int kRestoreOverlay = 3;          // the overlay form list
inline constexpr int kRestorePerPage = 4;          // the ten per-page lists
inline constexpr int kRestoreWatermark = 5;        // private watermarks and their order
inline constexpr int kRestoreSharedWatermark = 6;  // with 5: the shared watermarks too
inline constexpr int kRestoreUnused = 7;           // stored; nothing sets or reads it
inline constexpr int kRestoreFlagCount = 8;

#pragma pack(push, 1)
struct EasySetHeader {
  DWORD dwMagic;                             // kEasySetMagic
  DWORD dwVersion;                           // kEasySetVersion
  WCHAR szName[kEasySetNameUnits];           // preset name
  WCHAR szComment[kEasySetCommentUnits];     // preset comment
  WCHAR szModel[kEasySetModelUnits];         // the printer's driver name
  WCHAR szVersion[kEasySetVersionUnits];     // driver version text
  WCHAR szSystem[kEasySetSystemUnits];       // system the preset was made on
  WCHAR szLanguage[kEasySetLanguageUnits];   // language tag, at most 7 characters
  BYTE byRestore[kRestoreFlagCount];         // restore flags by the indexes above
  SHORT wBuiltIn;                            // 1 the Default preset and shipped presets
  SHORT wShowIcon;                           // non-zero: lists show the preset's icon
  SHORT wIconIndex;                          // row of the preset icon strip
  BYTE reserved774[2];                       // zero
  DWORD dwTextSize;                          // bytes of the settings text that follows
};
#pragma pack(pop)

inline constexpr DWORD EASYSET_HEADER_SIZE = 780;

static_assert(sizeof(EasySetHeader) == EASYSET_HEADER_SIZE);
static_assert(offsetof(EasySetHeader, dwMagic) == 0);
static_assert(offsetof(EasySetHeader, dwVersion) == 4);
static_assert(offsetof(EasySetHeader, szName) == 8);
static_assert(offsetof(EasySetHeader, szComment) == 72);
static_assert(offsetof(EasySetHeader, szModel) == 584);
static_assert(offsetof(EasySetHeader, szVersion) == 648);
static_assert(offsetof(EasySetHeader, szSystem) == 680);
static_assert(offsetof(EasySetHeader, szLanguage) == 744);
static_assert(offsetof(EasySetHeader, byRestore) == 760);
static_assert(offsetof(EasySetHeader, wBuiltIn) == 768);
static_assert(offsetof(EasySetHeader, wShowIcon) == 770);
static_assert(offsetof(EasySetHeader, wIconIndex) == 772);
static_assert(offsetof(EasySetHeader, reserved774) == 774);
static_assert(offsetof(EasySetHeader, dwTextSize) == 776);

// The module's restore flags for new presets (the Default preset, imported
// presets, presets made from a document, shipped presets and settings
// exports): all zero, and nothing writes them.
extern const BYTE DefaultRestoreFlags[kRestoreFlagCount];

// TRUE when `header` begins with "ZQES" and has format version 1; every
// reader of a stored preset refuses any other header.
BOOL IsValidEasySetHeader(const EasySetHeader* header);

}  // namespace vx::dproc
