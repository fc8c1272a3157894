// The two walks over a section's items: the chain (each item names the next)
// and the index table (item i at the i-th offset).
#include <vx/vpd_chain.h>
#include <vx/vpd_reader.h>

#include "le_bytes.h"

void VpdWalkChain(VpdFile* file, DWORD first, LONG count, const VpdChainVisitor& visit) {
  VpdWalkChainWith(file, first, count, visit);
}

void VpdWalkIndex(VpdFile* file, const VpdSectionDescriptor& descriptor, const VpdIndexVisitor& visit) {
  VpdWalkFixedRecords(file, descriptor.dwIndexTable, descriptor.nCount, 4,
                      [&](DWORD, std::span<const BYTE> entry) { visit(vpd::GetU32(entry, 0)); });
}
