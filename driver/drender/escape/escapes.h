// DrvEscape: the renderer's side of ExtEscape on a printer device context.
// The printer interface hands over what only the printing user's context
// knows (job id, date, credentials, authenticated settings and device
// options, the overlay form file, a cancelled job) and brackets its
// watermark; applications place state changes and page flags into the job;
// a settings tool runs VORMEX_U's settings transfer. Codes in
// vx/private_escapes.h. A foreign PDEV gets ERROR_INVALID_PARAMETER and 0; a
// code with missing or short input or output answers 0 and changes nothing;
// an unknown code answers 0.
#pragma once

#include <plat/winddi.h>
#include <vx/pdev.h>

ULONG DrvEscape(SURFOBJ* surface, ULONG escape, ULONG in_size, PVOID in, ULONG out_size, PVOID out);

// The input and output of one escape call.
struct EscapeCall {
  PDEV* pdev;
  ULONG code;
  ULONG in_size;
  const BYTE* in;
  ULONG out_size;
  BYTE* out;

  // The input holds at least `n` bytes.
  bool In(ULONG n) const { return in != nullptr && in_size >= n; }
  bool Out(ULONG n) const { return out != nullptr && out_size >= n; }
};

// The groups of codes; each answers the escape's result, or -1 when the
// code is not one of its own.
LONG PdevStateEscape(const EscapeCall& call);
LONG PrinterInterfaceEscape(const EscapeCall& call);
LONG SettingsTransferEscape(const EscapeCall& call);

// QUERYESCSUPPORT: 1 when VORMEX_U beside the renderer exports the
// settings transfer of `code` (10000 to 10004); the module is loaded for the
// question and freed.
bool SettingsTransferSupported(ULONG code);

// The job record of ESC_SETJOBRECORD: a copy the PDEV owns. Replacing or
// freeing it also clears the current per-page list when that points at it.
BOOL SetJobRecord(PDEV* pdev, const BYTE* record, ULONG size);
void FreeJobRecord(PDEV* pdev);
