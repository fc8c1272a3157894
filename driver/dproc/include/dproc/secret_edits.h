// Password edits of the user dialogs: a stored secret is deciphered only to
// be shown in its edit, and the edit's text is stored only enciphered by the
// printer's credential wrappers; every clear copy is wiped after use.
#pragma once

#include <plat/winuser.h>

namespace vx::dproc {

// What an empty or unstorable password leaves in the stored block: the old
// bytes (Attestation and Department Setting) or the old bytes with the first
// eight cleared (User Setting).
enum class EmptySecret { kKeepBytes, kClearHead };

// The block of `block` bytes deciphered (its first `max_bytes` at most) into
// the edit; an unreadable block shows an empty edit.
void ShowStoredSecret(HWND dialog, int edit, HANDLE printer, const BYTE* stored, SHORT length, int block,
                      int max_bytes);
// The edit's text (ANSI, at most `max_bytes` bytes) enciphered into the
// block, zero-filled first, and its length; an empty text, or one the
// wrappers cannot encipher, stores length 0 as `empty` says.
void StoreSecretFromEdit(HWND dialog, int edit, HANDLE printer, BYTE* stored, int block, SHORT* length,
                         int max_bytes, EmptySecret empty);
// TRUE when the edit shows the block's secret (first `max_bytes`).
BOOL EditShowsSecret(HWND dialog, int edit, HANDLE printer, const BYTE* stored, SHORT length, int block,
                     int max_bytes);

}  // namespace vx::dproc
