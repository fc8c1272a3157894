// The document hooks of the hook table and the reset between pages. Once a
// job's output has failed, DrvStartPage, DrvSendPage and DrvEndDoc answer
// FALSE with the kept reason; an aborted or discarded document still ends
// with TRUE.
#pragma once

#include <plat/winddi.h>
#include <vx/pdev.h>

BOOL DrvStartDoc(SURFOBJ* surface, LPWSTR doc_name, DWORD job_id);
BOOL DrvStartPage(SURFOBJ* surface);
BOOL DrvSendPage(SURFOBJ* surface);
BOOL DrvEndDoc(SURFOBJ* surface, FLONG flags);
BOOL DrvResetPDEV(DHPDEV old_pdev, DHPDEV new_pdev);

// The page work of a page's start, shared with the banding hooks: the job
// starts at the document's first page (a job that needs steps this renderer
// does not do yet is refused there, ERROR_NOT_SUPPORTED, with nothing
// written), then BeginXLPage.
void OpenJobPage(PDEV* pdev);
// The page work of a page's end: EndXLPage and the spool buffer flushed.
void CloseJobPage(PDEV* pdev);
