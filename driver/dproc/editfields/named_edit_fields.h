// The built-in table of named edit fields: name, control id and the loaded
// definition (none until loaded, or without a section).
#pragma once

#include <dproc/edit_fields.h>

namespace vx::dproc {

struct NamedEditField {
  CHAR szName[64];
  LONG nControl;
  EditFieldDef* pDef;
};

NamedEditField* NamedEditFields();  // kNamedEditFields rows, in lookup order

}  // namespace vx::dproc
