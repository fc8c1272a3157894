// The middle-server form cache: the device's form (plat/device_access.h)
// kept per user and printer as the registry value "ControlInfo" below
// "Software\<vendor>\<driver>\<printer>\Middle Server Setting", every text
// enciphered (EncryptUserStringAes), and the answers record of the OEMDEV.
// The cache is outside input when it is read: a stored length larger than
// its buffer gives an empty text, item counts above 20 read as 20.
#pragma once

#include <cstddef>
#include <string>

#include <plat/device_access.h>
#include <plat/registry.h>
#include <vx/oemdev.h>

namespace vx::dproc {

#pragma pack(push, 1)
// The answers of a middle-server form, the OEMDEV's bytes 6,020-10,471.
struct MiddleServerValues {
  LONG dwStamp;
  CHAR szFormKey[32];
  SHORT nCount;
  MiddleServerValueRec Values[OEMDEV_MAX_MIDDLE_SERVER_VALUES];
  BYTE FormTag[32];
  BYTE reserved[2];
};

// One field of the cache (5,464 bytes); the type area's layout is in
// control_info_fields.cpp.
struct ControlInfoField {
  BYTE byField0;
  CHAR Label[81];
  SHORT nLabelLen;
  CHAR Text[273];
  BYTE reserved357;
  SHORT nTextLen;
  CHAR Key[49];
  BYTE reserved409;
  SHORT nKeyLen;
  BYTE byDisplay;
  BYTE reserved413;
  CHAR Text355[17];
  BYTE reserved431;
  SHORT nText355Len;
  BYTE byInput;
  BYTE byType;
  BYTE TypeArea[5028];
};

inline constexpr int kControlInfoFields = 10;
inline constexpr char kControlInfoMagic[4] = {'Z', 'Q', 'C', 'I'};
inline constexpr double kControlInfoVersion = 31.09;

// The cache record, REG_BINARY "ControlInfo" (54,752 bytes).
struct MiddleServerControlInfo {
  CHAR Magic[4];
  BYTE reserved4[4];
  double dVersion;
  DWORD dwStamp;
  CHAR szFormKey[32];
  WORD wCount;               // as the device gave it
  BYTE reserved54[2];
  ControlInfoField Fields[kControlInfoFields];
  CHAR FormTag[49];
  BYTE reserved54745;
  SHORT nFormTagLen;
  BYTE reserved54748[4];
};
#pragma pack(pop)

static_assert(sizeof(MiddleServerValues) == 4452);
static_assert(offsetof(MiddleServerValues, nCount) == 36 && offsetof(MiddleServerValues, Values) == 38);
static_assert(offsetof(MiddleServerValues, FormTag) == 4418);
static_assert(offsetof(OEMDEV, MiddleServerFormStamp) - offsetof(OEMDEV, dwMiddleServerStamp) ==
              offsetof(MiddleServerValues, FormTag));
static_assert(offsetof(ControlInfoField, nLabelLen) == 82 && offsetof(ControlInfoField, Text) == 84);
static_assert(offsetof(ControlInfoField, nTextLen) == 358 && offsetof(ControlInfoField, Key) == 360);
static_assert(offsetof(ControlInfoField, nKeyLen) == 410 && offsetof(ControlInfoField, byDisplay) == 412);
static_assert(offsetof(ControlInfoField, Text355) == 414 && offsetof(ControlInfoField, nText355Len) == 432);
static_assert(offsetof(ControlInfoField, byInput) == 434 && offsetof(ControlInfoField, TypeArea) == 436);
static_assert(sizeof(ControlInfoField) == 5464);
static_assert(offsetof(MiddleServerControlInfo, dVersion) == 8 && offsetof(MiddleServerControlInfo, dwStamp) == 16);
static_assert(offsetof(MiddleServerControlInfo, szFormKey) == 20 && offsetof(MiddleServerControlInfo, wCount) == 52);
static_assert(offsetof(MiddleServerControlInfo, Fields) == 56 && offsetof(MiddleServerControlInfo, FormTag) == 54696);
static_assert(offsetof(MiddleServerControlInfo, nFormTagLen) == 54746);
static_assert(sizeof(MiddleServerControlInfo) == 54752);

// The answers record inside an OEMDEV.
inline MiddleServerValues* MiddleServerValuesOf(OEMDEV* oemdev) {
  return reinterpret_cast<MiddleServerValues*>(&oemdev->dwMiddleServerStamp);
}
inline const MiddleServerValues* MiddleServerValuesOf(const OEMDEV* oemdev) {
  return reinterpret_cast<const MiddleServerValues*>(&oemdev->dwMiddleServerStamp);
}

// The printer's per-user key "...\Middle Server Setting", opened or created.
BOOL OpenMiddleServerKey(HANDLE printer, HKEY* key);
// Writes "ControlInfo" from a fetched form; the registry status.
LONG SaveMiddleServerControlInfo(HANDLE printer, DWORD stamp, const MiddleServerForm* form);
// TRUE when "ControlInfo" holds exactly a record with the magic and the
// version; fills what is asked for (the form zeroed first).
BOOL LoadMiddleServerControlInfo(HANDLE printer, DWORD* stamp, MiddleServerForm* form);
void DeleteMiddleServerControlInfo(HANDLE printer);
// Writes "ResetFlag" anew; the registry status.
LONG SetMiddleServerResetFlag(HANDLE printer, DWORD value);

// A deciphered text of an answer: `capacity` bytes at `offset` of the
// record, its stored length at `length_offset`; empty when it cannot be.
std::string DecipherAnswerText(HANDLE printer, const MiddleServerValueRec* record, int offset, int capacity,
                               int length_offset);

// The two directions of one field.
void ConvertMiddleServerField(HANDLE printer, const MiddleServerField* field, ControlInfoField* record);
void ConvertControlInfoField(HANDLE printer, const ControlInfoField* record, MiddleServerField* field);

}  // namespace vx::dproc
