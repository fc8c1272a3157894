// The dialog manager: dialogs from classic templates, the default dialog
// procedure with its DWLP_MSGRESULT rule, EndDialog and the modal loop that
// runs a test's script instead of waiting for a person. A dialog whose
// template sets a font gets that font (WM_SETFONT to it and every control)
// and keeps it until it goes; DS_CONTEXTHELP gives it WS_EX_CONTEXTHELP. A
// template in memory is known by the id of the module's template it copies
// (the same dialog apart from style and font), so that scripts find it.
#include <map>

#include <plat/resources.h>
#include <plat/wingdi.h>

#include "dialog_internal.h"
#include "control_paint.h"

namespace plat::user {
namespace {

struct RegisteredTemplate {
  std::vector<BYTE> bytes;
};
// The map is allocated once and never freed, so it outlives static destruction. FindDialogTemplate
// hands out pointers into the stored byte vectors; they hold until that entry is replaced or
// ForgetDialogState clears the map.
std::map<std::pair<HINSTANCE, int>, RegisteredTemplate>& Registered() {
  static auto* map = new std::map<std::pair<HINSTANCE, int>, RegisteredTemplate>;
  return *map;
}

// The size is scaled apart from the position and then added to it, so a control's width in pixels
// doesn't vary with where it stands. The integer divisions drop fractions.
RECT DialogUnitsToPixels(SHORT x, SHORT y, SHORT cx, SHORT cy) {
  const LONG left = x * plat::kDialogBaseUnitX / 4;
  const LONG top = y * plat::kDialogBaseUnitY / 8;
  return RECT{left, top, left + cx * plat::kDialogBaseUnitX / 4, top + cy * plat::kDialogBaseUnitY / 8};
}

// A class given by name passes through. An ordinal is one of the predefined class atoms, so 0x0081
// becomes "Edit"; an unknown one yields an empty name.
std::u16string ClassOf(const SzOrOrd& cls) {
  if (cls.ordinal == 0) return cls.text;
  switch (cls.ordinal) {
    case 0x0080: return u"Button";
    case 0x0081: return u"Edit";
    case 0x0082: return u"Static";
    case 0x0083: return u"ListBox";
    case 0x0084: return u"ScrollBar";
    case 0x0085: return u"ComboBox";
    default: return u"";
  }
}

// Walks the direct children in their stored order and passes over hidden and disabled ones, so a
// null result means that no child can take the focus by default.
HWND FirstTabStop(HWND dialog) {
  Window* w = Find(dialog);
  if (w == nullptr) return nullptr;
  for (HWND c : w->children) {
    Window* cw = Find(c);
    if (cw && (cw->style & WS_TABSTOP) && (cw->style & WS_VISIBLE) && !(cw->style & WS_DISABLED)) return c;
  }
  return nullptr;
}

// The template's font for the dialog and its controls: the face at the
// point size on the 96-dpi screen.
HFONT TemplateFont(const DialogDescription& d) {
  if (!(d.style & DS_SETFONT) || d.face.empty()) return nullptr;
  LOGFONTW log{};
  // A negative height asks for the character height rather than the cell height. Adding 36, half
  // of 72, rounds to the nearest pixel: 8 points give (768 + 36) / 72 = 11, so the height is -11.
  log.lfHeight = -((d.pointSize * 96 + 36) / 72);
  log.lfWeight = d.weight ? d.weight : FW_NORMAL;
  log.lfItalic = d.italic;
  log.lfCharSet = d.charset ? d.charset : DEFAULT_CHARSET;
  // The copy stops one short of the array, and the zeroed structure supplies the terminator for a
  // face name that is too long.
  d.face.copy(log.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&log);
}

// Returning false leaves the controls made so far in place; the caller destroys the dialog, and
// they go with it.
bool CreateItems(HWND dialog, HINSTANCE instance, const DialogDescription& d) {
  for (const DialogItem& item : d.items) {
    const std::u16string cls = ClassOf(item.cls);
    const RECT r = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
    const std::u16string title = item.title.text;
    HWND control = CreateWindowExW(item.exStyle, cls.c_str(), title.c_str(), item.style | WS_CHILD,
                                   r.left, r.top, r.right - r.left, r.bottom - r.top, dialog,
                                   reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(item.id)), instance,
                                   item.creationData.empty() ? nullptr
                                                             : const_cast<BYTE*>(item.creationData.data()));
    if (control == nullptr) {
      // DS_NOFAILCREATE turns a control that can't be made into a gap in the dialog instead of a
      // failure of the whole.
      if (!(d.style & DS_NOFAILCREATE)) return false;
      continue;
    }
    // The dialog is looked up afresh for each control, because creating a control runs window
    // procedures that may destroy the dialog.
    if (Window* w = Find(dialog); w && w->ownedFont)
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(w->ownedFont), FALSE);
    // An ordinal title on a static control names an icon resource. Its text is empty, so the
    // control is created blank and gets the icon here.
    if (item.title.ordinal != 0 && cls == u"Static") {
      HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(item.title.ordinal));
      if (icon) SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
  }
  return true;
}

}  // namespace

