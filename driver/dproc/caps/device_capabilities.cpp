// The answers to DeviceCapabilities: VORMEX_D first, then the table.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include <plat/win.h>

#include <dproc/device_capabilities.h>
#include <dproc/device_procedures.h>
#include <dproc/page_helpers.h>
#include <dproc/paper_positions.h>

namespace vx::dproc {
namespace {

// Answers a capability query in two stages. A bound device entry is asked first, and if it accepts
// the query its result is final; otherwise the table answers from the DEVMODE, the settings and
// the paper list, then from the model. A result of -1 means there is no answer. List queries
// return their count even with a null output, so a caller can ask for the count, allocate, and ask
// again. The output has no size parameter, so the caller must provide enough room.
constexpr int kNameUnits = 64;

bool Windows2000OrLater() { return GetOsVersionClass() >= 1; }

// VORMEX_D's answer, when it is bound and answers.
bool AskDeviceProcedures(OEMDEV* settings, DevDMode* printer_settings, WORD capability, PVOID output,
                         LONG* result) {
  // No bound entry means the table decides alone.
  auto ask = DeviceEntry<DDProcDeviceCapabilitiesFn>(kDDProc_DeviceCapabilities);
  if (ask == nullptr) return false;
  *result = -1;
  // The entry's return value says whether it handled the query, while the answer itself goes to
  // result. An entry that accepts without writing a result therefore yields -1.
  return ask(ModuleDeviceModel(), ModuleDeviceOptionList(), settings,
             printer_settings ? &printer_settings->DevOption : nullptr, capability, output, result) != FALSE;
}

// Names lie in fixed slots of 64 units, so index 2 starts at unit 128. Longer names are cut to 63
// characters plus the terminator.
void WriteName(PVOID output, size_t index, const WCHAR* name) {
  lstrcpynW(static_cast<WCHAR*>(output) + index * kNameUnits, name, kNameUnits);
}

// Codes, sizes and names come from the same ordered list, so equal indexes in separate queries
// mean the same paper as long as the list has not changed between them.
LONG Papers(OEMDEV* settings, DevDMode* printer_settings, WORD capability, PVOID output) {
  const auto list = ReadPaperPositions(ModuleDeviceModel(), settings, printer_settings);
  if (output != nullptr) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (capability == DC_PAPERS) {
        static_cast<WORD*>(output)[i] = WORD(list[i].code);
      } else if (capability == DC_PAPERSIZE) {
        // Each size takes two LONGs, width then length: paper 1 fills elements 2 and 3.
        static_cast<LONG*>(output)[2 * i] = list[i].width;
        static_cast<LONG*>(output)[2 * i + 1] = list[i].length;
      } else {
        WriteName(output, i, list[i].name.c_str());
      }
    }
  }
  return LONG(list.size());
}

LONG Extent(WORD width, WORD length, PVOID output) {
  if (output != nullptr) {
    static_cast<LONG*>(output)[0] = width;
    static_cast<LONG*>(output)[1] = length;
  }
  // The width goes in the low word and the length in the high word: 2100 by 2970 gives 0x0B9A0834.
  // Widening to DWORD first keeps the shift out of signed arithmetic.
  return LONG(DWORD(width) | (DWORD(length) << 16));
}

LONG Resolutions(const DeviceModel* model, PVOID output) {
  std::vector<std::pair<LONG, LONG>> pairs;
  for (const ResolutionEntry* row = model->pResolution; row && row->head.szKeyword[0] != 0; ++row) {
    const std::pair<LONG, LONG> pair{row->sHorizontal, row->sVertical};
    // Rows may repeat a resolution, so only distinct pairs count, in order of first appearance.
    // 600x600, 1200x600, 600x600 gives two.
    if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) pairs.push_back(pair);
  }
  for (size_t i = 0; output != nullptr && i < pairs.size(); ++i) {
    static_cast<LONG*>(output)[2 * i] = pairs[i].first;
    static_cast<LONG*>(output)[2 * i + 1] = pairs[i].second;
  }
  return LONG(pairs.size());
}

