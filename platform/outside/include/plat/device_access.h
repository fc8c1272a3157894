// The device-access library VORMEX_O.DLL: the outside library through which
// the settings module reaches a device's authentication and settings
// services. It lies in the driver directory beside VORMEX_U, which loads it
// for one session and binds its 13 exports by name. This header holds its
// records (packed, little-endian, 8-byte pointers), the types of its exports
// and the wire between the library and the device.
//
// Every call returns an int: 0 success, 4 the error detail of the call is
// available through DLAPIGetErrorDetail (of the access handle, or of NULL for
// a call made without one), any other value a failure.
//
// The wire. One HTTP/1.1 request per library call over TLS 1.2 or later, one
// connection per request. The device is reached at the host address given,
// port 443; the root setting "DeviceAccessPort" sends a loopback address's
// port 443 to another port (a test's service), and "DeviceAccessTrust" names
// a PEM file of trusted CA certificates (else the system's default store).
// The device's certificate chain and its host name or IP address are
// verified; a failed handshake is a failure of the call. The host text is
// outside input: only host-name and IP-literal characters are taken, so it
// never reaches the request line or the Host header otherwise.
//
//   GET  /dlapi/configuration   X-Dlapi-Version: 3.1/31.09
//        -> DLAPIConfiguration, 4 raw bytes
//   GET  /dlapi/access          X-Dlapi-Code: <16-bit value>, X-Dlapi-Flag: <byte>
//        -> "token=<32 hex digits>"
//   GET  /dlapi/capability      -> DLAPIAuthCapability, 768 raw bytes
//   GET  /dlapi/encryption      -> DLAPIEncryptionSetting, 64 raw bytes
//   GET  /dlapi/permanent/<kind>          -> the kind's block (4: 2,828, 5: 20,004)
//   GET  /dlapi/fileinfo/<kind>           X-Dlapi-Request: <four numbers, ",">
//        -> the kind's block (8: 5,364, 6: 388)
//   GET  /dlapi/middleserver    X-Dlapi-Language: <code> -> MiddleServerForm
//   POST /dlapi/login           body: "key=value" lines (below) -> empty
//   POST /dlapi/logout, POST /dlapi/end                     -> empty
//
// Every request but the first two carries "X-Dlapi-Token: <token>" from
// DLAPIAccessInit. A reply with status 200 is the call's success and its
// body the answer; a block's body must be exactly the block's size. Any
// other status is a failure whose body holds "result=<n>" and "detail=<key>"
// lines: result 4 with its detail key ("AuthIllegalPassword", ...), or
// another result. Small answers are "key=value" lines ending in LF; values
// are percent-encoded (every byte outside letters, digits, '-', '.' and '_').
//
// The login body: "kind=<0|2>", "user=", "password=", "department=",
// "departmentpassword=", "server=<number>" for a login record; "form=<key>",
// "tag=<form tag>" and one "value.<field key>=<value>" per answered field for
// a middle-server login; an empty body for a public login without a record.
// Credentials and answers travel only in POST bodies.
//
// Replies are outside input: at most kDlapiMaxReplyBytes are read, every
// text is copied within its field and terminated, the server count is
// clamped to 20, a block whose size is not the call's is a failure that
// leaves the caller's block zeroed, and an error detail is kept to at most
// 259 bytes.
#pragma once

#include <cstddef>

#include <plat/base.h>

#pragma pack(push, 1)

// The configuration check's answer (4 bytes).
struct DLAPIConfiguration {
  WORD wValue;
  BYTE byFlag;
  BYTE byStop;  // non-zero: the device takes no session now
};

// One authentication server (34 bytes): number and UTF-8 name.
struct DLAPIAuthServer {
  WORD wNumber;
  CHAR szName[32];
};

inline constexpr int kDlapiMaxServers = 20;

