// The section [OEMDEV]: every key of the table, written in full; read under
// the restore flags (paper and orientation, copies, paper types) and the
// output-method switch. The checksum of the record is not touched.
#include <plat/error.h>
#include <vx/paper_lookup.h>

#include "field_xfer.h"

namespace vx::dproc {
namespace {

constexpr WCHAR kOemDevSection[] = u"OEMDEV";

bool Skipped(const SettingKeyRow& row, BOOL write, BOOL include_output_method, const BYTE* restore) {
  if (row.gate == kGateOutputMethod) return !include_output_method;
  return !write && row.gate != kGateNone && restore[row.gate] == 0;
}

}  // namespace

BOOL SettingFile_XferOemDev(BOOL write, SettingFile* document, BOOL include_output_method, OEMDEV* settings,
                            const BYTE* restore) {
  XferRun run;
  if (document == nullptr || settings == nullptr || restore == nullptr) {
    run.Fail(ERROR_INVALID_PARAMETER);
    return run.Finish();
  }
  const SettingKeyRow* rows = OemDevKeyTable();
  WCHAR key[kSettingKeyUnits];
  for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
    if (Skipped(rows[i], write, include_output_method, restore)) continue;
    FormatSettingKey(rows[i].key, 0, key);
    run.Take(XferSettingField(write, document, kOemDevSection, key, reinterpret_cast<BYTE*>(settings), rows[i]));
  }
  if (!write) FollowDocumentPaperSize(settings);
  return run.Finish();
}

}  // namespace vx::dproc
