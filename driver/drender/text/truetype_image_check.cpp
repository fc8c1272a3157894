// Whether a face image can go as a TrueType download: its table directory,
// head, maxp, loca and glyf must lie inside the image.
#include "text/download_fonts.h"
#include "text/truetype_source.h"

namespace {

bool Inside(ULONGLONG at, ULONGLONG length, ULONGLONG size) { return at <= size && length <= size - at; }

}  // namespace

BOOL IsTrueTypeImageRefused(const BYTE* image, DWORD image_size, DWORD face_offset) {
  if (image == nullptr || !Inside(face_offset, 12, image_size)) return TRUE;
  const BYTE* face = image + face_offset;
  const DWORD size = image_size - face_offset;
  const DWORD tables = DWORD(face[4]) << 8 | face[5];
  if (!Inside(12, ULONGLONG(tables) * 16, size)) return TRUE;
  struct Need {
    DWORD tag;
    DWORD least;
  };
  static constexpr Need kNeeded[] = {{kTagHead, 54}, {kTagMaxp, 6}, {kTagLoca, 4}, {kTagGlyf, 0}};
  for (const Need& n : kNeeded) {
    DWORD at = 0, length = 0;
    if (!LocateTrueTypeTable(face, size, n.tag, face_offset, &at, &length) || length < n.least) return TRUE;
  }
  return FALSE;
}
