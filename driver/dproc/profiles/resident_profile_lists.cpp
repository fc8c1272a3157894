// The three printer-resident profile lists: one reader and one writer over a
// table of key and value names.
#include <cstring>
#include <string>

#include <plat/memory.h>
#include <plat/registry.h>
#include <plat/text.h>
#include <vx/colour_lists.h>
#include <vx/printer_names.h>

#include <dproc/resident_profile_lists.h>
#include <dproc/user_registry.h>

namespace vx::dproc {
namespace {

// Stores lists of ColorProfileRef records under HKEY_CURRENT_USER, each list in its own subkey of
// a printer's key, as a DWORD count and one binary value per entry. The public functions end in
// ReadList or WriteList: those given a HANDLE first turn it into names through PrinterNames, while
// the other two take the names from the caller and choose the table row with NamesOf. No function
// returns a status, so a reader's caller learns the outcome from the buffer pointer and the count
// alone.
struct ListNames {
  const char16_t* key;    // below the printer's key
  const char16_t* count;  // count value
  const char16_t* entry;  // entry value prefix, the index appended
};

constexpr ListNames kRgbSource{u"Printer Resident\\RGB Source Profiles", u"RGBScNum", u"RGBSc"};
constexpr ListNames kSimulation{u"Printer Resident\\Simulation Profiles", u"ICCSmNum", u"ICCSm"};
constexpr ListNames kDestination{u"Printer Resident\\Destination Profiles", u"DESTiNum", u"DESTi"};

// A value other than the two named cases yields the RGB source row, so the reference is valid for
// whatever is passed in.
const ListNames& NamesOf(ResidentProfileList list) {
  switch (list) {
    case ResidentProfileList::kSimulation: return kSimulation;
    case ResidentProfileList::kDestination: return kDestination;
    default: return kRgbSource;
  }
}

// Reader and writer both build their path here, so a list is found again only under the same
// printer and driver names it was written with.
std::u16string ListKeyPath(LPCWSTR printer_name, LPCWSTR driver_name, const ListNames& names) {
  return UserPrinterKeyPath(ModuleDeviceSettings().vendorName, printer_name, driver_name) + u"\\" + names.key;
}

// The printer's name and driver name, empty where they cannot be read.
struct PrinterNames {
  // The two arrays are declared below but zeroed before this body runs, so the calls write into
  // cleared buffers.
  explicit PrinterNames(HANDLE printer) {
    GetDriverNameByHandle(printer, driver);
    // Cuts the name back to an empty string, whatever the failed call left in the buffer.
    if (!GetPrinterNameByHandle(printer, name, kDriverNameCapacity)) name[0] = 0;
  }
  WCHAR name[kDriverNameCapacity] = {};
  WCHAR driver[kDriverNameCapacity] = {};
};

// The index is decimal and unpadded: kSimulation with index 3 gives "ICCSm3". The five-letter
// prefixes, ten digits at most and the terminator need 16 of the 24 characters. The count values
// end in "Num", so an entry name cannot collide with them.
std::u16string EntryName(const ListNames& names, DWORD index) {
  WCHAR name[24] = {};
  _snwprintf(name, 24, u"%s%u", names.entry, index);
  return name;
}

// The size goes in as the slot's capacity, so a longer stored value fails instead of overrunning
// the slot. A shorter one succeeds and leaves the slot's tail as the caller zeroed it.
void ReadEntry(HKEY key, const ListNames& names, DWORD index, ColorProfileRef* slot) {
  DWORD type = 0, size = sizeof(ColorProfileRef);
  const LONG status =
      RegQueryValueExW(key, EntryName(names, index).c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(slot), &size);
  // A value that did not fit, or a failed read, leaves nothing half written.
  if (status != ERROR_SUCCESS) std::memset(slot, 0, sizeof *slot);
}

// The buffer passes to the caller through `entries` and is not freed here, even when the key
// cannot be opened. `count` is assigned only after the count value has been read, so the caller's
// initial value survives the earlier returns.
void ReadList(LPCWSTR printer_name, LPCWSTR driver_name, const ListNames& names, ColorProfileRef** entries,
              DWORD* count) {
  // Allocated at full capacity, whatever the count turns out to be, and zeroed so that slots
  // without a stored entry read as empty records.
  auto* buffer = static_cast<ColorProfileRef*>(
      LocalAlloc(LMEM_ZEROINIT, kResidentProfileCapacity * sizeof(ColorProfileRef)));
  *entries = buffer;
  // The null pointer is already in `*entries`, which is how the caller sees that memory ran out.
  if (buffer == nullptr) return;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, ListKeyPath(printer_name, driver_name, names).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return;
  DWORD stored = 0, type = 0, size = sizeof stored;
  if (RegQueryValueExW(key, names.count, nullptr, &type, reinterpret_cast<LPBYTE>(&stored), &size) == ERROR_SUCCESS) {
    // The stored count is outside input: never more than the buffer holds.
    *count = stored < kResidentProfileCapacity ? stored : kResidentProfileCapacity;
    // A failed entry keeps its place as a zeroed slot: with a count of 3 and the middle value
    // missing, slots 0 and 2 are filled and the count stays 3.
    for (DWORD i = 0; i < *count; ++i) ReadEntry(key, names, i, buffer + i);
  }
  RegCloseKey(key);
}

// The count goes in before the entries, and the first entry that fails ends the loop. Values past
// the new count stay in the key: writing 2 entries over 5 leaves indexes 2 to 4 there, and
// ReadList does not reach them because it stops at the count.
void WriteList(LPCWSTR printer_name, LPCWSTR driver_name, const ListNames& names, const ColorProfileRef* entries,
               DWORD count) {
  HKEY key = nullptr;
  // Opens the key or creates it with its missing parents, so the first write for a printer needs
  // no preparation.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, ListKeyPath(printer_name, driver_name, names).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  if (RegSetValueExW(key, names.count, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count) ==
      ERROR_SUCCESS) {
    for (DWORD i = 0; i < count; ++i)
      if (RegSetValueExW(key, EntryName(names, i).c_str(), 0, REG_BINARY, reinterpret_cast<const BYTE*>(entries + i),
                         sizeof(ColorProfileRef)) != ERROR_SUCCESS)
        break;
  }
  RegCloseKey(key);
}

}  // namespace

