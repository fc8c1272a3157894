// Steps of the composition that belong to the separator pages, the overlay
// form files and the tab stream, named here until each is built. Each does
// the least that keeps a job sound: the separator page draws nothing, the
// overlay form is never found (the job prints without it), no page executes
// an overlay and no tab page is printed. Jobs whose separator pages the
// driver prints and form-creation jobs are refused at their first page
// (job/document_hooks.cpp), so WriteOverlayFormFile stays a failed job.
#pragma once

#include <vx/pdev.h>

struct PageDataStore;
struct PageSegment;

// Draws the separator page's banner and job lines into the box of a page the
// caller has begun; 1 when drawn.
int DrawSeparatorPage(PDEV* pdev, LONG box_width, LONG box_height, BOOL end_page);
// Loads the job's overlay form body into `store`; 1 when loaded.
int LoadOverlayForm(PDEV* pdev, PageDataStore* store);
// Executes the overlay form on the current page when the page gets it.
void ExecOverlayForPage(PDEV* pdev);
// Prints the tab stream as a page of its own.
void PrintTabStreamPage(PDEV* pdev);
// Writes the first captured page into the overlay form file being created;
// 1 when written.
int WriteOverlayFormFile(PDEV* pdev, const PageSegment* segments);