// The authentication capability (768 bytes).
struct DLAPIAuthCapability {
  BYTE reserved0[16];
  CHAR szAuthType[32];       // "None", "Server", "Device", "MiddleServer"
  WORD wServerCount;         // at most 20
  DLAPIAuthServer Servers[kDlapiMaxServers];
  CHAR szAccountTrack[32];   // "None", "AccountPassword", "Password", "OnWithUserAuthentication"
  BYTE byPublicLogin;        // the device takes a public login without a login record
  BYTE reserved763;
  DWORD dwFormStamp;         // stamp of the device's middle-server form
};

// The login record (56 bytes): four NUL-terminated UTF-8 texts, the server
// number and an empty text.
struct DLAPILoginData {
  LONG lKind;                // 0 named user, 2 public user
  BYTE reserved4[4];
  LPCSTR pszUser;
  LPCSTR pszPassword;
  LPCSTR pszDepartment;
  LPCSTR pszDepartmentPassword;
  WORD wServer;
  BYTE reserved42[6];
  LPCSTR pszReserved;        // an empty text
};

inline constexpr int kMiddleServerListEntries = 10;
inline constexpr int kMiddleServerEntryValues = 20;

// One answer of a middle-server login (176 bytes).
struct MiddleServerValueEntry {
  LPSTR pszKey;              // the field's key
  WORD wValueCount;          // 0 or 1
  BYTE reserved10[6];
  LPSTR pszValues[kMiddleServerEntryValues];  // the first is used
};

// The answers of a middle-server login.
struct MiddleServerValueList {
  LPSTR pszFormTag;
  WORD wCount;               // at most 10
  BYTE reserved10[6];
  MiddleServerValueEntry Entries[kMiddleServerListEntries];
};

// The printer's encryption setting (64 bytes).
struct DLAPIEncryptionSetting {
  CHAR szKind[32];           // "FactoryDefault", "UserDefined", "Unidentified"
  CHAR szPassphrase[32];
};

// Permanent setting of kind 4 (2,828 bytes): two flags and two state texts
// ("On" = set).
inline constexpr LONG kDlapiPermanentFlags = 4;
struct DLAPIPermanentFlags {
  BYTE reserved0[348];
  BYTE byFlag348;            // 1 = set
  BYTE reserved349[275];
  BYTE byFlag624;            // 1 = set
  BYTE reserved625[463];
  CHAR szState1088[32];
  BYTE reserved1120[532];
  CHAR szState1652[32];
  BYTE reserved1684[1144];
};

// Permanent setting of kind 5 (20,004 bytes): at most 20 entries, each
// opening with its state text ("On" = in use).
inline constexpr LONG kDlapiPermanentEntries = 5;
struct DLAPIPermanentEntry {
  CHAR szState[32];
  BYTE data[968];
};
struct DLAPIPermanentEntryList {
  WORD wCount;
  BYTE reserved2[2];
  DLAPIPermanentEntry Entries[20];
};

// The request of DLAPIGetFileInfo: {0, 1, most entries, 0}.
struct DLAPIFileInfoRequest {
  DWORD dwReserved0;
  DWORD dwFirst;
  DWORD dwMost;
  DWORD dwReserved3;
};

// File info of kind 8 (5,364 bytes): at most 20 colour profiles the device
// stores, each an entry of 268 bytes with 8-bit texts that end at a NUL or
// fill their field.
inline constexpr LONG kDlapiFileInfoProfiles = 8;
inline constexpr WORD kDeviceProfileFileEntries = 20;
struct DeviceProfileFileEntry {
  BYTE reserved0[4];
  CHAR szEnable[32];       // "On": the entry counts
  CHAR szProfileName[64];
  CHAR szFileName[64];     // the profile's file on the device
  CHAR szStorage[32];      // "DownloadHdd", "DownloadFlashRom", "DownloadRam"
  CHAR szClass[32];        // "Scnr", "Mntr", "Prtr"
  CHAR szColorSpace[40];   // "RGB", "CMYK"
};
struct DeviceProfileFileBlock {
  WORD wCount;             // only the first 20 entries are read
  BYTE reserved2[2];
  DeviceProfileFileEntry Entries[kDeviceProfileFileEntries];
};

// File info of kind 6 (388 bytes): at most 8 copy-protect texts.
inline constexpr LONG kDlapiFileInfoCopyProtect = 6;
struct DLAPICopyProtectInfo {
  DWORD dwCount;
  CHAR szTexts[8][48];
};

