// Job and page control: the structure of a job's output stream. The first
// page of a document writes the PJL job header, the PCL XL stream header,
// BeginSession and OpenDataSource; each page opens with BeginPage and its
// placement and closes with EndPage; the document's end closes the session
// and writes the PJL trailer. Everything goes through the output sink.
//
// A job whose output failed (a spooler write, a capture store, a step this
// renderer does not do yet: StopJobOutput) keeps the reason in
// Work.dwOutputError; the document hooks report it until the document ends.
#pragma once

#include <vx/pdev.h>

// Starts the job at its first page: capture decision, job header (once per
// job, a reset PDEV inherits it), stream header and session.
void StartXLJob(PDEV* pdev);
// Ends the open page or sheet, removes downloaded fonts, closes the session,
// writes the trailer and releases the job's stores.
void EndXLJob(PDEV* pdev);
void BeginXLPage(PDEV* pdev);
void EndXLPage(PDEV* pdev);
// Ends the sheet: pending tab-stream work, EndPage with the job's copy count.
void EndXLSheet(PDEV* pdev);

// Every cached value of the printer's graphics state becomes unknown.
void ResetXLStateCache(PDEV* pdev);
// Forgets the sheet sequence so far: the page counter, the last page's
// source and media type, and the duplex state sent.
void ResetSheetSequence(PDEV* pdev);
// RemoveFont for every downloaded font; the download list becomes empty.
void RemoveDownloadedFonts(PDEV* pdev);

// Pages go to the capture store and are composed at the job's end.
BOOL JobNeedsCapture(const PDEV* pdev);
// Downloaded fonts are removed at the end of every captured page.
BOOL JobResetsFontsPerPage(const PDEV* pdev);

// TRUE while the job's output has not failed; otherwise FALSE with the kept
// reason as the last error.
BOOL JobOutputHolds(const PDEV* pdev);

// 1 when the two settings print on different paper (size, media type,
// source, sides, binding group).
BOOL IsPaperChanged(const OEMDEV& old_settings, const OEMDEV& new_settings);
// 1 when the two settings impose pages differently.
BOOL IsLayoutChanged(const OEMDEV& old_settings, const OEMDEV& new_settings);
// Hands the job over from the PDEV it started on to the one of a ResetDC.
void TransferJobState(PDEV* old_pdev, PDEV* new_pdev);
