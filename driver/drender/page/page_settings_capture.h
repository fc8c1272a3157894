// The settings of one page (PageSettingsRecord) taken from and put back into
// a settings record, and the turn of a page's back side.
#pragma once

#include <vx/oemdev.h>
#include <vx/page_settings.h>
#include <vx/pdev.h>

// Fields 1-42 from the PDEV's job settings, the job-open mark from whether
// the job header was written, no tab page.
void CapturePageSettings(const PDEV* pdev, PageSettingsRecord* page);
// Fields 1-42 back into `settings`; the two marks are not settings.
void RestorePageSettings(OEMDEV* settings, const PageSettingsRecord* page);
// TRUE when the back side of this page must be turned by 180 degrees on a
// sheet fed in `feed_orientation` (1 portrait, 2 landscape).
BOOL TestPageFeedEdgeState(SHORT feed_orientation, const PageSettingsRecord* page);