// One item of a list field (168 bytes).
struct MiddleServerItem {
  CHAR szKey[32];
  CHAR szLabel[136];
};
struct MiddleServerItemList {
  BYTE byCount;              // at most 20
  MiddleServerItem Items[20];
};

// The text record of field types 9 and 10 (308 bytes).
struct MiddleServerTextRecord {
  CHAR szDefault[256];
  BYTE byText256;
  CHAR szText257[32];
  CHAR szText289[16];
  BYTE byCharClass;
  BYTE byMinLength;
  BYTE byText307;
};

// One field of the device's middle-server form (9,028 bytes); the type area
// that the field type names is used.
struct MiddleServerField {
  BYTE byField0;
  CHAR szLabel[64];
  CHAR szText65[256];
  CHAR szKey[32];
  BYTE byDisplay;            // 2 hidden
  BYTE byInput;              // 1 required, 2 hidden, 3 mandatory, 4 read-only
  CHAR szText355[8];
  BYTE byType;               // 1 text, 2 number, 3 yes/no, 4 date, 5 fixed text, 6 list, 7 multiple, 9, 10
  // type 1
  CHAR szDefaultText[256];
  BYTE byTextInputMode;
  BYTE byTextCharClass;
  BYTE byTextMinLength;
  BYTE byText623;
  // type 2
  LONG lDefaultNumber;
  BYTE byNumberInputMode;
  BYTE byNumber629;
  BYTE reserved630[2];
  LONG lMinimum;
  LONG lMaximum;
  // type 3
  BYTE byDefaultYes;
  CHAR szYesLabel[32];
  CHAR szNoLabel[32];
  BYTE reserved705;
  // type 4
  WORD wYear;
  CHAR szMonth[8];
  CHAR szDay[8];
  CHAR szHour[8];
  CHAR szMinute[8];
  CHAR szZoneHours[8];
  CHAR szZoneMinutes[8];
  BYTE byDateKind;           // 1 date and time, 2 date, 3 time, 4 with the zone offset
  BYTE byFromAnswer;
  // type 5
  CHAR szFixedText[256];
  // type 6
  CHAR szDefaultItem[32];
  BYTE byList1046;
  MiddleServerItemList List;
  // type 7
  BYTE byChosenCount;
  CHAR szChosen[20][32];
  BYTE byMulti5049;
  MiddleServerItemList MultiList;
  // types 9 and 10
  MiddleServerTextRecord Text9;
  MiddleServerTextRecord Text10;
  BYTE reserved9027;
};

inline constexpr int kMiddleServerFormFields = 100;

// The device's middle-server form (903,772 bytes).
struct MiddleServerForm {
  CHAR szKey[32];
  WORD wCount;
  BYTE reserved34[2];
  MiddleServerField Fields[kMiddleServerFormFields];
  CHAR szTag[32];
  BYTE reserved902868[904];
};

#pragma pack(pop)

