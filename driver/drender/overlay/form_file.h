// Overlay form files: a header ("VFO1", version, header size) and the PCL XL
// body of one captured page up to the end of the file. The reader takes the
// file's path from the printing user's form list, so it treats the file as
// outside input: only regular files, only the two known header forms, a body
// of at most kFormBodyLimit bytes that goes into the store unread.
#pragma once

#include <vx/form_file.h>
#include <vx/pdev.h>

#include "output/page_store.h"

inline constexpr WORD kFormFileHeaderSizeV1 = 96;
// More than an uncompressed A3 colour page at 600 dpi; it also keeps the
// stream length (16 + body) of the overlay's definition inside 32 bits.
inline constexpr ULONGLONG kFormBodyLimit = 256ull << 20;
// The pieces a body is read and written in.
inline constexpr DWORD kFormPiece = 65536;

// Repeats ReadFile until `wanted` bytes are read or a read delivers nothing;
// 1 with the total in *count, 0 when a read fails.
int ReadFully(HANDLE file, void* buffer, DWORD wanted, DWORD* count);

// Opens a form file for reading (share read, existing only) when it is a
// regular file on disk; INVALID_HANDLE_VALUE for anything else.
HANDLE OpenFormFileForReading(LPCWSTR path);

// Whether the first 8 bytes are "VFO1" with version 1 and header size 96 or
// version 2 and header size 224.
bool IsKnownFormHeader(const BYTE* first8);

// Reads and checks the header of the form file at `path` into `header` (the
// header's size of bytes, the rest of the 224 left as they were); 1 or 0.
int OpenFormFile(LPCWSTR path, BYTE header[kFormFileHeaderSize]);

// Copies the body (from `header_size` to the file's size at open) into
// `store` from offset 0, in pieces of at most 64 KB. 0 for an empty body, one
// above kFormBodyLimit (refused before anything is read), a short read or a
// failed store write; reading stops at the body size even if the file grows.
int LoadFormBody(LPCWSTR path, WORD header_size, PageDataStore* store);

// Looks the job's chosen form up in the printing user's form list, checks it
// and loads its body into `store` (emptied first, its blocks kept); 1 when
// the store holds a body that may be defined as the overlay stream.
int LoadOverlayForm(PDEV* pdev, PageDataStore* store);

// Form creation at job end: the first of the captured pages `segments`
// (pdev->nPageSegments of them) goes after the
// version-2 header of the file that ESC_SETFORMFILE handed over. A file that
// does not begin with such a header is not written to; a failed or short
// write cuts the file back to its header so later jobs print without the
// form. The handle is closed in every outcome. 1 when the page was written.
int WriteOverlayFormFile(PDEV* pdev, const PageSegment* segments);

// Closes the form file handle the job still holds, if any.
void ReleaseFormFile(PDEV* pdev);
