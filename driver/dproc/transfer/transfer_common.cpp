// The pieces every settings transfer uses.
#include "transfer_common.h"

#include <cstring>
#include <vector>

#include <plat/codepage.h>
#include <plat/memory.h>
#include <plat/winspool.h>
#include <plat/winuser.h>
#include <vx/devmode_check.h>

#include <dproc/devmode_procedures.h>
#include <dproc/settings_transfer.h>

namespace vx::dproc::transfer {
namespace {

// An ANSI name as wide text, cut at 259 characters.
void ToWide(LPCSTR text, LPWSTR out) {
  // Terminated before anything can fail, so a null or unconvertible name comes out as an empty
  // string.
  out[0] = 0;
  if (text == nullptr) return;
  // The -1 makes the length include the terminator. The text is converted whole and then cut,
  // because MultiByteToWideChar fails on a buffer that is too small instead of shortening. A name
  // of 300 characters gives length 301, and 259 of them are copied.
  const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (length <= 0) return;
  std::vector<WCHAR> wide(size_t(length), 0);
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
  const size_t count = std::min<size_t>(size_t(length) - 1, kPrinterNameUnits - 1);
  std::memcpy(out, wide.data(), count * sizeof(WCHAR));
  out[count] = 0;
}

}  // namespace

TransferNames::TransferNames(LPCSTR printer_name, LPCSTR file_name) {
  ToWide(printer_name, printer);
  ToWide(file_name, file);
}

OpenPrinter::OpenPrinter(LPCWSTR name, DWORD access) {
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, access};
  // A failed open leaves null, which both ok() and the destructor test.
  if (!OpenPrinterW(name, &handle_, access != 0 ? &defaults : nullptr)) handle_ = nullptr;
}

OpenPrinter::~OpenPrinter() {
  if (handle_ != nullptr) ClosePrinter(handle_);
}

DefaultDevMode::~DefaultDevMode() {
  if (devmode_ != nullptr) GlobalFree(devmode_);
}

DWORD DefaultDevMode::Load(HANDLE printer, LPWSTR printer_name) {
  // Mode 0 only asks for the size, which covers the driver's extra bytes too. The buffer is kept
  // on a later failure and freed by the destructor.
  const LONG size = DocumentPropertiesW(nullptr, printer, printer_name, nullptr, nullptr, 0);
  if (size <= 0) return kSprinstNoSettings;
  devmode_ = static_cast<DEVMODEW*>(GlobalAlloc(GPTR, SIZE_T(size)));
  if (devmode_ == nullptr) return kSprinstNoMemory;
  size_ = SIZE_T(size);
  if (DocumentPropertiesW(nullptr, printer, printer_name, devmode_, nullptr, DM_OUT_BUFFER) != IDOK)
    return kSprinstNoSettings;
  settings_ = FindOEMDevPtr(devmode_, size_);
  return settings_ != nullptr ? kSprinstOk : kSprinstNoSettings;
}

void DefaultDevMode::StoreChecksum() {
  if (OEMDEV* record = FindOEMDevPtr(devmode_, size_)) OemDev_StoreChecksum(record);
}

// GPTR zeroes the bundle, so it starts with null lists and zero counts. A failed allocation shows
// as a null get().
OwnedBundle::OwnedBundle() : bundle_(static_cast<SettingsBundle*>(GlobalAlloc(GPTR, sizeof(SettingsBundle)))) {}

OwnedBundle::~OwnedBundle() {
  if (bundle_ == nullptr) return;
  SettingsBundle_FreeLists(bundle_);
  GlobalFree(bundle_);
}

// TRUE when `document` holds every key the full form of `bundle` writes.
bool HoldsFullForm(SettingFile* document, SettingsBundle* bundle) {
  // The reference is written from the bundle after the file was read into it, so the keys asked
  // for follow from what the file itself gave.
  OwnedDocument reference(SettingFile_Create());
  return reference.get() != nullptr && SettingFile_XferAll(TRUE, reference.get(), bundle) &&
         SettingFile_HoldsKeysOf(document, reference.get(), nullptr);
}

DWORD ReadSettingsFile(HANDLE printer, LPCWSTR path, SettingsBundle* bundle, SettingFile** kept) {
  OwnedDocument document(SettingFile_Load(path));
  if (document.get() == nullptr || !SettingFile_XferAll(FALSE, document.get(), bundle) ||
      !HoldsFullForm(document.get(), bundle))
    return kSprinstFileRead;
  // The header before the values: a file of another model, language or
  // format answers so, whatever values it holds.
  if (const DWORD result = SprinstCheckHeader(printer, bundle->Header); result != kSprinstOk) return result;
  if (FindSettingOutsideModel(bundle->pOemDev, printer, &bundle->DevOption) != nullptr) return kSprinstFileRead;
  // release() keeps the holder from freeing a document that now belongs to the caller. On a
  // refusal `kept` is not touched.
  if (kept != nullptr) *kept = document.release();
  return kSprinstOk;
}

}  // namespace vx::dproc::transfer