// A registered template wins over a resource of the same id in the module. The result points at
// the stored bytes and doesn't copy them; a template with a string name is reported with id 0.
std::optional<TemplateBytes> FindDialogTemplate(HINSTANCE module, LPCWSTR name) {
  if (name == nullptr) return std::nullopt;
  const int id = IS_INTRESOURCE(name) ? static_cast<int>(reinterpret_cast<ULONG_PTR>(name)) : 0;
  if (id != 0) {
    auto it = Registered().find({module, id});
    if (it != Registered().end()) return TemplateBytes{it->second.bytes.data(), it->second.bytes.size(), id};
  }
  HRSRC resource = FindResourceW(module, name, RT_DIALOG);
  if (resource == nullptr) return std::nullopt;
  HGLOBAL loaded = LoadResource(module, resource);
  const void* data = LockResource(loaded);
  if (data == nullptr) return std::nullopt;
  return TemplateBytes{data, SizeofResource(module, resource), id};
}

// Compares addresses, not contents, so it recognises only the very bytes that FindDialogTemplate
// handed out. Zero means no match.
int RegisteredTemplateId(const void* data) {
  for (const auto& [key, value] : Registered())
    if (value.bytes.data() == data) return key.second;
  return 0;
}

namespace {
struct Search {
  HINSTANCE module;
  const DialogDescription* wanted;
  int found = 0;
};

BOOL CALLBACK MatchTemplate(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR param) {
  auto* search = reinterpret_cast<Search*>(param);
  // A resource with a string name has no number to report, so the enumeration moves on. Returning
  // FALSE further down ends it at the first match.
  if (!IS_INTRESOURCE(name)) return TRUE;
  auto found = FindDialogTemplate(module, name);
  if (!found) return TRUE;
  auto d = ParseDialogTemplate(found->data, found->size);
  if (d && SameDialog(*d, *search->wanted)) {
    search->found = found->id;
    return FALSE;
  }
  return TRUE;
}
}  // namespace

// Tries the exact address first, then the contents of the templates registered for this module,
// then the module's own resources. Among equal registered templates the lowest id wins, since the
// map is ordered by id within a module. Zero means the template is unknown.
int IdentifyTemplate(HINSTANCE module, const void* data, const DialogDescription& d) {
  if (const int id = RegisteredTemplateId(data)) return id;
  for (const auto& [key, value] : Registered()) {
    if (key.first != module) continue;
    auto registered = ParseDialogTemplate(value.bytes.data(), value.bytes.size());
    if (registered && SameDialog(*registered, d)) return key.second;
  }
  Search search{module, &d};
  // The enumeration can change the last error even when nothing is wrong, for instance when it is
  // stopped early. Restoring the value hides this lookup from the caller.
  const DWORD error = GetLastError();
  EnumResourceNamesW(module, RT_DIALOG, MatchTemplate, reinterpret_cast<LONG_PTR>(&search));
  SetLastError(error);
  return search.found;
}

