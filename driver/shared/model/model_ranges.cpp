// The range sections of the device model: minimum and maximum of the
// section's range block (its default is not kept).
#include <cstring>

#include <vx/device_model.h>
#include <vx/vpd_reader.h>

namespace {

// Copies the limits of named range sections into the device model, driven by two tables that pair
// a section name with two field offsets and a width. ReadModelRanges and ReadColourRanges each
// pass their own table to ReadRanges, which fetches a section through ReadRangeSection and writes
// both limits with Store. A section that cannot be read is skipped, so its model fields keep the
// values they had.
enum class Width { k16, k32 };

// Store writes through these offsets with no type check, so the width must match the real size of
// both DeviceModel fields. The maximum comes before the minimum, here and in RANGE.
struct RangeField {
  LPCSTR section;
  size_t max_offset;
  size_t min_offset;
  Width width;
};

#define RANGE(section, max, min, width) \
  RangeField { section, offsetof(DeviceModel, max), offsetof(DeviceModel, min), width }

const RangeField kModelRanges[] = {
    RANGE("Copies", wCopiesMax, wCopiesMin, Width::k16),
    RANGE("UserPaper_Width", wUserPaperWidthMax, wUserPaperWidthMin, Width::k16),
    RANGE("UserPaper_Length", wUserPaperLengthMax, wUserPaperLengthMin, Width::k16),
    RANGE("NME_StartNumber", wStartNumberMax, wStartNumberMin, Width::k16),
};

const RangeField kColourRanges[] = {
    RANGE("Dnst_Density", nDensityMax, nDensityMin, Width::k32),
    RANGE("ColAdj_Brightness", nBrightnessMax, nBrightnessMin, Width::k32),
    RANGE("ColAdj_Contrast", nContrastMax, nContrastMin, Width::k32),
};

#undef RANGE

void Store(DeviceModel* model, size_t offset, LONG value, Width width) {
  BYTE* at = reinterpret_cast<BYTE*>(model) + offset;
  if (width == Width::k16) {
    // For example, 70000 is 0x11170 and is stored as 0x1170, which is 4464.
    WORD low = WORD(DWORD(value) & 0xFFFF);  // 16-bit fields take the low 16 bits
    std::memcpy(at, &low, sizeof low);
  } else {
    std::memcpy(at, &value, sizeof value);
  }
}

template <size_t N>
void ReadRanges(VpdFile* file, DeviceModel* model, const RangeField (&fields)[N]) {
  if (model == nullptr) return;
  for (const RangeField& f : fields) {
    VpdRange range{};
    if (!ReadRangeSection(file, f.section, &range)) continue;
    Store(model, f.max_offset, range.nMax, f.width);
    Store(model, f.min_offset, range.nMin, f.width);
  }
}

}  // namespace

// The header read only proves that the offset leads to a section; the entry it fills is dropped.
// The range block is then read at a fixed distance from that same offset, and its result becomes
// the return value.
BOOL ReadRangeSection(VpdFile* file, LPCSTR name, VpdRange* out) {
  DWORD offset = VpdFindSection(file, name);
  VpdDirectoryEntry entry{};
  if (out == nullptr || !VpdReadSectionHeader(file, offset, &entry)) return FALSE;
  return VpdReadRange(file, offset + kVpdRangeOffset, out);
}

void ReadModelRanges(VpdFile* file, DeviceModel* model) { ReadRanges(file, model, kModelRanges); }

void ReadColourRanges(VpdFile* file, DeviceModel* model) { ReadRanges(file, model, kColourRanges); }
