// Print rates of the model, or of the machine chosen in the device option
// "OpMachine" when the model describes several machines ("MachineInfo").
#include <strings.h>

#include <cstring>

#include <vx/machine_lookup.h>
#include <vx/oemdev_access.h>
#include <vx/vpd_reader.h>

#include <dproc/device_capabilities.h>

namespace vx::dproc {
namespace {

// The keyword of the machine chosen in "OpMachine", or null. A choice
// beyond the option's value list means no machine.
const CHAR* ChosenMachine(const DevDMode* printer_settings) {
  if (printer_settings == nullptr) return nullptr;
  return SelectedOptionKeyword(&printer_settings->DevOption, ModuleDeviceOptionList(), "OpMachine");
}

// The value of an attribute as text, bounded by its field.
std::string Value(const MachineAttribute& attribute) {
  return std::string(attribute.szValue, MachineFieldLength(attribute.szValue));
}

bool KeyIs(const MachineAttribute& attribute, const char* key) {
  return MachineFieldLength(attribute.szKey) == std::strlen(key) && MachineKeyStartsWith(attribute, key);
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
      if (!MachineKeyStartsWith(attribute, "PrintRatePPM")) return false;
      if (!taken) r = MachineValueNumber(attribute);
      taken = true;
      return true;
    });
  }
  if (rate) *rate = r;
  return 1;
}

}  // namespace vx::dproc