// Builds the window, then the font, the controls, WM_INITDIALOG, the focus and finally the
// display. Each stage can run foreign code that destroys the dialog, hence the repeated Find
// calls; null is returned once it is gone.
HWND CreateDialogFrom(HINSTANCE instance, const DialogDescription& d, int template_id, HWND parent, DLGPROC proc,
                      LPARAM param, bool show, int control_id) {
  // The window starts hidden so that WM_INITDIALOG runs before anything shows. The template's own
  // WS_VISIBLE is still in d.style and is consulted at the end.
  DWORD style = d.style & ~static_cast<DWORD>(WS_VISIBLE);
  DWORD ex_style = d.exStyle;
  // A dialog used as a control has no title bar of its own, and WS_EX_CONTROLPARENT lets tab
  // navigation descend into its controls.
  if (d.style & DS_CONTROL) {
    style &= ~static_cast<DWORD>(WS_CAPTION | WS_SYSMENU);
    ex_style |= WS_EX_CONTROLPARENT;
  }
  if (d.style & DS_CONTEXTHELP) ex_style |= WS_EX_CONTEXTHELP;  // the title bar's help button
  const RECT r = DialogUnitsToPixels(d.x, d.y, d.cx, d.cy);
  const std::u16string cls = d.cls.empty() ? u"#32770" : ClassOf(d.cls);
  HWND dialog = CreateWindowExW(ex_style, cls.c_str(), d.caption.c_str(), style, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, parent,
                                reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(control_id)), instance, nullptr);
  Window* w = Find(dialog);
  if (w == nullptr) return nullptr;
  w->isDialog = true;
  // The procedure is attached only after CreateWindowExW has returned, so messages sent during
  // creation don't reach it. WM_SETFONT is the first that this function sends to it.
  w->dlgProc = proc;
  w->templateId = template_id;
  w->ownedFont = TemplateFont(d);
  if (w->ownedFont) {
    SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(w->ownedFont), FALSE);
    if (!Find(dialog)) return nullptr;
  }
  if (!CreateItems(dialog, instance, d)) {
    DestroyWindow(dialog);
    return nullptr;
  }
  if (!Find(dialog)) return nullptr;
  HWND first = FirstTabStop(dialog);
  const LRESULT focus_default = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!Find(dialog)) return nullptr;
  // A zero answer means that the procedure placed the focus itself. The control is checked again
  // because the WM_INITDIALOG handler may have destroyed it or moved it to another parent.
  if (focus_default && Find(first) && IsChild(dialog, first)) SetFocus(first);
  if ((d.style & WS_VISIBLE) || show) ShowWindow(dialog, SW_SHOWNORMAL);
  return dialog;
}

// Returns the value given to EndDialog, or -1 when the dialog couldn't be made, was destroyed
// without leaving a record, or was never ended.
INT_PTR RunModal(HINSTANCE instance, const DialogDescription& d, int template_id, HWND parent, DLGPROC proc,
                 LPARAM param) {
  // The top-level window is the one to disable, even when the caller passes one of its children as
  // the parent.
  HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
  DialogDescription popup = d;
  popup.style &= ~static_cast<DWORD>(WS_CHILD | DS_CONTROL);
  popup.style |= WS_POPUP;
  HWND dialog = CreateDialogFrom(instance, popup, template_id, owner, proc, param, false);
  if (dialog == nullptr) return -1;
  Window* w = Find(dialog);
  w->modal = true;
  bool scripted = true;
  // EndDialog may already have been called from WM_INITDIALOG. Such a dialog is not shown again,
  // takes no script and goes straight to its result.
  if (!w->ended) {
    // Only an owner that is enabled now gets disabled and recorded. EndDialog clears the record
    // when it enables the owner, so the cleanup below doesn't do it twice.
    if (owner && IsWindowEnabled(owner)) {
      EnableWindow(owner, FALSE);
      if (Window* again = Find(dialog)) again->disabledOwner = owner;
    }
    ShowWindow(dialog, SW_SHOWNORMAL);
    PumpPosted();
    auto script = TakeScript(template_id);
    scripted = script.has_value();
    if (!script) {
      Fail("modal dialog from template " + std::to_string(template_id) + " opened without a script");
    } else {
      size_t index = 0;
      for (const auto& step : *script) {
        // With three steps of which the second ends the dialog, index is 2 when the third comes
        // up, and the failure reads "step 3 of 3".
        Window* now = Find(dialog);
        if (now == nullptr || now->ended) {
          Fail("the script of template " + std::to_string(template_id) + " has steps left after its dialog closed (step " +
               std::to_string(index + 1) + " of " + std::to_string(script->size()) + ")");
          break;
        }
        if (step) step(dialog);
        PumpPosted();
        ++index;
      }
    }
  }
  INT_PTR result = -1;
  if (Window* end = Find(dialog)) {
    // EndDialog only marks and hides the window, so its record normally survives to be read here;
    // the window is destroyed afterwards.
    if (end->ended) {
      result = end->endResult;
    } else if (scripted) {
      Fail("the script of template " + std::to_string(template_id) + " ended with its dialog still open");
    }
    if (end->disabledOwner) {
      EnableWindow(end->disabledOwner, TRUE);
      end->disabledOwner = nullptr;
    }
    DestroyWindow(dialog);
  } else if (owner) {
    EnableWindow(owner, TRUE);
  }
  return result;
}

