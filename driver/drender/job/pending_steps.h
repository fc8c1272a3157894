// Steps of the job control whose work comes with the imposition of pages on
// sheets (cells, cell borders) and the composition of captured jobs. Until
// each is built it stops the job's output with ERROR_NOT_SUPPORTED, so a job that needs it is reported as failed instead
// of printing without it. The document hooks refuse such jobs at their first
// page before anything is written (job/document_hooks.cpp); these steps are
// the guard behind that.
#pragma once

#include <vx/oemdev.h>
#include <vx/pdev.h>

// Places the page in its cell of the sheet.
void SetupCellPlacement(PDEV* pdev, const OEMDEV& settings, LONG page_counter);
// Draws the border of the previous page's cell.
void DrawCellBorder(PDEV* pdev, const OEMDEV& settings, LONG page_counter);
// Closes the capture of the current page.
void CapturePageEnd(PDEV* pdev);
// Composes the captured job and writes it to the spooler.
void ComposeJob(PDEV* pdev);
