// The escapes applications send: flags and values kept in the PDEV, the
// per-page job record and page flags, and state operators written into the
// job.
#include <cstring>

#include <vx/pclxl_vocabulary.h>
#include <vx/private_escapes.h>

#include "clip/page_clip.h"
#include "escape/escapes.h"
#include "job/job_control.h"
#include "output/capture.h"
#include "overlay/page_streams.h"
#include "page/page_operators.h"
#include "xl/xl_encoder.h"

namespace {

namespace esc = vx::escape;

// Carries out escape codes that store a value in the PDEV, write into the job, or act on captures,
// fonts and cached state. DrvEscape passes each call to PdevStateEscape, and a result other than
// -1 ends its search through the groups. Read uses memcpy because the input may be unaligned, and
// it does no length test, so callers check In first.
template <typename T>
T Read(const EscapeCall& call, size_t at = 0) {
  T v{};
  std::memcpy(&v, call.in + at, sizeof v);
  return v;
}

// A 32-bit value into `field`: 1, or 0 without the value.
template <typename Field>
LONG KeepValue(const EscapeCall& call, Field& field) {
  if (!call.In(4)) return 0;
  field = Field(Read<DWORD>(call));
  return 1;
}

// The two signed 16-bit values at bytes 0 and 2 are stored before the write, because
// WriteXLSetPageOrigin is given only the PDEV to take the origin from.
LONG SetPageOrigin(const EscapeCall& call) {
  if (!call.In(esc::kSetPageOriginBytes)) return 0;
  call.pdev->ptPageOrigin = PdevPoint16{Read<SHORT>(call), Read<SHORT>(call, 2)};
  WriteXLSetPageOrigin(call.pdev);
  return 1;
}

// The flag byte of stored job page n, or of the current page when there is
// no stored page n.
LONG SetPageFlag(const EscapeCall& call) {
  if (!call.In(esc::kSetPageFlagBytes)) return 0;
  PDEV* pdev = call.pdev;
  const DWORD page = Read<DWORD>(call);
  const BYTE flag = call.in[4];
  // Pages count from 0: with three stored segments, 2 reaches the last one and 3 falls to the
  // current page's settings.
  if (pdev->pPageSegments != nullptr && page < pdev->nPageSegments)
    pdev->pPageSegments[page].Settings.byTabPageMode = flag;
  else
    pdev->PageSettings.byTabPageMode = flag;
  return 1;
}

}  // namespace

LONG PdevStateEscape(const EscapeCall& call) {
  PDEV* pdev = call.pdev;
  switch (call.code) {
    // Answering 0 rather than -1 claims the code, so SettingsTransferEscape is not asked.
    case esc::kPassThrough:
    case esc::kGetTechnology: return 0;
    case esc::kSuppressClip: return KeepValue(call, pdev->bClipSuppressed);
    case esc::kSetAppValue: return KeepValue(call, pdev->dwAppValue);
    case esc::kSetPageOrigin: return SetPageOrigin(call);
    // A null input is passed with size 0, which SetJobRecord refuses.
    case esc::kSetJobRecord: return SetJobRecord(pdev, call.in, call.in != nullptr ? call.in_size : 0);
    case esc::kSetTabPending: return KeepValue(call, pdev->dwTabPending);
    case esc::kSetTabDefined: return KeepValue(call, pdev->dwTabDefined);
    case esc::kSetPageFlag: return SetPageFlag(call);
    case esc::kReserved2000E: return 1;
    case esc::kSetDefaultCtm:
      WriteXLOperator(pdev, xlop::SetPageDefaultCTM);
      return 1;
    case esc::kSetClipToPage:
      WriteXLSetClipToPage(pdev);
      return 1;
    case esc::kBeginTabCapture:
      BeginTabStreamCapture(pdev);
      return 1;
    case esc::kEndTabCapture:
      EndTabStreamCapture(pdev);
      return 1;
    case esc::kPrintTabPage:
      PrintTabStreamPage(pdev);
      return 1;
    // These codes are accepted with 1 and change nothing.
    case 0x30008:
    case 0x30009:
    case 0x3000A:
    case 0x3000F:
    case 0x30010: return 1;
    case esc::kResetPageState:
      pdev->bDrawingStarted = 0;
      return 1;
    case esc::kResetXLState:
      ResetXLStateCache(pdev);
      return 1;
    case esc::kRemoveFonts:
      RemoveDownloadedFonts(pdev);
      return 1;
    case esc::kAppendCapture:
      AppendCaptureToSegment(pdev);
      return 1;
    default: return -1;
  }
}
