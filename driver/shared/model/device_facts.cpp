// Device facts: the key/value records of "DevInfo", the figure type of
// "PaperSizeFigure" and the language id of "Country".
#include <vx/device_model.h>
#include <vx/vpd_reader.h>

#include "key_value_records.h"

namespace {

// Copies single facts from three sections of the data file into the device model. Two of the
// readers hand a lambda to the shared record walk, which calls it for each record, and the lambda
// stores the values whose keys it knows. The country reader has no such records to walk: it
// follows the index table by hand to one number. Each reader returns on a null model before it
// reads from the file.
bool IsDigit(CHAR c) { return c >= '0' && c <= '9'; }

// "PCLXL 2.1" gives 2 and 1; "12.5" gives 12 and 5: the second number is read
// from the first digit after the end of the first number.
struct Version {
  SHORT major = 0;
  SHORT minor = 0;
};

Version ParseVersion(LPCSTR value) {
  Version version;
  LPCSTR p = value;
  while (*p != 0 && !IsDigit(*p)) ++p;
  // A value with no digit gives 0 and 0, and one with a single number, such as "6e", gives 6 and
  // keeps minor at 0.
  if (*p == 0) return version;
  version.major = SHORT(VpdParseInt(p));
  while (IsDigit(*p)) ++p;
  while (*p != 0 && !IsDigit(*p)) ++p;
  if (*p != 0) version.minor = SHORT(VpdParseInt(p));
  return version;
}

BYTE RateUnit(LPCSTR value) {
  if (VpdKeyEquals(value, "CPS")) return 2;
  if (VpdKeyEquals(value, "LPM")) return 3;
  if (VpdKeyEquals(value, "IPM")) return 4;
  // Any other text ends here, so "PPM" and an unknown unit both give 1.
  return 1;
}

// A key that matches none of these tests changes nothing, and a key that comes again overwrites
// the earlier value.
void DeviceFact(DeviceModel* model, LPCSTR key, LPCSTR value) {
  if (VpdKeyEquals(key, "PrintRatePPM")) model->nPrintRatePPM = VpdParseInt(value);
  if (VpdKeyEquals(key, "PrintRate")) model->nPrintRate = VpdParseInt(value);
  if (VpdKeyEquals(key, "PrintableWidth")) model->nPrintableWidth = VpdParseInt(value);
  if (VpdKeyEquals(key, "PrintRateUnit")) model->bPrintRateUnit = RateUnit(value);
  // This field and bDmColor take 1 or 2, not 1 or 0 like the two flags after them, so a test for
  // non-zero does not tell their cases apart.
  if (VpdKeyEquals(key, "MachineEncryption")) model->bMachineEncryption = VpdKeyEquals(value, "AES") ? 1 : 2;
  if (VpdKeyEquals(key, "dmColor")) model->bDmColor = VpdKeyEquals(value, "DMCOLOR_COLOR") ? 1 : 2;
  if (VpdKeyEquals(key, "Staple")) model->bDevStaple = VpdKeyEquals(value, "TRUE") ? 1 : 0;
  if (VpdKeyEquals(key, "ColorDevice")) model->bColorDevice = VpdKeyEquals(value, "TRUE") ? 1 : 0;
  if (VpdKeyEquals(key, "PDLType")) {
    const Version version = ParseVersion(value);
    model->sPDLVersionMajor = version.major;
    model->sPDLVersionMinor = version.minor;
  }
}

}  // namespace

void ReadDeviceInfo(VpdFile* file, DeviceModel* model) {
  if (model == nullptr) return;
  vx::model::WalkKeyValueRecords(file, "DevInfo",
                                 [&](LPCSTR key, LPCSTR value) { DeviceFact(model, key, value); });
}

void ReadPaperSizeFigure(VpdFile* file, DeviceModel* model) {
  if (model == nullptr) return;
  // Cleared before the walk, so an absent section leaves 0. Once a record has set 1, a later one
  // with another figure type does not take it back.
  model->bPaperSizeFigureMFP = 0;
  vx::model::WalkKeyValueRecords(file, "PaperSizeFigure", [&](LPCSTR key, LPCSTR value) {
    if (VpdKeyEquals(key, "FigureType") && VpdKeyEquals(value, "MFP")) model->bPaperSizeFigureMFP = 1;
  });
}

void ReadCountry(VpdFile* file, DeviceModel* model) {
  VpdSectionDescriptor descriptor{};
  if (model == nullptr || !vx::model::FindSectionDescriptor(file, "Country", nullptr, &descriptor)) return;
  DWORD item = 0;
  DWORD language = 0;
  // The first index-table entry holds the item's offset, and the language id is the item's first
  // four bytes. With no entry, or when a read fails, nCountry keeps what it had.
  if (descriptor.nCount < 1 || !VpdReadU32(file, descriptor.dwIndexTable, &item)) return;
  if (VpdReadU32(file, item, &language)) model->nCountry = LONG(language);
}
