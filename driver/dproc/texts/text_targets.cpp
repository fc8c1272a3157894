// Finding a set or table of the targets by name.
#include <vx/vpd_reader.h>

#include <dproc/text_targets.h>

namespace vx::dproc {

DlgDispString* FindSet(const TextTargets& targets, LPCSTR name) {
  for (const NamedSet& named : targets.sets) {
    if (VpdKeyEquals(named.name, name)) return named.set;
  }
  return nullptr;
}

const ChoiceTable* FindTable(const TextTargets& targets, LPCSTR name) {
  for (const NamedTable& named : targets.tables) {
    if (VpdKeyEquals(named.name, name)) return &named.table;
  }
  return nullptr;
}

}  // namespace vx::dproc
