// The renderer's vendor word, read by the shared reader of the device
// description.
#include <vx/vendor_name.h>

#include "model/renderer_model.h"

void ReadVendorName(VpdFile* file) {
  RendererModelState& state = RendererModel();
  vx::ReadVendorName(file, state.szVendorWord, kVendorWordChars);
}
