// The user streams a page executes: the overlay form "O<n>" (behind or in
// front of the page body) and the tab stream "TABPROC", captured from the
// application's drawing between two private escapes and printed on a page
// of its own or on the page it belongs to.
#pragma once

#include <vx/pdev.h>

// Executes the overlay form stream on the current page, when it is defined:
// the page's default transform, the page's origin (and binding reduction),
// inside PushGS and PopGS; in front of the body it is clipped to the page.
void ExecOverlayStream(PDEV* pdev);
// Whether the page printed after the sides so far gets the overlay, by the
// overlay's page choice and the sheets the driver adds; executes it if so.
void ExecOverlayForPage(PDEV* pdev);

// Starts capturing the application's drawing as the tab stream: the
// downloaded fonts go, PushGS, the state cache starts afresh, and the sink
// writes into a new memory store until EndTabStreamCapture. FALSE when the
// store cannot be made (nothing is captured then).
BOOL BeginTabStreamCapture(PDEV* pdev);
// Defines what was captured as the stream "TABPROC" where the sink wrote
// before, then PopGS; the capture store is destroyed.
void EndTabStreamCapture(PDEV* pdev);
// Prints "TABPROC" on a page of its own that does not count as a side.
void PrintTabStreamPage(PDEV* pdev);
