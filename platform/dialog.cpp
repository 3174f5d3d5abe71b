// Dialogs from the templates of the resource script: modeless ones, and modal ones that
// run a message loop of their own while their owner takes no input.
#include <algorithm>
#include <string>

#include "wm_input.h"
#include "resource_data.h"
#include "startup_report.h"
#include "wm_internal.h"

namespace wm_detail {

// The window is looked up after SetFocus, as focus handlers may destroy it. In an Edit, start 0
// and end -1 select the whole text, so typing replaces it.
void FocusControl(HWND w) {
    SetFocus(w);
    WindowRec* r = Live(w);
    if (r && SameName(r->className, "Edit")) SendMessage(w, EM_SETSEL, 0, MAKELPARAM(0, -1));
}

}  // namespace wm_detail

using namespace wm_detail;

// A no-op on purpose: with one data segment a procedure needs no instance thunk.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }

namespace {

// Builds the window hidden, adds its controls, sends WM_INITDIALOG and only then shows it if the
// template asks for that. Returns null when the template or its class is not found.
HWND CreateFromTemplate(HINSTANCE inst, const char* templateName, HWND owner, FARPROC dlgProc) {
    RegisterBuiltIns();
    const DialogTemplateRec* t = FindDialogTemplate(templateName);
    if (!t) return nullptr;
    const ClassRec* cls = FindClass(t->className && *t->className ? t->className : "Static");
    if (!cls) return nullptr;
    // A copy, so that putting in dlgProc leaves the registered class alone. A template that names
    // its own class keeps that class's procedure, and dlgProc is ignored.
    ClassRec own = *cls;
    if (dlgProc && !(t->className && *t->className)) own.wc.lpfnWndProc = reinterpret_cast<WindowProc>(dlgProc);
    // Two pixels per dialog unit. A dialog's place is relative to its owner's client area.
    RECT r{t->x * 2, t->y * 2, t->x * 2 + t->cx * 2, t->y * 2 + t->cy * 2};
    if (WindowRec* o = Live(owner)) {
        // For example, x 10 and cx 50 give 20 to 120; an owner at 30 moves that to 50 to 150.
        POINT op = TopPosition(TopLevelOf(o));
        r.left += op.x, r.right += op.x, r.top += op.y, r.bottom += op.y;
    }
    // The first dialog made without an owner becomes the main window and sits at (0, 0), whatever
    // place its template gives.
    bool isMain = !owner && !S().main;
    if (isMain) r = RECT{0, 0, t->cx * 2, t->cy * 2};
    std::string menuName = t->menuName && *t->menuName ? t->menuName : own.menuName;
    if (isMain) startup::Mark("font-brush-classes");
    HWND dlg = MakeWindow(&own, t->caption, t->style & ~WS_VISIBLE, r, owner, false, 0, inst, nullptr, menuName);
    if (isMain) startup::Mark("wm-create");
    if (!Live(dlg)) return nullptr;
    Live(dlg)->dialogName = t->name;
    if (isMain) S().main = dlg;
    HWND firstTab = nullptr;
    for (int i = 0; i < t->itemCount; ++i) {
        const DialogItemRec& it = t->items[i];
        const ClassRec* ic = FindClass(it.className);
        // An item of an unknown class is left out; the rest of the dialog is still built.
        if (!ic) continue;
        RECT ir{it.x * 2, it.y * 2, it.x * 2 + it.cx * 2, it.y * 2 + it.cy * 2};
        HWND c = MakeWindow(ic, it.text, it.style | WS_CHILD, ir, dlg, true, it.id, inst, nullptr, "");
        WindowRec* cr = Live(c);
        if (cr && !firstTab && (it.style & WS_TABSTOP) && SameName(cr->className, "Edit")) firstTab = c;
    }
    // A nonzero answer lets the first Edit with WS_TABSTOP take the focus; zero leaves the focus
    // as the procedure set it.
    if (SendMessage(dlg, WM_INITDIALOG, 0, 0) && firstTab) FocusControl(firstTab);
    // Looked up again, since the procedure may have destroyed the dialog during WM_INITDIALOG.
    WindowRec* d = Live(dlg);
    if (d && (t->style & WS_VISIBLE)) {
        d->visible = true;
        Invalidate(d, ClientRect(d));
    }
    return dlg;
}

}  // namespace

HWND CreateDialog(HINSTANCE inst, const char* templateName, HWND owner, FARPROC dlgProc) {
    return CreateFromTemplate(inst, templateName, owner, dlgProc);
}