void ForgetDialogState() { Registered().clear(); }

}  // namespace plat::user

namespace plat::ui {
// Registering the same module and id again replaces the bytes, which invalidates pointers obtained
// from the earlier registration.
void RegisterTemplate(HINSTANCE module, int id, std::vector<BYTE> bytes) {
  plat::user::Registered()[{module, id}] = plat::user::RegisteredTemplate{std::move(bytes)};
}
}  // namespace plat::ui

using namespace plat::user;

namespace {
std::optional<DialogDescription> Describe(LPCDLGTEMPLATEW tmpl, size_t size) {
  auto d = ParseDialogTemplate(tmpl, size);
  if (!d) SetLastError(ERROR_INVALID_DATA);
  return d;
}
}  // namespace

extern "C" HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW tmpl, HWND parent, DLGPROC proc,
                                           LPARAM param) {
  // The caller gives only a pointer, so the size is passed as 0 and the parser reads as far as the
  // template's own counts and terminators lead.
  auto d = Describe(tmpl, 0);
  if (!d) return nullptr;
  return CreateDialogFrom(instance, *d, IdentifyTemplate(instance, tmpl, *d), parent, proc, param, false);
}

extern "C" HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  auto found = FindDialogTemplate(instance, name);
  if (!found) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  auto d = Describe(static_cast<LPCDLGTEMPLATEW>(found->data), found->size);
  if (!d) return nullptr;
  return CreateDialogFrom(instance, *d, found->id, parent, proc, param, false);
}

extern "C" INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW tmpl, HWND parent, DLGPROC proc,
                                           LPARAM param) {
  auto d = Describe(tmpl, 0);
  if (!d) return -1;
  return RunModal(instance, *d, IdentifyTemplate(instance, tmpl, *d), parent, proc, param);
}

extern "C" INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  auto found = FindDialogTemplate(instance, name);
  if (!found) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return -1;
  }
  auto d = Describe(static_cast<LPCDLGTEMPLATEW>(found->data), found->size);
  if (!d) return -1;
  return RunModal(instance, *d, found->id, parent, proc, param);
}

