// DrvDocumentEvent's dispatch and the DEVMODE check of device-context
// creation and reset.
#include <duicore/devmode.h>
#include <duicore/document_events.h>
#include <duicore/form_capture.h>
#include <duicore/watermark.h>


namespace vx::duicore {
namespace {

// The DEVMODE an event carries: CREATEDCPRE's record names it, RESETDCPRE's
// input points at its pointer.
const DEVMODEW* EventDevMode(int event, ULONG in_size, PVOID in) {
  if (in == nullptr) return nullptr;
  if (event == DOCUMENTEVENT_CREATEDCPRE)
    return in_size >= sizeof(DOCEVENT_CREATEDCPRE) ? static_cast<DOCEVENT_CREATEDCPRE*>(in)->pdm : nullptr;
  return in_size >= sizeof(DEVMODEW*) ? *static_cast<DEVMODEW**>(in) : nullptr;
}

}  // namespace

BOOL CheckEventDevMode(const DEVMODEW* devmode) {
  if (devmode == nullptr) return TRUE;
  return AcceptDevMode(devmode, ClaimedSize(devmode)) && devmode->dmCopies != 0;
}

// A device context created without a DEVMODE of its own carries the printer's
// stored one; when that is not the driver's, the printer's defaults replace it.
int CreateDcPre(HANDLE printer, ULONG in_size, PVOID in, ULONG out_size, PVOID out) {
  const DEVMODEW* devmode = EventDevMode(DOCUMENTEVENT_CREATEDCPRE, in_size, in);
  if (CheckEventDevMode(devmode)) return DOCUMENTEVENT_SUCCESS;
  if (out == nullptr || out_size < sizeof(DEVMODEW*)) return DOCUMENTEVENT_FAILURE;
  DEVMODEW* stand_in = StoredDevModeStandIn(printer, static_cast<DOCEVENT_CREATEDCPRE*>(in)->pszDevice, devmode);
  if (stand_in == nullptr) return DOCUMENTEVENT_FAILURE;
  *static_cast<DEVMODEW**>(out) = stand_in;
  return DOCUMENTEVENT_SUCCESS;
}

int DocumentEvent(HANDLE printer, HDC dc, int event, ULONG in_size, PVOID in, ULONG out_size, PVOID out) {
  if (event == DOCUMENTEVENT_CREATEDCPRE) return CreateDcPre(printer, in_size, in, out_size, out);
  if (event == DOCUMENTEVENT_RESETDCPRE)
    return CheckEventDevMode(EventDevMode(event, in_size, in)) ? DOCUMENTEVENT_SUCCESS : DOCUMENTEVENT_FAILURE;
  HandleDocumentEvent(printer, dc, event, in_size, in);
  return DOCUMENTEVENT_SUCCESS;
}

void HandleDocumentEvent(HANDLE printer, HDC dc, int event, ULONG in_size, PVOID in) {
  switch (event) {
    case DOCUMENTEVENT_CREATEDCPOST: ReleaseStoredDevModeStandIn(); break;
    case DOCUMENTEVENT_STARTDOC: HandleStartDoc(printer, dc); break;
    case DOCUMENTEVENT_STARTDOCPOST:
      if (in != nullptr && in_size >= sizeof(DWORD)) HandleStartDocPost(printer, dc, *static_cast<DWORD*>(in));
      break;
    case DOCUMENTEVENT_STARTPAGE: HandOverFormFile(printer, dc); break;
    case DOCUMENTEVENT_ENDPAGE: HandleEndPage(dc); break;
    case DOCUMENTEVENT_ENDDOC:
    case DOCUMENTEVENT_ABORTDOC:
    case DOCUMENTEVENT_DELETEDC: ForgetFormFile(dc); break;
    default: break;  // the module's own escapes included: nothing to do
  }
}

}  // namespace vx::duicore
