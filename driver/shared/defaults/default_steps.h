// The steps of BuildDefaultOEMDEV, in groups, each in the builder's order.
#pragma once

#include <type_traits>

#include <vx/default_settings.h>

// Stores an optional value into a field of the packed record when it holds one.
#define VX_SET_IF(field, optional_value)                                              \
  do {                                                                                \
    if (const auto set_if_value = (optional_value))                                   \
      (field) = static_cast<std::remove_cvref_t<decltype(field)>>(*set_if_value);     \
  } while (0)

namespace vx::defaults {

struct BuildContext {
  VpdFile* file;
  const DeviceModel* model;
  OEMDEV& r;
  PerPageDefaults& per_page;
  const ColourLookupTables& colour;
};

void PaperAndMedia(BuildContext& c, LPCSTR paper_keyword);  // steps 1-5
void Finishing(BuildContext& c);                            // steps 6-12
void Watermark(BuildContext& c);                            // step 13
void ColourAndQuality(BuildContext& c);                     // steps 14-26
void FontsAndBinding(BuildContext& c, BOOL full_module);    // steps 27-30
void TrayMediaAndCovers(BuildContext& c);                   // steps 32-33

}  // namespace vx::defaults
