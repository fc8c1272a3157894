// The constant query data VORMEX_D hands out through its MIB_*Info exports:
// the model-check list (this model checks none) and the OID texts of the
// supply capacity, overlay name and profile text columns.
#pragma once

#include <cstddef>

#include <plat/types.h>

namespace vx::ddproc {

#pragma pack(push, 1)
// A list of model names to check (16 bytes): the count and the names.
struct ModelCheckList {
  DWORD dwCount;
  BYTE reserved[4];
  const LPCSTR* pNames;
};
#pragma pack(pop)
static_assert(sizeof(ModelCheckList) == 16 && offsetof(ModelCheckList, pNames) == 8);

inline constexpr ModelCheckList kModelCheckList{0, {}, nullptr};
inline constexpr char kSupplyCapacityOid[] = ".1.3.6.1.2.1.43.11.1.1.8";
inline constexpr char kOverlayNameOid[] = ".1.3.6.1.4.1.51862.1.1.1.1.6.12.1.1.3.1";
inline constexpr char kProfileTextOid[] = ".1.3.6.1.4.1.51862.1.1.1.1.6.13.1.1.3.1";

}  // namespace vx::ddproc
