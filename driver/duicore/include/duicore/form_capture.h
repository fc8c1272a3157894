// Overlay form capture: a job whose settings ask for a new form is captured
// by the renderer into a form file. After the start of the document the user
// chooses the file through VORMEX_U's GetFormFileName; the file is created,
// listed in the per-user form list ("FormCount", "Form%d" under
// "Software\<vendor>\<driver>\<printer>") and given its 224-byte header. The
// chosen path is kept for that device context until its document ends or it
// is deleted, and at the start of a page the file is opened and handed to the
// renderer, positioned after the header.
#pragma once

#include <plat/win.h>
#include <vx/form_file.h>
#include <vx/oemdev.h>

namespace vx::duicore {

// After start of document: asks for, creates, lists and heads the form file.
void CreateFormFile(HANDLE printer, HDC dc);
// Start of page: hands the kept form file to the renderer.
void HandOverFormFile(HANDLE printer, HDC dc);
// End of document, abort or deletion of the DC: the kept path is dropped.
void ForgetFormFile(HDC dc);

// Adds `path` to the form list of the per-user key `key_path` unless it is
// listed already (case ignored). FALSE when the list cannot be read or a
// write fails.
BOOL RegisterFormFile(LPCWSTR key_path, LPCWSTR path);
// The version-2 header for the job's settings and the typed form name.
FormFileHeader BuildFormFileHeader(const OEMDEV& oem, LPCWSTR form_name);

}  // namespace vx::duicore
