// Print rates of the model, or of the machine chosen in the device option
// "OpMachine" when the model describes several machines ("MachineInfo").
#include <strings.h>

#include <cstring>

#include <vx/oemdev_access.h>
#include <vx/vpd_reader.h>

#include <dproc/device_capabilities.h>

namespace vx::dproc {
namespace {

constexpr size_t kFieldSize = 16;

size_t FieldLength(const CHAR* field) { return strnlen(field, kFieldSize); }

// The keyword of the machine chosen in "OpMachine", or null. A choice
// beyond the option's value list means no machine.
const CHAR* ChosenMachine(const DevDMode* printer_settings) {
  const DeviceOptionRow* row = ModuleDeviceOptionList();
  if (printer_settings == nullptr || row == nullptr) return nullptr;
  const DevOption& options = printer_settings->DevOption;
  for (int i = 0; row->szKeyword[0] != 0; ++i, ++row) {
    if (!VpdKeyEquals(row->szKeyword, "OpMachine")) continue;
    if (i >= DEVOPTION_MAX_OPTIONS || row->pValues == nullptr) return nullptr;
    const DWORD choice = options.Option[i];
    for (DWORD v = 0; row->pValues[v].head.szKeyword[0] != 0; ++v)
      if (v == choice) return row->pValues[v].head.szKeyword;
    return nullptr;
  }
  return nullptr;
}

// A machine entry names the machine when the two agree over the shorter.
bool Names(const MachineInfoEntry& entry, const CHAR* machine) {
  const size_t n = std::min(FieldLength(entry.szName), std::strlen(machine));
  return strncasecmp(entry.szName, machine, n) == 0;
}

// Visits the attributes of every entry naming the chosen machine until the
// visitor says an entry gave a value.
template <typename Visit>
void ForMachineEntries(const DeviceModel* model, const CHAR* machine, Visit visit) {
  if (model->pMachineInfo == nullptr) return;
  for (LONG m = 0; m + 1 < model->nMachines; ++m) {
    const MachineInfoEntry& entry = model->pMachineInfo[m];
    if (!Names(entry, machine) || entry.pAttributes == nullptr) continue;
    bool gave = false;
    for (LONG a = 0; a + 1 < entry.nAttributes && entry.pAttributes[a].szKey[0] != 0; ++a)
      gave = visit(entry.pAttributes[a]) || gave;
    if (gave) return;
  }
}

// The value of an attribute as text, bounded by its field.
std::string Value(const MachineAttribute& attribute) {
  return std::string(attribute.szValue, FieldLength(attribute.szValue));
}

bool KeyIs(const MachineAttribute& attribute, const char* key) {
  return FieldLength(attribute.szKey) == std::strlen(key) &&
         strncasecmp(attribute.szKey, key, std::strlen(key)) == 0;
}

LONG UnitOf(const std::string& text, LONG unit) {
  if (strcasecmp(text.c_str(), "CPS") == 0) return PRINTRATEUNIT_CPS;
  if (strcasecmp(text.c_str(), "LPM") == 0) return PRINTRATEUNIT_LPM;
  if (strcasecmp(text.c_str(), "IPM") == 0) return PRINTRATEUNIT_IPM;
  if (strcasecmp(text.c_str(), "PPM") == 0) return PRINTRATEUNIT_PPM;
  return unit;
}

}  // namespace

LONG GetPrintRateAndUnit(const DevDMode* printer_settings, LONG* rate, LONG* unit) {
  const DeviceModel* model = ModuleDeviceModel();
  LONG r = model ? model->nPrintRate : 0;
  const BYTE code = model ? model->bPrintRateUnit : 0;
  LONG u = (code >= PRINTRATEUNIT_CPS && code <= PRINTRATEUNIT_IPM) ? code : PRINTRATEUNIT_PPM;
  if (const CHAR* machine = model ? ChosenMachine(printer_settings) : nullptr) {
    ForMachineEntries(model, machine, [&](const MachineAttribute& attribute) {
      if (KeyIs(attribute, "PrintRate")) r = VpdParseInt(Value(attribute).c_str());
      else if (KeyIs(attribute, "PrintRateUnit")) u = UnitOf(Value(attribute), u);
      else return false;
      return true;
    });
  }
  if (rate) *rate = r;
  if (unit) *unit = u;
  return 1;
}

LONG GetPrintRatePPM(const DevDMode* printer_settings, LONG* rate) {
  const DeviceModel* model = ModuleDeviceModel();
  LONG r = model ? model->nPrintRatePPM : 0;
  if (const CHAR* machine = model ? ChosenMachine(printer_settings) : nullptr) {
    bool taken = false;  // the entry's first such key gives the rate
    ForMachineEntries(model, machine, [&](const MachineAttribute& attribute) {
      if (FieldLength(attribute.szKey) < 12 || strncasecmp(attribute.szKey, "PrintRatePPM", 12) != 0) return false;
      if (!taken) r = VpdParseInt(Value(attribute).c_str());
      taken = true;
      return true;
    });
  }
  if (rate) *rate = r;
  return 1;
}

}  // namespace vx::dproc