static_assert(sizeof(DLAPIConfiguration) == 4 && offsetof(DLAPIConfiguration, byStop) == 3);
static_assert(sizeof(DLAPIAuthServer) == 34);
static_assert(offsetof(DLAPIAuthCapability, szAuthType) == 16 && offsetof(DLAPIAuthCapability, wServerCount) == 48);
static_assert(offsetof(DLAPIAuthCapability, Servers) == 50 && offsetof(DLAPIAuthCapability, szAccountTrack) == 730);
static_assert(offsetof(DLAPIAuthCapability, byPublicLogin) == 762 && offsetof(DLAPIAuthCapability, dwFormStamp) == 764);
static_assert(sizeof(DLAPIAuthCapability) == 768);
static_assert(offsetof(DLAPILoginData, pszUser) == 8 && offsetof(DLAPILoginData, pszPassword) == 16);
static_assert(offsetof(DLAPILoginData, pszDepartment) == 24 && offsetof(DLAPILoginData, pszDepartmentPassword) == 32);
static_assert(offsetof(DLAPILoginData, wServer) == 40 && offsetof(DLAPILoginData, pszReserved) == 48);
static_assert(sizeof(DLAPILoginData) == 56);
static_assert(offsetof(MiddleServerValueEntry, wValueCount) == 8 && offsetof(MiddleServerValueEntry, pszValues) == 16);
static_assert(sizeof(MiddleServerValueEntry) == 176);
static_assert(offsetof(MiddleServerValueList, wCount) == 8 && offsetof(MiddleServerValueList, Entries) == 16);
static_assert(sizeof(MiddleServerValueList) == 16 + 10 * 176);
static_assert(sizeof(DLAPIEncryptionSetting) == 64 && offsetof(DLAPIEncryptionSetting, szPassphrase) == 32);
static_assert(offsetof(DLAPIPermanentFlags, byFlag348) == 348 && offsetof(DLAPIPermanentFlags, byFlag624) == 624);
static_assert(offsetof(DLAPIPermanentFlags, szState1088) == 1088 && offsetof(DLAPIPermanentFlags, szState1652) == 1652);
static_assert(sizeof(DLAPIPermanentFlags) == 2828);
static_assert(sizeof(DLAPIPermanentEntry) == 1000 && offsetof(DLAPIPermanentEntryList, Entries) == 4);
static_assert(sizeof(DLAPIPermanentEntryList) == 20004);
static_assert(sizeof(DLAPIFileInfoRequest) == 16);
static_assert(sizeof(DeviceProfileFileBlock) == 5364 && sizeof(DLAPICopyProtectInfo) == 388);
static_assert(sizeof(DeviceProfileFileEntry) == 268 && offsetof(DeviceProfileFileBlock, Entries) == 4);
static_assert(offsetof(DeviceProfileFileEntry, szEnable) == 4 &&
              offsetof(DeviceProfileFileEntry, szProfileName) == 36 &&
              offsetof(DeviceProfileFileEntry, szFileName) == 100 &&
              offsetof(DeviceProfileFileEntry, szStorage) == 164 && offsetof(DeviceProfileFileEntry, szClass) == 196 &&
              offsetof(DeviceProfileFileEntry, szColorSpace) == 228);
static_assert(sizeof(MiddleServerItem) == 168 && sizeof(MiddleServerItemList) == 3361);
static_assert(sizeof(MiddleServerTextRecord) == 308 && offsetof(MiddleServerTextRecord, byCharClass) == 305);
static_assert(offsetof(MiddleServerField, szLabel) == 1 && offsetof(MiddleServerField, szText65) == 65);
static_assert(offsetof(MiddleServerField, szKey) == 321 && offsetof(MiddleServerField, byDisplay) == 353);
static_assert(offsetof(MiddleServerField, szText355) == 355 && offsetof(MiddleServerField, byType) == 363);
static_assert(offsetof(MiddleServerField, szDefaultText) == 364 && offsetof(MiddleServerField, byTextInputMode) == 620);
static_assert(offsetof(MiddleServerField, lDefaultNumber) == 624 && offsetof(MiddleServerField, byNumberInputMode) == 628);
static_assert(offsetof(MiddleServerField, lMinimum) == 632 && offsetof(MiddleServerField, lMaximum) == 636);
static_assert(offsetof(MiddleServerField, byDefaultYes) == 640 && offsetof(MiddleServerField, szNoLabel) == 673);
static_assert(offsetof(MiddleServerField, wYear) == 706 && offsetof(MiddleServerField, szMonth) == 708);
static_assert(offsetof(MiddleServerField, szZoneMinutes) == 748 && offsetof(MiddleServerField, byDateKind) == 756);
static_assert(offsetof(MiddleServerField, byFromAnswer) == 757 && offsetof(MiddleServerField, szFixedText) == 758);
static_assert(offsetof(MiddleServerField, szDefaultItem) == 1014 && offsetof(MiddleServerField, byList1046) == 1046);
static_assert(offsetof(MiddleServerField, List) == 1047 && offsetof(MiddleServerField, byChosenCount) == 4408);
static_assert(offsetof(MiddleServerField, byMulti5049) == 5049 && offsetof(MiddleServerField, MultiList) == 5050);
static_assert(offsetof(MiddleServerField, Text9) == 8411 && offsetof(MiddleServerField, Text10) == 8719);
static_assert(sizeof(MiddleServerField) == 9028);
static_assert(offsetof(MiddleServerForm, wCount) == 32 && offsetof(MiddleServerForm, Fields) == 36);
static_assert(offsetof(MiddleServerForm, szTag) == 902836 && sizeof(MiddleServerForm) == 903772);

