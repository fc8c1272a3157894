// What the settings transfers share: the names converted from the ANSI code
// page, the printer opened for one transfer, its default DEVMODE and the
// record in it, and a bundle whose lists the transfer frees.
#pragma once

#include <plat/types.h>
#include <plat/wingdi.h>
#include <vx/oemdev.h>

#include <dproc/settings_sections.h>
#include <dproc/user_registry.h>

namespace vx::dproc::transfer {

// Both names, at most 259 characters each.
struct TransferNames {
  TransferNames(LPCSTR printer_name, LPCSTR file_name);
  WCHAR printer[kPrinterNameUnits] = {};
  WCHAR file[kPrinterNameUnits] = {};
};

// The printer, closed when this ends.
class OpenPrinter {
 public:
  // `access` 0 opens with default access.
  OpenPrinter(LPCWSTR name, DWORD access);
  ~OpenPrinter();
  OpenPrinter(const OpenPrinter&) = delete;
  OpenPrinter& operator=(const OpenPrinter&) = delete;
  HANDLE handle() const { return handle_; }
  bool ok() const { return handle_ != nullptr; }

 private:
  HANDLE handle_ = nullptr;
};

// The printer's default DEVMODE (DocumentPropertiesW) and its OEMDEV.
class DefaultDevMode {
 public:
  DefaultDevMode() = default;
  ~DefaultDevMode();
  DefaultDevMode(const DefaultDevMode&) = delete;
  DefaultDevMode& operator=(const DefaultDevMode&) = delete;
  // 0, 2 or 6.
  DWORD Load(HANDLE printer, LPWSTR printer_name);
  DEVMODEW* devmode() const { return devmode_; }
  OEMDEV* settings() const { return settings_; }
  // The record found again and its checksum stored.
  void StoreChecksum();

 private:
  DEVMODEW* devmode_ = nullptr;
  SIZE_T size_ = 0;
  OEMDEV* settings_ = nullptr;
};

// A zeroed bundle (GlobalAlloc) freed with the lists it owns when this ends.
class OwnedBundle {
 public:
  OwnedBundle();
  ~OwnedBundle();
  OwnedBundle(const OwnedBundle&) = delete;
  OwnedBundle& operator=(const OwnedBundle&) = delete;
  SettingsBundle* get() const { return bundle_; }
  SettingsBundle* operator->() const { return bundle_; }

 private:
  SettingsBundle* bundle_;
};

// A settings document freed when this ends.
class OwnedDocument {
 public:
  explicit OwnedDocument(SettingFile* document) : document_(document) {}
  ~OwnedDocument() { SettingFile_Free(document_); }
  OwnedDocument(const OwnedDocument&) = delete;
  OwnedDocument& operator=(const OwnedDocument&) = delete;
  SettingFile* get() const { return document_; }
  SettingFile* release() {
    SettingFile* document = document_;
    document_ = nullptr;
    return document;
  }

 private:
  SettingFile* document_;
};

// The settings file read into the bundle under every restore flag and
// checked, in this order: 7 when it cannot be read or lacks a section or key
// of the full form; the header check's 10, 11 or 13; 7 when it holds a
// number the model does not allow. On a refusal the record's fields hold
// what was read, and the caller stores nothing. 0 when it passes, with the
// document in `kept` when given (the caller frees it).
DWORD ReadSettingsFile(HANDLE printer, LPCWSTR path, SettingsBundle* bundle, SettingFile** kept = nullptr);

}  // namespace vx::dproc::transfer
