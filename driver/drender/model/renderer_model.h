// The renderer's device model: one DeviceModel per process, built from
// VORMEX_D.VPD beside the renderer module and held by a reference count (one
// for the loaded module, one per PDEV), with the device option list read
// with it. Beside them the process-wide facts read with the model: the
// default input paper and the vendor word of the per-user registry paths.
#pragma once

#include <vx/device_model.h>
#include <vx/devoption.h>

#include <vx/device_lists.h>

inline constexpr DWORD kVendorWordChars = 256;
inline constexpr WCHAR kDefaultVendorWord[] = u"TARVEL QUIMBRA";

struct RendererModelState {
  HMODULE hModule = nullptr;      // the renderer module: its folder holds the data files
  LONG nReferences = 0;           // holders of the model
  SHORT nDefaultInPaper = -1;     // paper id of the model's default input paper
  WCHAR szVendorWord[kVendorWordChars] = u"TARVEL QUIMBRA";
  vx::DeviceOptionRow* pDeviceOptions = nullptr;  // "DeviceOption" with the choices of each
};

// The process-wide state; the model record itself is ModuleDeviceModel().
RendererModelState& RendererModel();

// Stores the module handle at process attach (its folder is searched for the
// data file and VORMEX_U.DLL). Another handle than the one stored lets the
// kept VORMEX_U of the former folder go (model/settings_core_module.h).
void SetRendererModule(HMODULE module);

// Takes a reference on the model, loading it on first use. FALSE when the
// data file is missing or unreadable or the model cannot be built.
BOOL LoadModelDatabase();

// Gives back one reference; the last one frees the model and the device
// option list.
void ReleaseModelDatabase();

// Sets the vendor word from the "VendorName" records of "RegistryKeySetting"
// (the last one wins); without one the word stays as it is.
void ReadVendorName(VpdFile* file);

// The id of the "PaperSize" entry whose keyword equals `keyword` (case
// ignored), or of the section's default entry when no keyword is given or
// none matches. FALSE when the section is missing.
BOOL FindPaperSizeOption(VpdFile* file, const DeviceModel* model, LPCSTR keyword, SHORT* id);

// Whether the printer settings select, for the device option named `option`
// (case counts), the choice named `choice` (case counts). A stored choice
// beyond the option's choices selects nothing.
BOOL IsDeviceOptionSelected(const DevOption* options, LPCSTR option, LPCSTR choice);

// The keyword of the selected "OpMachine" choice (the option's name compared
// without case), or null without the option or a valid choice.
LPCSTR SelectedOpMachine(const DevOption* options);

// Sets the model's printable width from the first "MachineInfo" entry of the
// selected "OpMachine" engine that has a "PrintableWidth..." attribute;
// without the option or such an entry the width stays.
void ReadOpMachinePrintableWidth(const DevOption* options);
