// Paper codes of a settings record and the papers they stand for. A code is a
// paper of the model's "PaperSize" list, the custom size 256, a custom paper
// of the printer (512-522), a spooler form (bit 0x1000, the low bits its
// 1-based place in the spooler's form list), or for the output paper one of
// the modes 356 and 357 (the document's paper) and 358 (the paper of twice
// the document's). The settings core, the renderer and the printer interface
// answer alike through this one copy. Lengths are in 0.1 mm.
#pragma once

#include <cstddef>

#include <plat/types.h>
#include <vx/device_model.h>
#include <vx/oemdev.h>

inline constexpr SHORT kOutputOnPaper = 356;
inline constexpr SHORT kOutputOnPaperToo = 357;
inline constexpr SHORT kOutputHalfSize = 358;
inline constexpr SHORT kUserDefinedPaper = 256;
inline constexpr SHORT kCustomPaperFirst = 512;
inline constexpr SHORT kCustomPaperLast = 522;
inline constexpr LONG kSpoolerFormBit = 0x1000;

#pragma pack(push, 1)
// The half-size page of a paper: its size and margins, and the printable-area
// block, the four numbers and the three flags of the paper's entry.
struct HalfSizePageRecord {
  LONG nWidth;
  LONG nLength;
  LONG nMargin[4];      // left, top, right, bottom
  BYTE block[120];      // block 2 of the paper entry
  LONG nBlock3[4];
  LONG nMarginFlag;
  LONG nBlock2Flag;
  LONG nBlock3Flag;
};
#pragma pack(pop)
static_assert(sizeof(HalfSizePageRecord) == 172);
static_assert(offsetof(HalfSizePageRecord, block) == 24 && offsetof(HalfSizePageRecord, nBlock3) == 144);
static_assert(offsetof(HalfSizePageRecord, nMarginFlag) == 160);

// Margins, block 2, block 3 and the three flags of a paper entry.
void FillFromEntry(const PaperSizeEntry& entry, HalfSizePageRecord* out);

// 256, 512-522 or a spooler form: a size the settings carry, not the model.
bool IsCustomPaperCode(LONG code);
// 512-522 or a spooler form: a paper whose size is stored with the printer
// (the record's sizServerPaper once chosen).
bool IsStoredPaperCode(LONG code);
// Output modes 356 to 358, whose paper follows the document's.
bool IsOutputSizeMode(LONG output);
// Output modes 356 and 357 print on the document's paper: the output size
// becomes the paper's size; other output papers keep theirs.
void FollowDocumentPaperSize(OEMDEV* settings);

// The first entry of the model's paper list with this code, or null.
const PaperSizeEntry* PaperSize_FindEntry(const DeviceModel* model, LONG code);
// The model paper whose half is the paper of `code`; custom and form codes
// unchanged; 0 when there is none.
LONG PaperSize_GetDoubleSizeCode(const DeviceModel* model, LONG code);
// The paper printed on for a document paper and an output code.
LONG PaperSize_ResolveOutput(const DeviceModel* model, LONG paper, LONG output);
// Width and length of the paper printed on; FALSE for a code the model does
// not know.
BOOL PaperSize_GetDimensions(const DeviceModel* model, const OEMDEV* settings, LONG* width, LONG* length);
// Whether the print position setting applies to the job's paper: custom
// papers and papers the list lacks do; a listed paper by its flag.
BOOL IsPrintPositionPaper(const DeviceModel* model, SHORT paper, SHORT output);

// Whether the settings print half-size pages: a booklet the printer imposes,
// the combination or the stitch-free binding.
bool HalfSizePageApplies(const DeviceModel* model, const OEMDEV& settings);
// The half-size page of a paper; sizes of custom codes from the output or the
// document fields. FALSE without one; `out` may be null.
BOOL PaperSize_GetHalfSizeOf(const DeviceModel* model, LONG code, BOOL use_output_sizes, const OEMDEV* settings,
                             HalfSizePageRecord* out);
// The half-size page of the paper the settings print on, when they print one.
BOOL PaperSize_GetHalfSizePage(const DeviceModel* model, const OEMDEV* settings, HalfSizePageRecord* out);

// The renderer's names of the first two look-ups.
inline const PaperSizeEntry* FindPaperEntry(const DeviceModel* model, LONG code) {
  return PaperSize_FindEntry(model, code);
}
inline LONG FindFullSizePaper(const DeviceModel* model, LONG code) { return PaperSize_GetDoubleSizeCode(model, code); }
