// Imposition of pages on sheets: the cell grid of N-up sheets and of the
// booklet the driver imposes, the order in which pages fill the cells, each
// page's origin, turn and zoom in its cell, the cell borders, and the tiles
// of a poster with their cut frame. The layout state lives in the PDEV
// (CellOrigin .. lCentreY, the sheet reference and SheetShift).
//
// Custom papers can give sizes of 0 or below: a grid or zoom that would
// divide by one places the page as a plain page at 100 % instead.
#pragma once

#include <vx/oemdev.h>
#include <vx/pdev.h>

// The cell order table for the job's mode, nPageLayout and, for 6-up, the
// orientation of the sheet (wPageOrientation); its length is the pages per
// sheet. Null for modes without cells.
const BYTE* SelectCellOrder(const PDEV* pdev, LONG mode, LONG page_layout);

// Cell size, cell zoom, the page's scaled size, the centring offsets and the
// cell origins for the sheet orientation wPageOrientation. FALSE (the grid
// left as it was) when a size it divides by is 0 or below.
BOOL ComputeCellGrid(PDEV* pdev, const OEMDEV& settings);
// Chooses the cell order and places page `page_counter` in its cell; a
// driver booklet is placed as 2-up. Modes 0 and 6 place nothing.
void SetupCellPlacement(PDEV* pdev, const OEMDEV& settings, LONG page_counter);
// The transforms of one cell: a fresh CTM for every page but a sheet's
// first (which sets the sheet reference), the origin and turn, the zooms and
// the page clip.
void StartCell(PDEV* pdev, const OEMDEV& settings, LONG page_counter);
// SetPageOrigin and the turns of the page in its cell.
void PlaceCellPage(PDEV* pdev, LONG page_counter);
// The border of the cell of page `page_counter` - 1, drawn after its body;
// bPageBorder 2 draws the inner edges only.
void DrawCellBorder(PDEV* pdev, const OEMDEV& settings, LONG page_counter);

// Poster sheets: 2, 3 or 4 tiles a side for nNup 7, 8 and 9 (1 otherwise).
LONG PosterTilesPerSide(const OEMDEV& settings);
// One tile (column, row) of a page defined as stream `stream_name`: the page
// enlarged `tiles` times, moved so the tile shows, and everything of it
// outside the tile painted white.
void DrawPosterTile(PDEV* pdev, LONG page_counter, const char* stream_name, LONG tiles, LONG tile_width,
                    LONG tile_height, LONG column, LONG row);
// The dashed cut frame of a poster sheet (when nPosterMarginLine is set).
void DrawPosterCutLines(PDEV* pdev, LONG x, LONG y, LONG width, LONG height);