void ReadRgbSourceProfileList(HANDLE printer, ColorProfileRef** entries, DWORD* count) {
  const PrinterNames names(printer);
  ReadList(names.name, names.driver, kRgbSource, entries, count);
}
void ReadSimulationProfileList(HANDLE printer, ColorProfileRef** entries, DWORD* count) {
  const PrinterNames names(printer);
  ReadList(names.name, names.driver, kSimulation, entries, count);
}
void ReadDestinationProfileList(HANDLE printer, ColorProfileRef** entries, DWORD* count) {
  const PrinterNames names(printer);
  ReadList(names.name, names.driver, kDestination, entries, count);
}

void WriteRgbSourceProfileList(HANDLE printer, const ColorProfileRef* entries, DWORD count) {
  const PrinterNames names(printer);
  WriteList(names.name, names.driver, kRgbSource, entries, count);
}
void WriteSimulationProfileList(HANDLE printer, const ColorProfileRef* entries, DWORD count) {
  const PrinterNames names(printer);
  WriteList(names.name, names.driver, kSimulation, entries, count);
}
void WriteDestinationProfileList(HANDLE printer, const ColorProfileRef* entries, DWORD count) {
  const PrinterNames names(printer);
  WriteList(names.name, names.driver, kDestination, entries, count);
}


// Needs no printer handle: the names given go straight into the key path. The buffer and count
// follow the same rules as in ReadList.
void ReadResidentProfileList(ResidentProfileList list, LPCWSTR printer_name, LPCWSTR driver_name,
                             ColorProfileRef** entries, DWORD* count) {
  ReadList(printer_name, driver_name, NamesOf(list), entries, count);
}

void WriteResidentProfileList(ResidentProfileList list, LPCWSTR printer_name, LPCWSTR driver_name,
                              const ColorProfileRef* entries, DWORD count) {
  WriteList(printer_name, driver_name, NamesOf(list), entries, count);
}

}  // namespace vx::dproc
