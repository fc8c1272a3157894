// Which composed pages get the overlay form: the page number that the job's
// reader sees, counted from the sides printed so far without the sheets the
// driver adds itself (separator pages, front cover, interleaved OHP sheets),
// tested against the overlay's page choice.
#pragma once

#include <vx/oemdev.h>

// The extra sheets that the driver itself prints for this job (from the
// device model: each applies when the driver, not the device, does it).
struct OverlayDriverSheets {
  bool separator_pages = false;
  bool front_cover = false;
  bool ohp_interleave = false;
};

// Whether the page printed after `sides` sides gets the overlay.
bool OverlayAppliesToPage(const OEMDEV& oem, LONG sides, const OverlayDriverSheets& driver);