// Returns the value given to EndDialog, or -1 when the dialog could not be made.
int DialogBox(HINSTANCE inst, const char* templateName, HWND owner, FARPROC dlgProc) {
    WindowRec* b = ActiveTop();
    HWND below = b ? b->handle : nullptr;
    if (below) Activate(below, WA_INACTIVE);
    // The owner is disabled while its dialog is up: no input, and its menu stays shut.
    WindowRec* o = TopLevelOf(Live(owner));
    HWND ownerTop = o ? o->handle : nullptr;
    // A count, not a flag, so nested dialogs of one owner each undo only their own step. It is
    // raised before creation, so the owner is already disabled during WM_INITDIALOG.
    if (o) ++o->disabled;
    auto enableOwner = [&] {
        if (WindowRec* r = Live(ownerTop)) --r->disabled;
    };
    HWND dlg = CreateFromTemplate(inst, templateName, owner, dlgProc);
    if (!Live(dlg)) {
        enableOwner();
        if (below) Activate(below, WA_ACTIVE);
        return -1;
    }
    Live(dlg)->visible = true;
    Activate(dlg, WA_ACTIVE);
    MSG msg;
    int result = 0;
    for (;;) {
        WindowRec* d = Live(dlg);
        if (!d) break;
        // Copied before each message, because the record may be gone after the dispatch. An
        // EndDialog called from WM_INITDIALOG ends the loop here before any message is fetched.
        result = d->dialogResult;
        if (d->dialogEnded || S().quit) break;
        if (!GetMessage(&msg, nullptr, 0, 0)) break;
        DispatchMessage(&msg);
    }
    DestroyWindow(dlg);
    enableOwner();
    if (Live(below)) Activate(below, WA_ACTIVE);
    return result;
}

// Only marks the dialog; the loop in DialogBox sees the mark once the current message returns, and
// destroys the window there. The procedure can thus go on using hDlg after this call.
BOOL EndDialog(HWND hDlg, int result) {
    WindowRec* d = Live(hDlg);
    if (!d) return FALSE;
    d->dialogEnded = true;
    d->dialogResult = result;
    return TRUE;
}

namespace wm {

// Searches topLevels from the back and skips the main window, which has a dialogName too. The
// pointer belongs to the window's record, so it must not be kept beyond it.
const char* OpenDialogName() {
    for (auto it = S().topLevels.rbegin(); it != S().topLevels.rend(); ++it)
        if ((*it)->handle != S().main && !(*it)->destroyed && !(*it)->dialogName.empty())
            return (*it)->dialogName.c_str();
    return nullptr;
}

namespace {
// A control's client area in the main window's client pixels.
RECT RectInMain(WindowRec* w, WindowRec* top) {
    POINT in = OriginInTop(w), at = TopPosition(top);
    RECT size = ClientRect(w);
    return {at.x + in.x, at.y + in.y, at.x + in.x + size.right, at.y + in.y + size.bottom};
}
}  // namespace

// The active window is asked before the main one, so its control wins when both use the same id.
// When neither has it, rc stays untouched.
bool ControlRect(int id, RECT* rc) {
    for (WindowRec* top : {ActiveTop(), Live(S().main)}) {
        WindowRec* w = top ? Live(GetDlgItem(top->handle, id)) : nullptr;
        if (!w) continue;
        *rc = RectInMain(w, top);
        return true;
    }
    return false;
}

// Succeeds only for a visible Edit inside the active top-level window; otherwise out is left as it
// was.
bool FocusedEdit(EditFocus* out) {
    WindowRec* w = Live(S().focus);
    WindowRec* top = w ? TopLevelOf(w) : nullptr;
    if (!w || !top || top != ActiveTop() || !w->visible || !top->visible || !SameName(w->className, "Edit"))
        return false;
    char text[256];
    const LRESULT n = SendMessage(w->handle, WM_GETTEXT, sizeof text, LPARAM(text));
    const DWORD sel = DWORD(SendMessage(w->handle, EM_GETSEL, 0, 0));
    out->field = w->handle;
    // A negative length would become a huge size_t, so it counts as empty.
    out->text.assign(text, size_t(std::max<LRESULT>(n, 0)));
    out->selStart = LOWORD(sel);
    out->selEnd = HIWORD(sel);
    out->rect = RectInMain(w, top);
    return true;
}

}  // namespace wm
