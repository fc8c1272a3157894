// The DEVMODE procedures: they keep the public fields of the driver's DEVMODE
// and the private record behind it consistent. A reset fills the record with
// the module defaults and derives the public fields, a merge takes the public
// fields an application changed into the record (checked against the model)
// and derives them again, an update only derives them. The printer interface
// binds them by name from VORMEX_U; they work on the caller's buffers.
#pragma once

#include <plat/types.h>
#include <vx/devdmode.h>
#include <vx/oemdev.h>

namespace vx::dproc {

inline constexpr WORD kDriverVersion = 0x0100;

// The halftone words and colour description a reset writes into DevDMode.
extern const DevColorInfo kResetColorInfo;

// The module defaults (with the locale's paper, grey printing for a "... Mono"
// driver, or the printer's "EasySetFirstOEMDev" when it is this module's)
// into `settings`; with both pointers, the public fields from them.
BOOL ResetDocDMode(DEVMODEW* devmode, OEMDEV* settings, ULONG_PTR reserved, LPCWSTR printer_name);
// Halftone words 2, 7, 0, the reset colour description, the default
// DevOption, zero behind it.
BOOL ResetDevDMode(DevDMode* area);
void ResetDevOption(DevOption* block);

// The public fields from the record; the result of the form-name lookup
// (FALSE and an empty name for a paper at no position).
BOOL UpdateCmnDModeArea(DEVMODEW* devmode, const OEMDEV* settings, const DevDMode* printer_settings,
                        ULONG_PTR reserved, LPCWSTR printer_name);
// dmDuplex from the record's duplex and binding (`excel_case`: from the
// module default record instead); TRUE when it changed.
BOOL UpdateDmDuplex(DEVMODEW* devmode, const OEMDEV* settings, BOOL excel_case);

// Gives each field of `settings` that FindSettingOutsideModel would refuse
// its default, field by field (a paper with its sizes, an output paper with
// its own): the module default, grey on a "... Mono" driver (the printer in
// the record's handle slot, whose stored device options say whether its
// spooler forms are papers). The printer interface runs it on every record
// that enters, before the merge; the renderer on the job's and on the record
// its private-record escape takes. The number of fields it reset.
LONG NormalizeDMode(DEVMODEW* devmode, OEMDEV* settings, ULONG_PTR reserved, LPCWSTR caller);

// Takes the fields `input` selects (and holds inside its dmSize) into
// `settings`, runs the merge's fix-ups and updates `devmode`. The paper is
// found among the paper positions (the model's papers, the printer's custom
// papers, the spooler forms when `devoption` says the printer uses them), or
// for code 0 is the model paper of the input's size within 0.3 mm, else the
// custom size of those dimensions, and takes every size the Basic page
// writes for it; an unknown code changes nothing. The printer interface and
// the renderer merge an application's DEVMODE by it.
BOOL MergeDMode(DEVMODEW* devmode, OEMDEV* settings, ULONG_PTR reserved, const DEVMODEW* input,
                LPCWSTR printer_name, const DevOption* devoption);
// The settings-text key of the first field of a record read from a settings
// file or preset that the model does not allow, checked as the merge checks
// an application's fields: the orientation, the paper (at a paper position,
// a positive size, a custom size within the model's user-paper ranges), the
// zoom, the copies and the tray (in the model's list when the model has
// one); then every choice field: its default, or a choice of its feature
// when the model has that feature. Null when every one passes. `printer` (may be
// null) gives the custom papers and, with the "UseServerForm" switch of
// `options` (may be null), the spooler forms.
LPCSTR FindSettingOutsideModel(const OEMDEV* settings, HANDLE printer, const DevOption* options);
// The normalisation's reset: each field FindSettingOutsideModel would name,
// checked as it checks, takes its value in `defaults`; the number of checks
// that failed.
int ResetSettingsOutsideModel(OEMDEV* settings, HANDLE printer, const DevOption* options, const OEMDEV& defaults);

// The binding edge fitted to a requested flip (2 long edge, 3 short edge) on
// a model with four binding edges; TRUE when it changed.
BOOL MergeDuplexBindingMfp(OEMDEV* settings, SHORT flip);
// Duplex on, and an automatic or left/top binding turned to the edge the
// flip and the input's orientation want, on a model without them.
BOOL MergeDuplexBinding(OEMDEV* settings, const DEVMODEW* input, SHORT flip);

}  // namespace vx::dproc