extern "C" BOOL EndDialog(HWND dialog, INT_PTR result) {
  Window* w = Find(dialog);
  if (w == nullptr || !w->isDialog) return FALSE;
  w->ended = true;
  w->endResult = result;
  // The owner comes back before the dialog goes, as on the real platform.
  if (w->disabledOwner) {
    HWND owner = w->disabledOwner;
    // The record is cleared before EnableWindow, which sends messages and could lead back here.
    w->disabledOwner = nullptr;
    EnableWindow(owner, TRUE);
  }
  ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

namespace {

// Messages whose dialog-procedure result is the answer itself rather than a
// flag that sends the caller to DWLP_MSGRESULT.
bool ReturnsDirectly(UINT message) {
  switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
      return true;
    default:
      return false;
  }
}

LRESULT DefaultDialogHandling(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(dialog);
  switch (message) {
    // Closing is turned into a press of Cancel. Nothing is destroyed here, so the dialog stays
    // open unless its procedure acts on IDCANCEL.
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_NEXTDLGCTL: {
      // A non-zero low word of lParam makes wParam a window handle; otherwise wParam only gives
      // the direction, non-zero meaning the previous tab stop.
      HWND target = LOWORD(lparam) ? reinterpret_cast<HWND>(wparam)
                                   : GetNextDlgTabItem(dialog, GetFocus(), wparam != 0);
      if (target) SetFocus(target);
      return 0;
    }
    case WM_SETFOCUS: {
      HWND target = w && Find(w->lastFocus) ? w->lastFocus : FirstTabStop(dialog);
      if (target) SetFocus(target);
      return 0;
    }
    case DM_GETDEFID:
      // An id set through DM_SETDEFID comes before a search for a default push button. The id goes
      // in the low word and DC_HASDEFID in the high one, so id 1 answers 0x534B0001.
      if (w && w->defaultId) return MAKELRESULT(static_cast<WORD>(w->defaultId), DC_HASDEFID);
      for (HWND c : w ? w->children : std::vector<HWND>{}) {
        Window* cw = Find(c);
        if (cw && IsClass(*cw, u"Button") && (cw->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
          return MAKELRESULT(static_cast<WORD>(cw->id), DC_HASDEFID);
      }
      return 0;
    case DM_SETDEFID:
      if (w) w->defaultId = static_cast<LONG_PTR>(wparam);
      return TRUE;
    case WM_ERASEBKGND:
      PaintDialogBackground(dialog, reinterpret_cast<HDC>(wparam));
      return 1;
    case WM_GETDLGCODE:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return 0;
    default:
      return DefWindowProcW(dialog, message, wparam, lparam);
  }
}

}  // namespace

extern "C" LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // The reference keeps the window's record alive while the procedure runs, even if it destroys
  // the dialog.
  Ref keep = FindRef(dialog);
  if (!keep) return 0;
  DLGPROC proc = keep->dlgProc;
  if (proc != nullptr) {
    // Clears the result of the previous message. A message sent to the same dialog from inside the
    // procedure clears it too, so DWLP_MSGRESULT has to be set after such calls.
    keep->msgResult = 0;
    const INT_PTR handled = proc(dialog, message, wparam, lparam);
    if (handled) {
      if (ReturnsDirectly(message)) return handled;
      Window* w = Find(dialog);
      // A window destroyed meanwhile still answers from its record.
      return w ? w->msgResult : keep->msgResult;
    }
    if (!Find(dialog)) return 0;
  }
  return DefaultDialogHandling(dialog, message, wparam, lparam);
}

namespace plat {

namespace {
// A template in memory takes precedence over a name. The id stays 0 when the template can't be
// found or identified.
std::optional<plat::user::DialogDescription> DescribeFor(HINSTANCE instance, LPCWSTR name, LPCDLGTEMPLATEW indirect,
                                                        int* id) {
  *id = 0;
  if (indirect) {
    auto d = plat::user::ParseDialogTemplate(indirect, 0);
    if (d) *id = plat::user::IdentifyTemplate(instance, indirect, *d);
    return d;
  }
  auto found = plat::user::FindDialogTemplate(instance, name);
  if (!found) return std::nullopt;
  *id = found->id;
  return plat::user::ParseDialogTemplate(found->data, found->size);
}
}  // namespace

HWND CreateChildDialog(HINSTANCE instance, LPCWSTR name, LPCDLGTEMPLATEW indirect, HWND parent, DLGPROC proc,
                       LPARAM param, bool template_id_as_control_id) {
  int id = 0;
  auto d = DescribeFor(instance, name, indirect, &id);
  if (!d) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // The styles of a top-level window go, and WS_VISIBLE with them, so the child stays hidden until
  // the caller shows it.
  d->style &= ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME);
  d->style |= WS_CHILD | DS_CONTROL;
  return plat::user::CreateDialogFrom(instance, *d, id, parent, proc, param, false,
                                      template_id_as_control_id ? id : 0);
}

std::u16string DialogTemplateCaption(HINSTANCE instance, LPCWSTR name, LPCDLGTEMPLATEW indirect) {
  int id = 0;
  auto d = DescribeFor(instance, name, indirect, &id);
  return d ? d->caption : std::u16string();
}

// Gives the size that CreateDialogFrom would pass for this template, with no allowance for borders
// or a caption, or zero by zero when there is no readable template.
SIZE DialogTemplateSize(HINSTANCE instance, LPCWSTR name, LPCDLGTEMPLATEW indirect) {
  int id = 0;
  auto d = DescribeFor(instance, name, indirect, &id);
  if (!d) return SIZE{0, 0};
  const RECT r = DialogUnitsToPixels(0, 0, d->cx, d->cy);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace plat