LONG MediaTypes(const DeviceModel* model, WORD capability, PVOID output) {
  LONG n = 0;
  for (const OptionTextEntry* row = model->pMediaType; row && row->head.nValue != 0 && row->head.szKeyword[0] != 0;
       ++row, ++n) {
    // The continue still advances both row and count, so a null output gets the full number.
    if (output == nullptr) continue;
    if (capability == DC_MEDIATYPES) static_cast<DWORD*>(output)[n] = DWORD(row->head.nValue);
    else WriteName(output, size_t(n), row->szDisplay);
  }
  return n;
}

// A setting of 0 reports substitution by device fonts and 1 reports downloading; other values
// report no capability.
LONG TrueType(BYTE setting) {
  if (setting == 0) return DCTT_SUBDEV;
  return setting == 1 ? DCTT_DOWNLOAD : 0;
}

// Answers from the model; -1 for what it does not hold.
LONG ByModel(const DeviceModel* model, const DevDMode* printer_settings, WORD capability, PVOID output) {
  LONG rate = -1, unit = -1;
  switch (capability) {
    case DC_MINEXTENT: return Extent(model->wUserPaperWidthMin, model->wUserPaperLengthMin, output);
    case DC_MAXEXTENT: return Extent(model->wUserPaperWidthMax, model->wUserPaperLengthMax, output);
    case DC_ENUMRESOLUTIONS: return Resolutions(model, output);
    case DC_COPIES: return model->wCopiesMax;
    case DC_MEDIATYPENAMES:
    case DC_MEDIATYPES: return MediaTypes(model, capability, output);
    case DC_STAPLE: return Windows2000OrLater() && model->bDevStaple != 0 ? 1 : 0;
    case DC_COLORDEVICE: return Windows2000OrLater() && model->bColorDevice != 0 ? 1 : 0;
    case DC_PRINTRATE:
    case DC_PRINTRATEUNIT:
      if (!Windows2000OrLater()) return -1;
      // One call fetches rate and unit together, so both queries follow the same machine choice.
      GetPrintRateAndUnit(printer_settings, &rate, &unit);
      return capability == DC_PRINTRATE ? rate : unit;
    case DC_PRINTRATEPPM:
      if (!Windows2000OrLater()) return -1;
      GetPrintRatePPM(printer_settings, &rate);
      return rate;
    default: return -1;
  }
}

// The answers that need no model come first, so they are still given when no model is loaded. The
// rest then yield -1.
LONG ByTable(DEVMODEW* devmode, OEMDEV* settings, DevDMode* printer_settings, WORD capability, PVOID output) {
  switch (capability) {
    case DC_FIELDS: return LONG(devmode->dmFields);
    case DC_PAPERS:
    case DC_PAPERSIZE:
    case DC_PAPERNAMES:
    case DC_MEDIAREADY: return Papers(settings, printer_settings, capability, output);
    case DC_DUPLEX: return 1;
    case DC_SIZE: return devmode->dmSize;
    case DC_EXTRA: return devmode->dmDriverExtra;
    case DC_VERSION: return devmode->dmSpecVersion;
    case DC_DRIVER: return devmode->dmDriverVersion;
    case DC_TRUETYPE: return TrueType(settings->nTTFont);
    // The landscape angle relative to portrait, in degrees.
    case DC_ORIENTATION: return settings->bLandscape270 != 0 ? 270 : 90;
    case DC_COLLATE: return 0;
    default: break;
  }
  const DeviceModel* model = ModuleDeviceModel();
  return model == nullptr ? -1 : ByModel(model, printer_settings, capability, output);
}

}  // namespace

LONG DeviceCapabilities(DEVMODEW* devmode, OEMDEV* settings, DevDMode* printer_settings, WORD capability,
                        PVOID output) {
  if (devmode == nullptr || settings == nullptr) return -1;
  LONG result = -1;
  if (AskDeviceProcedures(settings, printer_settings, capability, output, &result)) return result;
  return ByTable(devmode, settings, printer_settings, capability, output);
}

}  // namespace vx::dproc
