// The page clip: the page itself, the printable part of an N-up cell, or the
// scaled paper of a job printed on another paper size; and the clip
// operators that set it. wPageClipState tells whether the page clip is the
// clip in force.
#pragma once

#include <vx/pdev.h>

// The page clip as a rectangle; the printable-area clip follows.
void WriteXLSetPageClipRectangle(PDEV* pdev, WORD left, WORD top, WORD right, WORD bottom);
// A drawing call's clip rectangle.
void WriteXLSetClipRectangle(PDEV* pdev, SHORT left, SHORT top, SHORT right, SHORT bottom);
// The current path becomes the clip; the printable-area clip follows.
void WriteXLSetClipReplace(PDEV* pdev);
void WriteXLSetClipIntersect(PDEV* pdev);
void WriteXLSetClipToPage(PDEV* pdev);
// Written only when it differs from the clip mode last sent.
void WriteXLSetClipMode(PDEV* pdev, BYTE mode);
// RectanglePath of an unsigned box, without content marking.
void WriteXLRectanglePathBox(PDEV* pdev, WORD left, WORD top, WORD right, WORD bottom);

// Writes the page clip unless it is already in force.
void InitPageClip(PDEV* pdev);
// Narrows the clip in force to the printable area of the cell or paper.
void ClipToPrintableArea(PDEV* pdev);
// The page with equal margins on both sides, turned for 2-up, 6-up and the
// driver's booklet.
void CellPrintableSize(const PDEV* pdev, LONG* width, LONG* height);
// The printable area, reduced by a manual zoom that the job paper cannot
// hold. A size or zoom of 0 leaves the printable area as it is.
void ScaledPaperClipSize(const PDEV* pdev, LONG* width, LONG* height);
