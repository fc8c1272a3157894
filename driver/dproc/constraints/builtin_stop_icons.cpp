// Built-in stop icons: each control of the table shows its icon with a
// tooltip message when the state it watches calls for it. Run after the
// stop-icon texts of the rules, whose entries they extend.
#include <cstring>

#include <plat/winuser.h>
#include <vx/printer_names.h>
#include <vx/sheet_geometry.h>
#include <vx/wmkinfo.h>

#include <dproc/easy_set_edit.h>
#include <dproc/page_helpers.h>

#include "builtin_common.h"

namespace vx::dproc {
namespace {

// Turns the current settings, printer facts and dialog contents into stop icons: a table entry is
// marked as shown and gets the message added to its tooltip text. The group functions test the
// conditions and go through Show or ShowWhen, which touch only entries whose control exists in the
// open dialog, so one run can test the controls of several dialogs. BuiltInStopIcons checks the
// pointers and runs the groups. Nothing here clears an entry, so messages add up behind text
// already there. Besides the table, the groups read module-wide state, and the interleave group
// also writes to it and to the settings.
struct Icons {
  const BuiltInContext& call;
  StopIconEntry* table;

  // Shows `control` with `message`, the lead-in first once when `lead_in`.
  void Show(LONG control, LONG message, bool lead_in = false) const {
    // The table ends at the entry with control 0. The loop goes on after a match, so a control
    // listed twice gets the message in both entries.
    for (StopIconEntry* e = table; e->nCtrlId != 0; ++e) {
      if (e->nCtrlId != control || GetDlgItem(call.dialog, control) == nullptr) continue;
      e->bShown = 1;
      // Bit 0 of nFlags records that the lead-in is already in the text. When OverlayIcon shows
      // 304 and then 312, both with a lead-in, it appears once, in front of 304.
      if (lead_in && (e->nFlags & 1) == 0) {
        AppendLeadIn(kToolChipStr, e->szText, kStopIconTextUnits, true);
        e->nFlags |= 1;
      }
      AppendEntry(kToolChipStr, message, e->szText, kStopIconTextUnits);
    }
  }
  void ShowWhen(bool shown, LONG control, LONG message, bool lead_in = false) const {
    if (shown) Show(control, message, lead_in);
  }
  // Gives the first entry for the control, or null when the table lacks it or the dialog has no
  // such control.
  StopIconEntry* Entry(LONG control) const {
    for (StopIconEntry* e = table; e->nCtrlId != 0; ++e)
      if (e->nCtrlId == control && GetDlgItem(call.dialog, control) != nullptr) return e;
    return nullptr;
  }
};

// Tells whether the message has any text, so that callers can leave out an icon that would have
// nothing to say.
bool HasMessage(LONG message) {
  WCHAR text[kMessageEntryUnits];
  ReadBuiltInMessage(kToolChipStr, message, text);
  return text[0] != 0;
}

bool BookletByDriver(const OEMDEV& s) { return Model().nBookletByDriver != 0 && s.nDuplex == 3; }

// Answers false without a work record, so callers need not test call.work first.
bool ExcelJobControl(const BuiltInContext& call) {
  return IsExcelHost() && call.work != nullptr && call.work->nExcelJobCtrl == 1;
}

// ---- Presets: the selected row of the Edit dialog's list 1907 and the counts -----------------------
struct PresetCounts {
  LONG shared = 0, own = 0;
  // Points at a node owned elsewhere. Stays null when the dialog has no preset list or no row
  // matches.
  const EasySetNode* selected = nullptr;
};

// Counts from one of two sources: the rows of the dialog's list if it has one, else the module's
// preset chain. Only the first can set `selected`, so icons that need a selection stay off in
// dialogs without the list.
PresetCounts CountPresets(HWND dialog) {
  PresetCounts counts;
  auto count = [&](const EasySetNode* node) {
    if (node == nullptr) return;
    (node->bPrivate != 0 ? counts.own : counts.shared)++;  // the Default counts as shared
  };
  HWND list = GetDlgItem(dialog, kEditEasyList);
  if (list != nullptr) {
    const LONG items = LONG(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (LONG i = 0; i < items; ++i) {
      const EasySetNode* node = EasySetEdit_RowNode(dialog, i);
      count(node);
      // The selected row comes from the module state, not from the list box's own selection, so
      // the state must be up to date before this runs.
      if (i == BuiltInConstraintState().nSelectedPreset) counts.selected = node;
    }
    // Returns even when the list is empty; going on to the chain would count the presets a second
    // time.
    return counts;
  }
  for (const EasySetNode* node = BuiltInConstraintState().pPresetChain; node != nullptr; node = node->pNext)
    count(node);
  return counts;
}

// The limits are 30 shared and 20 own presets, and reaching the number is enough. For control 1927
// a selected private preset is held against the shared count and a shared one against the own
// count: an admin with a private preset selected gets message 22 at 30 shared presets and nothing
// at 29.
void PresetIcons(const Icons& icons) {
  const bool admin = icons.call.admin;
  const PresetCounts p = CountPresets(icons.call.dialog);
  if (const EasySetNode* s = p.selected) {
    if (admin && s->bPrivate != 0 && p.shared >= 30) {
      // The default preset adds to the shared count but is exempt from this test.
      icons.Show(1927, 22);
    } else if (admin && s->bPrivate == 0 && s->bDefault == 0 && p.own >= 20) {
      icons.Show(1927, 21);
    } else if (!admin && s->bPrivate != 0) {
      icons.Show(1927, 20);
    }
  }
  icons.ShowWhen(p.selected != nullptr && p.own >= 20, 1929, 4);
  // Without admin rights message 20 appears whatever the counts are. For an admin the shared limit
  // is tested first, so 30 shared and 20 own presets give only message 22.
  if (!admin) {
    icons.Show(1995, 20);
  } else if (p.shared >= 30) {
    icons.Show(1995, 22);
  } else if (p.own >= 20) {
    icons.Show(1995, 21);
  }
}

// ---- Watermarks: list 1681 of the Watermark Setting dialog ----------------------------
struct WatermarkItem {
  // The list box items hold pointers to records of this layout, so the order and types of the
  // fields must match those of the code that fills the list.
  LONG bShared;
  WmkInfo info;
};

const WatermarkItem* WatermarkAt(HWND dialog, LRESULT index) {
  // A list box without a selection answers -1 to LB_GETCURSEL, which ends here as null.
  if (index < 0) return nullptr;
  const LRESULT data = SendMessageW(GetDlgItem(dialog, 1681), LB_GETITEMDATA, WPARAM(index), 0);
  // Zero means that no record is attached, and -1 is LB_ERR, the answer for an index outside the
  // list. Neither may be followed as a pointer.
  return data == 0 || data == -1 ? nullptr : reinterpret_cast<const WatermarkItem*>(data);
}

void WatermarkIcons(const Icons& icons) {
  const BuiltInContext& call = icons.call;
  const BuiltInState& state = BuiltInConstraintState();
  const bool admin = call.admin;
  if (admin) {
    // An admin sees this icon only when both groups are full: 30 shared and 19 private watermarks
    // show nothing. For other users the private count alone decides.
    icons.ShowWhen(state.nSharedWatermarks >= 30 && state.nPrivateWatermarks >= 20, 2217, 182);
  } else {
    icons.ShowWhen(state.nPrivateWatermarks >= 20, 2217, 183);
  }
  HWND list = GetDlgItem(call.dialog, 1681);
  // The icon for 2217 needs only the counts, so it is settled before this return; everything below
  // reads the list.
  if (list == nullptr) return;
  const LONG flags = call.work != nullptr ? call.work->nPageFlags : 0;
  // The off flag wins when both flags are set, and without a work record sharing counts as off.
  const bool sharing = (flags & kPageFlagWmkSharingOn) != 0 && (flags & kPageFlagWmkSharingOff) == 0;
  const WatermarkItem* selected = WatermarkAt(call.dialog, SendMessageW(list, LB_GETCURSEL, 0, 0));
  const bool keyed = selected != nullptr && selected->info.szKey[0] != 0;
  // A watermark with a key gives 185 to admins and others alike. Message 184 is left for a
  // non-admin with sharing on and an unkeyed selection.
  if (!admin && sharing && selected != nullptr && !keyed) {
    icons.Show(2218, 184);
  } else if (keyed) {
    icons.Show(2218, 185);
  }
  if (!admin) {
    icons.Show(2219, 20);
    return;
  }
  if (selected == nullptr) return;
  if (!sharing) {
    icons.ShowWhen(state.nSharedWatermarks >= 30, 2219, 22);
    return;
  }
  // From here on the watermark judged is the one at the position stored in the settings; the
  // list's selection was only needed to exist. A private one shows no icon, and a key takes
  // precedence over the full private group.
  const WatermarkItem* at = WatermarkAt(call.dialog, call.settings->wWmkListPos);
  if (at == nullptr || at->bShared == 0) return;
  if (at->info.szKey[0] != 0) {
    icons.Show(2219, 186);
  } else if (state.nPrivateWatermarks >= 20) {
    icons.Show(2219, 21);
  }
}

// ---- Paper and finishing ------------------------------------------------------------------
void OhpInterleaveIcon(const Icons& icons) {
  const BuiltInContext& call = icons.call;
  OEMDEV& s = *call.settings;
  if (call.hosted_by_c || Model().nOHPByDriver == 0 || Model().nOHPInterleave == 0) return;
  // A reference into the module state, so the result outlives this call.
  LONG& allowed = BuiltInConstraintState().bOhpInterleaveAllowed;
  const LONG row = RowOfControl(call.rows, 1214);
  // Row state 0 stands for an enabled control. Without a row for 1214 the earlier answer is kept.
  if (row >= 0) allowed = call.rows[row].nState == 0 ? 1 : 0;
  const WORD media = GetTrayMediaType(ModuleDeviceModel(), s.nDefaultSource, &s);
  // Two or more uncollated copies on transparency media rule interleaving out. This must follow
  // the row test, because it overrides its answer, and it also clears bOHP in the caller's
  // settings even if the dialog has no control 1154.
  if (IsTransparencyMedia(&Model(), media) && s.bCollate == 0 && s.nCopies >= 2) {
    icons.Show(1154, 132);
    allowed = 0;
    s.bOHP = 0;
  }
}

void OverlayIcon(const Icons& icons) {
  const BuiltInContext& call = icons.call;
  const OEMDEV& s = *call.settings;
  StopIconEntry* entry = icons.Entry(1219);
  if (entry == nullptr) return;
  if (call.connection && call.hosted_by_c) {
    // Messages without text are skipped, so that they cause neither an icon nor a lonely lead-in.
    if (Model().nEMFSpool != 0 && call.options != nullptr && call.options->EMFSpool != 0 && HasMessage(304))
      icons.Show(1219, 304, true);
    if (call.nt6 && (s.bWmk != 0 || s.CoverPrinter.bSeparator != 0)) {
      if (HasMessage(312)) icons.Show(1219, 312, true);
      if (HasMessage(314)) icons.Show(1219, 314, true);
    }
    // Adds an empty line to set off the messages below from text already present, whether it came
    // from the lines above or from an earlier pass.
    if (entry->szText[0] != 0) AppendTextLine(entry->szText, kStopIconTextUnits, u"");
  }
  // Having no overlay forms hides the booklet message, so at most one of the two is added.
  if (BuiltInConstraintState().nOverlayForms <= 0) {
    icons.Show(1219, 158);
  } else if (BookletByDriver(s)) {
    icons.Show(1219, 157);
  }
}

void PaperIcons(const Icons& icons) {
  const BuiltInContext& call = icons.call;
  const OEMDEV& s = *call.settings;
  const InTrayEntry* trays = Model().pInTray;
  // The automatic tray is the value of the model's first tray entry, or 7 when the model has no
  // usable list.
  const LONG automatic = trays != nullptr && OptionIsRow(&trays->head) ? trays->head.nValue : 7;
  icons.ShowWhen(Model().nPaperSourceTraySetting != 0 && s.nDefaultSource != automatic, 1108, 40);
  icons.ShowWhen(!call.hosted_by_c && BookletByDriver(s), 1113, 154);
  icons.ShowWhen(!call.hosted_by_c && BookletByDriver(s), 2216, 154);
  icons.ShowWhen(Model().nBCoverByDriver != 0 && s.nDuplex == 3 && s.bFrontCover != 0 && s.bBackCover != 0, 1153,
                 131);
  OhpInterleaveIcon(icons);
  // Control 1399 gets at most one message: 91 for nDuplex 1, or 90 for another duplex value with
  // bBindingSame set.
  icons.ShowWhen(s.nDuplex == 1, 1399, 91);
  icons.ShowWhen(s.nDuplex != 1 && s.bBindingSame != 0, 1399, 90);
  icons.ShowWhen(s.nDuplex == 1, 1425, 101);
  HWND papers = GetDlgItem(call.dialog, 1547);
  icons.ShowWhen(papers != nullptr && SendMessageW(papers, LB_GETCOUNT, 0, 0) == 10, 1548, 292);
  icons.ShowWhen(BookletByDriver(s), 2223, 73);
  icons.ShowWhen(BookletByDriver(s), 2224, 74);
}

void QualityIcons(const Icons& icons) {
  const BuiltInContext& call = icons.call;
  const OEMDEV& s = *call.settings;
  // The accepted nColorMatch values depend on the host: 7 shows message 252 when hosted_by_c is
  // set and nothing otherwise, while 8 shows nothing in both cases.
  if (call.hosted_by_c) {
    icons.ShowWhen(s.nColorMatch != 8, 1119, 252);
  } else {
    icons.ShowWhen(s.nColorMatch != 7 && s.nColorMatch != 8, 1119, 251);
  }
  const LONG resolution = ModuleFeatureRowNumbers().nResolution;
  // The row number is negative when there is no such row, so that test has to stay in front of the
  // index into call.rows.
  icons.ShowWhen(resolution >= 0 && call.rows[resolution].nState == 0 && ExcelJobControl(call), 1297, 253);
  icons.ShowWhen(Model().n2Color != 0 && s.nColorMode != 2, 2220, 250);
  icons.ShowWhen(s.ColorAdjustMFP.nMatchSettings == 1 && s.ColorAdjustMFP.nMatchType == 0, 2221, 270);
}

void DeviceIcons(const Icons& icons) {
  const BuiltInContext& call = icons.call;
  const BuiltInState& state = BuiltInConstraintState();
  icons.ShowWhen(state.bDevCopyProtect != 0, 2191, 160);
  icons.ShowWhen(state.bDevDateTime != 0, 2192, 161);
  icons.ShowWhen(state.bDevDateTime != 0, 2195, 161);
  icons.ShowWhen(state.bDevPageNumber != 0, 2193, 162);
  icons.ShowWhen(state.bDevPageNumber != 0, 2196, 162);
  icons.ShowWhen(state.bDevHeaderFooter != 0, 2194, 66);
  // A missing options or work record keeps the icon off, since neither condition can then be read.
  icons.ShowWhen(call.options != nullptr && call.options->Orvanta == 0 && call.work != nullptr &&
                     call.work->szDeviceAddress[0] == 0,
                 2222, 282);
  icons.ShowWhen(ExcelJobControl(call), 2260, 41);
  // These two depend on nothing but the presence of their controls.
  icons.Show(2262, 303);
  icons.Show(2264, 302);
}

void SpoolerIcons(const Icons& icons) {
  const BuiltInContext& call = icons.call;
  const bool emf = EmfSpoolingBeforeNt6(call);
  const bool separate = Model().nSeparatePagePrint != 0 && call.nt6 && call.connection && !call.hosted_by_c;
  icons.ShowWhen(separate && HasMessage(311), 1158, 311);
  // Controls 2214 and 2502 show their icon even if message 304 has no text; 2533 to 2535 also
  // require the text.
  icons.ShowWhen(emf, 2214, 304, true);
  icons.ShowWhen(emf && IsAuthOptionSelected(call.dialog), 2502, 304, true);
  icons.ShowWhen(call.connection && !call.hosted_by_c && HasMessage(311), 2523, 311);
  icons.ShowWhen(emf && Model().nOverlay != 0 && HasMessage(304), 2533, 304, true);
  icons.ShowWhen(emf && HasMessage(304), 2534, 304, true);
  icons.ShowWhen(emf && HasMessage(304), 2535, 304, true);
}

}  // namespace

// The table must end with an entry for control 0. The result is 1 on each path, so it doesn't tell
// whether an icon was shown.
LONG BuiltInStopIcons(const BuiltInContext& call, StopIconEntry* table) {
  if (call.settings == nullptr || call.rows == nullptr || table == nullptr) return 1;
  const Icons icons{call, table};
  PaperIcons(icons);
  OverlayIcon(icons);
  QualityIcons(icons);
  PresetIcons(icons);
  WatermarkIcons(icons);
  DeviceIcons(icons);
  SpoolerIcons(icons);
  return 1;
}

}  // namespace vx::dproc
