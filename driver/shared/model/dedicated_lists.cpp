// Lists with item forms of their own: resolutions, tab papers and collation.
#include <cstring>

#include <vx/model_items.h>
#include <vx/model_lists.h>
#include <vx/vpd_reader.h>

#include "list_build.h"

namespace {

// Allocates the list for a present section, stores it in the model and fills
// each row; the end row gets the row size.
template <typename Row, typename Fill>
void ReadRows(VpdFile* file, DeviceModel* model, LPCSTR section, size_t field, Fill fill) {
  if (model == nullptr) return;
  auto items = vx::model::IndexedItems(file, section);
  if (!items.present) return;
  auto* rows = reinterpret_cast<Row*>(vx::model::NewRows(items.offsets.size(), sizeof(Row)));
  if (rows == nullptr) return;
  vx::model::SetListField(model, field, rows);
  for (size_t i = 0; i < items.offsets.size(); ++i) fill(rows[i], items.offsets[i], i);
  rows[items.offsets.size()].head.nSize = sizeof(Row);
}

// The number in a keyword from its sixth character on: Reso_600 gives 600.
SHORT KeywordNumber(LPCSTR keyword) {
  size_t length = std::strlen(keyword);
  return SHORT(VpdKeyIndex(keyword + (length < 5 ? length : 5)));
}

// The first run of decimal digits at or after the sixth character: Reso_x600
// gives 600, a keyword without a digit there 0.
SHORT KeywordDigitRun(LPCSTR keyword) {
  size_t length = std::strlen(keyword);
  LPCSTR p = keyword + (length < 5 ? length : 5);
  while (*p != 0 && (*p < '0' || *p > '9')) ++p;
  LONG value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) value = value < 100000000 ? value * 10 + (*p - '0') : value;
  return SHORT(value);
}

}  // namespace

void ReadResolutionList(VpdFile* file, DeviceModel* model, BOOL digit_run) {
  ReadRows<ResolutionEntry>(file, model, "Resolution", offsetof(DeviceModel, pResolution), [&](ResolutionEntry& row, DWORD at, size_t i) {
    VpdResolutionItem item{};
    VpdReadResolutionItem(file, at, &item);
    vx::model::SetHead(&row.head, sizeof(ResolutionEntry), file, item.dwKey, LONG(i));
    vx::model::SetDisplay(row.szDisplay, 32, file, item.dwDisplay);
    row.sHorizontal = SHORT(item.nHorizontal);
    row.sVertical = SHORT(item.nVertical);
    row.sThird = SHORT(item.nThird);
    row.sKeywordNumber = digit_run ? KeywordDigitRun(row.head.szKeyword) : KeywordNumber(row.head.szKeyword);
  });
}

void ReadTabPaperList(VpdFile* file, DeviceModel* model) {
  ReadRows<TabPaperEntry>(file, model, "TabPaperPaperSize", offsetof(DeviceModel, pTabPaperPaperSize),
           [&](TabPaperEntry& row, DWORD at, size_t) {
             VpdTabPaperItem item{};
             VpdReadTabPaperItem(file, at, &item);
             vx::model::SetHead(&row.head, sizeof(TabPaperEntry), file, item.dwKey, item.nValue);
             vx::model::SetDisplay(row.szDisplay, 48, file, item.dwDisplay);
             std::memcpy(row.nNumber, item.nNumber, sizeof row.nNumber);
           });
}

void ReadCollateList(VpdFile* file, DeviceModel* model) {
  ReadRows<CollateEntry>(file, model, "Collate", offsetof(DeviceModel, pCollate), [&](CollateEntry& row, DWORD at, size_t) {
    VpdCollateItem item{};
    VpdReadCollateItem(file, at, &item);
    vx::model::SetHead(&row.head, sizeof(CollateEntry), file, item.dwKey, item.nValue);
    row.nFlag = item.nFlag;
    vx::model::CopyText(row.szText1, item.szText1);
    vx::model::CopyText(row.szText2, item.szText2);
  });
}