// Results of the calls.
inline constexpr int kDlapiSuccess = 0;
inline constexpr int kDlapiFailure = 1;
inline constexpr int kDlapiErrorDetail = 4;

// The error detail is kept to this many bytes, NUL included.
inline constexpr size_t kDlapiErrorDetailBytes = 260;
// The most bytes of a reply that are read: the largest block and its headers.
inline constexpr size_t kDlapiMaxReplyBytes = sizeof(MiddleServerForm) + 16 * 1024;
// The device's port, and the root settings of tests.
inline constexpr int kDlapiDevicePort = 443;
inline constexpr const char* kDeviceAccessPortSetting = "DeviceAccessPort";
inline constexpr const char* kDeviceAccessTrustSetting = "DeviceAccessTrust";

// The exports, in the order a session binds them.
using DLAPIConfigurationCheckFn = int (*)(double version, double revision, LPCSTR host, DLAPIConfiguration* out);
using DLAPIAccessInitFn = void* (*)(double version, int reserved1, int reserved2, LPCSTR host, WORD code, BYTE flag);
using DLAPIAccessEndFn = int (*)(void* access);
using DLAPIGetErrorDetailFn = LPCSTR (*)(void* access);
using DLAPIGetAuthCapabilityFn = int (*)(void* access, DLAPIAuthCapability* out);
using DLAPILoginFn = int (*)(void* access, const DLAPILoginData* login, LPCSTR form_key,
                             const MiddleServerValueList* values);
using DLAPILogoutFn = int (*)(void* access);
using DLAPIGetDeviceInfoFn = int (*)(void* access, void* out);
using DLAPIGetDeviceInfoDetailFn = int (*)(void* access, void* out);
using DLAPIGetPrinterEncryptionSettingFn = int (*)(void* access, DLAPIEncryptionSetting* out);
using DLAPIGetDevicePermanentSettingFn = int (*)(void* access, LONG kind, void* out);
using DLAPIGetFileInfoFn = int (*)(void* access, LONG kind, const DLAPIFileInfoRequest* request, void* out);
using DLAPIGetMiddleServerSettingFn = int (*)(void* access, const CHAR* language, MiddleServerForm* out);

inline constexpr int kDlapiExportCount = 13;
inline constexpr const char* kDlapiExportNames[kDlapiExportCount] = {
    "DLAPIConfigurationCheck",       "DLAPIAccessInit",          "DLAPIAccessEnd",
    "DLAPIGetErrorDetail",           "DLAPIGetAuthCapability",   "DLAPILogin",
    "DLAPILogout",                   "DLAPIGetDeviceInfo",       "DLAPIGetDeviceInfoDetail",
    "DLAPIGetPrinterEncryptionSetting", "DLAPIGetDevicePermanentSetting", "DLAPIGetFileInfo",
    "DLAPIGetMiddleServerSetting"};

// Size of the block a permanent-setting or file-info kind answers; 0 for
// another kind.
inline constexpr size_t DlapiPermanentBlockSize(LONG kind) {
  return kind == kDlapiPermanentFlags ? sizeof(DLAPIPermanentFlags)
         : kind == kDlapiPermanentEntries ? sizeof(DLAPIPermanentEntryList)
                                          : 0;
}
inline constexpr size_t DlapiFileInfoBlockSize(LONG kind) {
  return kind == kDlapiFileInfoProfiles ? sizeof(DeviceProfileFileBlock)
         : kind == kDlapiFileInfoCopyProtect ? sizeof(DLAPICopyProtectInfo)
                                             : 0;
}
