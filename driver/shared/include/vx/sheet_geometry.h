// How the printed sheet lies and is bound, and which media a tray carries, as
// the settings of a record decide them. Pure functions over the record, the
// model and the built-in tray table; the pages, the previews, the DEVMODE
// procedures and the renderer all ask these, so they answer alike.
//
// Orientation codes: 1 portrait, 2 landscape. Binding edges: 0-3, 10, 12,
// 15 (left), 16 (right), 17 (top) are edges, 14 is automatic.
#pragma once

#include <plat/types.h>
#include <vx/device_model.h>
#include <vx/oemdev.h>

inline constexpr BYTE kBindingAutomatic = 14;
inline constexpr BYTE kBindingLeft = 15;
inline constexpr BYTE kBindingRight = 16;
inline constexpr BYTE kBindingTop = 17;
// A tray argument that stands for the document's tray (nDefaultSource).
inline constexpr SHORT kDocumentTray = 0x7FFF;
// FindTrayMediaSlot's answer for the automatic tray and for no slot.
inline constexpr int kNoTraySlot = 10;

// N-up kind of the settings: nNup when bNup is set, the posters 7-9 as 0.
BYTE GetNupKind(const OEMDEV& settings);

// The orientation of the printed sheet once booklet, N-up and the
// combination swap are applied.
BYTE GetSheetOrientation(const DeviceModel* model, SHORT orientation, const OEMDEV* settings);
// 15 or 17: the edge a paper is fed by, for an automatic binding edge.
BYTE GetPaperFeedEdgeCode(const DeviceModel* model, SHORT paper, BYTE sheet_orientation, const OEMDEV* settings);
// nBinding, with the automatic edge replaced by the feed edge of the paper
// printed on.
BYTE GetEffectiveBindingEdge(const DeviceModel* model, SHORT orientation, const OEMDEV* settings);
// TRUE when the binding is on a vertical edge of the sheet (DMDUP_VERTICAL).
BOOL IsVerticalEdgeBinding(const DeviceModel* model, SHORT orientation, const OEMDEV* settings);
// The "PTInfo" record of a tray: PTInfoAuto for the automatic tray (the first
// row of the input-tray table), else the first PTInfoEach entry whose nValue
// is the tray; null when none matches. kDocumentTray stands for
// nDefaultSource.
const PaperTrayInfo* FindTrayPaperRecord(const OEMDEV* settings, LONG tray);
// A 16-bit media field (nMediaType, a tray record's type, weight or colour)
// as the value of its row in the model's lists: unsigned, as the settings
// core reads it, so that a code above 32767 finds its row too.
inline LONG MediaCode(SHORT field) { return WORD(field); }
// The media type the job prints (MediaCode), as its header reads it: with
// the model's "MediaTypeDetail" switch the nPaperType2 of the record of
// nDefaultSource (FALSE without one), else nMediaType. What shows the paper
// type a record prints reads it here.
BOOL GetJobTrayMediaType(const DeviceModel* model, const OEMDEV* settings, LONG* value);
// The media type loaded in a tray; 0 when no tray record names it.
WORD GetTrayMediaType(const DeviceModel* model, SHORT tray, const OEMDEV* settings);
// The keys of the model's "MediaType" rows that are transparencies, and
// whether a media type is one (its row has one of these keys, case ignored).
inline constexpr const char* kTransparencyMediaKeys[] = {"OHP", "OHP2"};
BOOL IsTransparencyMedia(const DeviceModel* model, WORD media);
// The PTInfoEach slot of a tray, 0-9; kNoTraySlot for the automatic tray and
// for a tray no slot names. The model is not read.
int FindTrayMediaSlot(const DeviceModel* model, SHORT tray, const OEMDEV* settings);
// 1 landscape, 0 portrait, -1 for N-up kinds that leave it undetermined;
// neither booklet nor combination is considered.
int IsSheetLandscape(const OEMDEV* settings);
// IsSheetLandscape for the sheet a binding edge is chosen on: under a driver
// booklet the document's own sheet, as with N-up off, whatever N-up value the
// booklet hides. The binding fix-up, the binding-edge lists and the preset
// list's table all take it here.
int IsBindingSheetLandscape(const DeviceModel* model, const OEMDEV* settings);
// TRUE when the module model's sheet orientation is portrait; unless
// `ignore_layout` is set, the combination swap of layout modes 0-5 is taken
// back.
BOOL IsSheetPortrait(const OEMDEV* settings, BOOL ignore_layout);
