// The preset header: its validity test, the module's default restore flags
// and its sections [DriverInfo] and [EasySetName] in a settings text.
#include <cstring>
#include <cstddef>

#include "field_xfer.h"

namespace vx::dproc {

const BYTE DefaultRestoreFlags[kRestoreFlagCount] = {};

BOOL IsValidEasySetHeader(const EasySetHeader* header) {
  return header != nullptr && header->dwMagic == kEasySetMagic && header->dwVersion == kEasySetVersion;
}

namespace {

struct HeaderKey {
  LPCWSTR section;
  SettingKeyRow row;
};

#define VX_HEADER_KEY(section, key, width, capacity, field) \
  HeaderKey { section, VX_SETTING_ROW(EasySetHeader, key, width, capacity, kGateNone, field) }

constexpr HeaderKey kHeaderKeys[] = {
    VX_HEADER_KEY(u"DriverInfo", "model", kWidthWide, kEasySetModelUnits, szModel),
    VX_HEADER_KEY(u"DriverInfo", "version", kWidthWide, kEasySetVersionUnits, szVersion),
    VX_HEADER_KEY(u"DriverInfo", "versionnum", kWidthS4, 0, dwVersion),
    VX_HEADER_KEY(u"DriverInfo", "system", kWidthWide, kEasySetSystemUnits, szSystem),
    VX_HEADER_KEY(u"DriverInfo", "language", kWidthWide, kEasySetLanguageUnits, szLanguage),
    VX_HEADER_KEY(u"EasySetName", "name", kWidthWide, kEasySetNameUnits, szName),
    VX_HEADER_KEY(u"EasySetName", "comment", kWidthWide, kEasySetCommentUnits, szComment),
};

constexpr bool HeaderKeysFit() {
  for (const HeaderKey& k : kHeaderKeys)
    if (!SettingRowsFit(&k.row, 1, false)) return false;
  return true;
}
static_assert(HeaderKeysFit());

// Fills an empty field of `units` characters at `field` from the entry's
// text (at most units - 1 characters); TRUE when it did. The header is
// packed, so the field is reached through copies.
bool TakeFromEntry(void* field, const WCHAR* entry_text, DWORD units) {
  WCHAR first = 0;
  std::memcpy(&first, field, sizeof first);
  if (first != 0 || entry_text[0] == 0) return false;
  WCHAR text[kEasySetCommentUnits] = {};
  for (DWORD i = 0; i < units - 1 && entry_text[i] != 0; ++i) text[i] = entry_text[i];
  std::memcpy(field, text, SIZE_T(units) * sizeof(WCHAR));
  return true;
}

}  // namespace

BOOL SettingFile_XferHeader(BOOL write, SettingFile* document, const ShippedPresetName* shipped,
                            EasySetHeader* header, BOOL* named_by_entry) {
  if (named_by_entry != nullptr) *named_by_entry = FALSE;
  XferRun run;
  if (document == nullptr || header == nullptr) {
    run.Fail(ERROR_INVALID_PARAMETER);
    return run.Finish();
  }
  WCHAR key[kSettingKeyUnits];
  for (const HeaderKey& k : kHeaderKeys) {
    FormatSettingKey(k.row.key, 0, key);
    run.Take(XferSettingField(write, document, k.section, key, reinterpret_cast<BYTE*>(header), k.row));
  }
  if (!write && shipped != nullptr) {
    BYTE* bytes = reinterpret_cast<BYTE*>(header);
    bool named = TakeFromEntry(bytes + offsetof(EasySetHeader, szName), shipped->szName, kEasySetNameUnits);
    named |= TakeFromEntry(bytes + offsetof(EasySetHeader, szComment), shipped->szComment, kEasySetCommentUnits);
    if (named && named_by_entry != nullptr) *named_by_entry = TRUE;
  }
  return run.Finish();
}

}  // namespace vx::dproc
