// Lookups in the model's "MachineInfo" table for the machine a device option
// ("OpMachine") names: an entry names the machine when the two agree, case
// ignored, over the shorter of the two; attribute names and values are
// 16-byte fields that need not end with a NUL.
#pragma once

#include <cstddef>

#include <vx/device_model.h>

inline constexpr size_t kMachineFieldSize = 16;

// The length of a 16-byte field's text.
size_t MachineFieldLength(const CHAR* field);
bool MachineEntryNames(const MachineInfoEntry& entry, LPCSTR machine);
// True when the attribute's name begins with `prefix`, case ignored.
bool MachineKeyStartsWith(const MachineAttribute& attribute, LPCSTR prefix);
// The attribute's value as a signed decimal number.
LONG MachineValueNumber(const MachineAttribute& attribute);

// Visits the attributes of every entry naming `machine`, in table order,
// until an entry in which the visitor said yes to an attribute is done.
template <typename Visit>
void ForMachineEntries(const DeviceModel* model, LPCSTR machine, Visit visit) {
  if (model == nullptr || machine == nullptr || model->pMachineInfo == nullptr) return;
  for (LONG m = 0; m + 1 < model->nMachines; ++m) {
    const MachineInfoEntry& entry = model->pMachineInfo[m];
    if (!MachineEntryNames(entry, machine) || entry.pAttributes == nullptr) continue;
    bool gave = false;
    for (LONG a = 0; a + 1 < entry.nAttributes && entry.pAttributes[a].szKey[0] != 0; ++a)
      gave = visit(entry.pAttributes[a]) || gave;
    if (gave) return;
  }
}
