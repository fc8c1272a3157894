// The printer settings' choices of the device options, read against the
// renderer's device option list, and the engine's printable width.
#include <vx/machine_lookup.h>

#include "model/renderer_model.h"

BOOL IsDeviceOptionSelected(const DevOption* options, LPCSTR option, LPCSTR choice) {
  return vx::IsDeviceOptionValueSelected(options, RendererModel().pDeviceOptions, option, choice);
}

LPCSTR SelectedOpMachine(const DevOption* options) {
  return vx::SelectedOptionKeyword(options, RendererModel().pDeviceOptions, "OpMachine");
}

void ReadOpMachinePrintableWidth(const DevOption* options) {
  DeviceModel* model = ModuleDeviceModel();
  bool taken = false;
  ForMachineEntries(model, SelectedOpMachine(options), [&](const MachineAttribute& attribute) {
    if (!MachineKeyStartsWith(attribute, "PrintableWidth")) return false;
    if (!taken) model->nPrintableWidth = MachineValueNumber(attribute);
    taken = true;
    return true;
  });
}
