// DevOption: the printer-wide block of device settings (968 bytes): the paper
// loaded in each tray, the device's encryption pass phrase, the utility,
// acquisition and address settings, the chosen value of each installed device
// option and the switches of the printer's Settings page. It lies inside the
// printer settings area (vx/devdmode.h), is stored as printer data and in the
// full settings text, and goes to the renderer as a block, so its bytes are a
// format: packed, little-endian.
#pragma once

#include <cstddef>

#include <plat/types.h>

#pragma pack(push, 1)

// The paper loaded in one input tray (48 bytes). Member names are the keys
// of the settings text without their tray number.
struct TrayMediaEntry {
  CHAR szTrayKey[32];    // keyword of the tray in the model's tray list
  LONG nTrayValue;       // the tray's value in that list
  SHORT PaperSize;
  SHORT PaperDir;
  SHORT PaperType;
  SHORT PaperWeight;
  SHORT PaperColor;
  BYTE PaperPrePunched;
  BYTE reserved;
};

struct DevOption {
  TrayMediaEntry TrayMedia[10];  // model's tray list without the automatic tray
  SHORT nEncryptionKey;          // 1: jobs use the device's user-defined key
  BYTE EncryptionPass[74];       // enciphered pass phrase, at most 73 bytes used
  SHORT nEncryptionPassLen;
  BYTE Orvanta;                  // device-management utility choice
  BYTE reserved559;
  SHORT AutoAcquisition;         // acquire installed options automatically
  BYTE CustomAcquisition;        // 0 through the printer port, 2 the address below
  BYTE reserved563;
  WCHAR IPAddress[63];           // host name or address typed by the user
  BYTE reserved690[2];
  LONG OptionCount;              // device options of the model; read it through DevOptionCount
  DWORD Option[64];              // chosen value index per device option
  SHORT EMFSpool;
  SHORT DisplayConstMsg;
  SHORT UseServerForm;
  SHORT FirstSheetAll;
  SHORT HardSecurityMode;
  SHORT nVerifyAuthBeforePrint;  // verify credentials with the device before printing
  SHORT nAuthDialogOnPrint;      // show the authentication dialog when printing
  BYTE reserved966[2];
};

#pragma pack(pop)

inline constexpr DWORD DEVOPTION_SIZE = 968;
inline constexpr int DEVOPTION_TRAYS = 10;
inline constexpr int DEVOPTION_MAX_OPTIONS = 64;
// Bytes of EncryptionPass that may hold the pass phrase.
inline constexpr int DEVOPTION_ENCRYPTION_PASS_MAX = 73;

static_assert(sizeof(TrayMediaEntry) == 48);
static_assert(offsetof(TrayMediaEntry, nTrayValue) == 32);
static_assert(offsetof(TrayMediaEntry, PaperSize) == 36);
static_assert(offsetof(TrayMediaEntry, PaperPrePunched) == 46);
static_assert(sizeof(DevOption) == DEVOPTION_SIZE);
static_assert(offsetof(DevOption, nEncryptionKey) == 480);
static_assert(offsetof(DevOption, EncryptionPass) == 482);
static_assert(offsetof(DevOption, nEncryptionPassLen) == 556);
static_assert(offsetof(DevOption, Orvanta) == 558);
static_assert(offsetof(DevOption, AutoAcquisition) == 560);
static_assert(offsetof(DevOption, CustomAcquisition) == 562);
static_assert(offsetof(DevOption, IPAddress) == 564);
static_assert(offsetof(DevOption, OptionCount) == 692);
static_assert(offsetof(DevOption, Option) == 696);
static_assert(offsetof(DevOption, EMFSpool) == 952);
static_assert(offsetof(DevOption, UseServerForm) == 956);
static_assert(offsetof(DevOption, HardSecurityMode) == 960);
static_assert(offsetof(DevOption, nVerifyAuthBeforePrint) == 962);
static_assert(offsetof(DevOption, nAuthDialogOnPrint) == 964);
