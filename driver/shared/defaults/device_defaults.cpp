// The default DevOption from the device description.
#include <vx/device_lists.h>

#include "default_steps.h"
#include "section_defaults.h"

namespace vx {

void ApplyDeviceDefaults(VpdFile* file, LPCSTR paper_keyword, DevOption* d) {
  if (file == nullptr || d == nullptr) return;
  VpdPaperSizeItem paper{};
  // Here 0 means that there is no default. It is used for all five tray values, so a default of 0
  // in the description counts as missing.
  const SHORT c = ReadDefaultPaper(file, paper_keyword, &paper) ? SHORT(paper.nValue) : 0;
  const SHORT e = SHORT(DefaultValue(file, "MediaType").value_or(0));
  const SHORT g = SHORT(DefaultValue(file, "MediaWeight").value_or(0));
  const SHORT l = SHORT(DefaultValue(file, "MediaColor").value_or(0));
  const BYTE o = BYTE(DefaultValue(file, "MediaPrePunched").value_or(0));
  // Every tray gets the same defaults, and a value of 0 leaves that tray's own setting in place.
  for (TrayMediaEntry& tray : d->TrayMedia) {
    if (c != 0) tray.PaperSize = c;
    if (e != 0) tray.PaperType = e;
    if (g != 0) tray.PaperWeight = g;
    if (l != 0) tray.PaperColor = l;
    if (o != 0) tray.PaperPrePunched = o;
  }
  // Unlike the tray values, a 0 given by the description is stored here; only a missing default is
  // skipped.
  VX_SET_IF(d->AutoAcquisition, DefaultValue(file, "AutoAcquisition"));
  VX_SET_IF(d->EMFSpool, DefaultValue(file, "EMFSpool"));
  VX_SET_IF(d->nEncryptionKey, DefaultValue(file, "EncryptionKey"));
}

}  // namespace vx
