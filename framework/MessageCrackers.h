/*
 * Connects the untyped message parameters to typed member functions. A row macro puts the message,
 * code and id range next to an adapter instantiated for one handler; when the row is chosen, the
 * adapter casts the target to the handler's class, unpacks AFX_MSGCALL and calls it. Because the
 * handler is a template argument, all adapters share one plain function pointer type, and a
 * handler whose parameters do not fit is a compile error. The adapter's result is either the
 * message's result or, for commands and notifications, whether it was handled.
 */
#pragma once
// Message adapters and the ON_* rows. Each adapter unpacks one message form into its
// handler's typed parameters; the handler is the template argument, so one row of a
// message map names both. Included by framework/Wnd.h.

#include "framework/Menu.h"

// A declaration is enough, since only a pointer to it is cast and passed on.
class CCmdUI;

// Left undefined, so a template argument that is not a member pointer fails to compile.
template <class T>
struct AfxHandlerClass;
template <class C, class F>
struct AfxHandlerClass<F C::*> {
    using type = C;
};

// The object whose member pfn is.
template <auto pfn>
auto* AfxThis(CCmdTarget* pTarget)
{
    // The cast is not checked at run time: a row may only be used with a target that really is of
    // the handler's class or derives from it. The class must be complete where the map is defined.
    return static_cast<typename AfxHandlerClass<decltype(pfn)>::type*>(pTarget);
}

inline CPoint AfxPointOf(LPARAM lParam)
{
    // The casts to short keep the sign, as coordinates can be negative on monitors left of or
    // above the primary one, or while the mouse is captured. A low word of 0xFFF6 gives -10, not
    // 65526.
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

// void f(): a plain message, a command, a control notification. Always handled.
template <auto pfn>
LRESULT AfxAdaptVoid(CCmdTarget* p, const AFX_MSGCALL&)
{
    (AfxThis<pfn>(p)->*pfn)();
    return TRUE;
}

// BOOL f(): handled as the handler says (_EX reflection, end session query).
template <auto pfn>
LRESULT AfxAdaptBool(CCmdTarget* p, const AFX_MSGCALL&)
{
    return (AfxThis<pfn>(p)->*pfn)();
}

// The handler's result goes back to Windows: 0 lets creation go on, -1 makes it fail.
template <auto pfn>
LRESULT AfxAdaptCreate(CCmdTarget* p, const AFX_MSGCALL& c)
{
    return (AfxThis<pfn>(p)->*pfn)(reinterpret_cast<LPCREATESTRUCTW>(c.lParam));
}

// wParam is the kind of sizing, such as SIZE_MINIMIZED; the new client width and height are in the
// low and high words of lParam.
template <auto pfn>
LRESULT AfxAdaptSize(CCmdTarget* p, const AFX_MSGCALL& c)
{
    (AfxThis<pfn>(p)->*pfn)(static_cast<UINT>(c.wParam), static_cast<short>(LOWORD(c.lParam)),
                            static_cast<short>(HIWORD(c.lParam)));
    return 0;
}

// A nonzero result says that the background is erased; zero leaves it marked for erasing in the
// next BeginPaint. CDC does not depend on the template parameter, so it must be complete before
// this header is read.
template <auto pfn>
LRESULT AfxAdaptEraseBkgnd(CCmdTarget* p, const AFX_MSGCALL& c)
{
    return (AfxThis<pfn>(p)->*pfn)(CDC::FromHandle(reinterpret_cast<HDC>(c.wParam)));
}

template <auto pfn>
LRESULT AfxAdaptTimer(CCmdTarget* p, const AFX_MSGCALL& c)
{
    (AfxThis<pfn>(p)->*pfn)(static_cast<UINT_PTR>(c.wParam));
    return 0;
}

// nCtlColor is CTLCOLOR_MSGBOX ... CTLCOLOR_STATIC, in the order of the messages.
template <auto pfn>
LRESULT AfxAdaptCtlColor(CCmdTarget* p, const AFX_MSGCALL& c)
{
    // The subtraction needs the message as it was sent, not the WM_CTLCOLOR of the row.
    // WM_CTLCOLORSTATIC is 0x0138 and WM_CTLCOLORMSGBOX 0x0132, which gives 6, the value of
    // CTLCOLOR_STATIC. The brush returned is the message's result.
    return reinterpret_cast<LRESULT>((AfxThis<pfn>(p)->*pfn)(CDC::FromHandle(reinterpret_cast<HDC>(c.wParam)),
                                                             CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam)),
                                                             c.message - WM_CTLCOLORMSGBOX));
}

template <auto pfn>
LRESULT AfxAdaptMouse(CCmdTarget* p, const AFX_MSGCALL& c)
{
    (AfxThis<pfn>(p)->*pfn)(static_cast<UINT>(c.wParam), AfxPointOf(c.lParam));
    return 0;
}

// lParam is null when the window's own scroll bar is used and not a control. The high word is a
// position only for the thumb codes and holds just 16 bits, so longer ranges need GetScrollInfo.
template <auto pfn>
LRESULT AfxAdaptScroll(CCmdTarget* p, const AFX_MSGCALL& c)
{
    (AfxThis<pfn>(p)->*pfn)(LOWORD(c.wParam), HIWORD(c.wParam),
                            CScrollBar::FromHandle(reinterpret_cast<HWND>(c.lParam)));
    return 0;
}

// The low word is the repeat count, the high word the scan code and key flags. An lParam of
// 0x001E0001 arrives as count 1 and flags 0x001E.
template <auto pfn>
LRESULT AfxAdaptKey(CCmdTarget* p, const AFX_MSGCALL& c)
{
    (AfxThis<pfn>(p)->*pfn)(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
    return 0;
}

// wParam is the other window: the one losing focus for WM_SETFOCUS, the one gaining it for
// WM_KILLFOCUS. It can be null.
template <auto pfn>
LRESULT AfxAdaptFocus(CCmdTarget* p, const AFX_MSGCALL& c)
{
    (AfxThis<pfn>(p)->*pfn)(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)));
    return 0;
}

// The handler changes the limits in place. A top-level window can get this message before
// WM_CREATE, so the handler must not count on what OnCreate sets up.
template <auto pfn>
LRESULT AfxAdaptMinMax(CCmdTarget* p, const AFX_MSGCALL& c)
{
    (AfxThis<pfn>(p)->*pfn)(reinterpret_cast<MINMAXINFO*>(c.lParam));
    return 0;
}

template <auto pfn>
LRESULT AfxAdaptPosChanged(CCmdTarget* p, const AFX_MSGCALL& c)
{
    (AfxThis<pfn>(p)->*pfn)(reinterpret_cast<WINDOWPOS*>(c.lParam));
    return 0;
}

// WM_SETCURSOR, WM_MOUSEACTIVATE: a window, the hit test and the mouse message.
template <auto pfn>
LRESULT AfxAdaptHitTest(CCmdTarget* p, const AFX_MSGCALL& c)
{
    return (AfxThis<pfn>(p)->*pfn)(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), LOWORD(c.lParam),
                                   HIWORD(c.lParam));
}

// The flag is FALSE when the session is not ending after all, so a handler has to test it before
// shutting down.
template <auto pfn>
LRESULT AfxAdaptEndSession(CCmdTarget* p, const AFX_MSGCALL& c)
{
    (AfxThis<pfn>(p)->*pfn)(static_cast<BOOL>(c.wParam));
    return 0;
}

template <auto pfn>
LRESULT AfxAdaptPower(CCmdTarget* p, const AFX_MSGCALL& c)
{
    return (AfxThis<pfn>(p)->*pfn)(static_cast<UINT>(c.wParam), c.lParam);
}

// The status is 0 when the message comes from a ShowWindow call; other values give another cause,
// such as the owner being minimised.
template <auto pfn>
LRESULT AfxAdaptShowWindow(CCmdTarget* p, const AFX_MSGCALL& c)
{
    (AfxThis<pfn>(p)->*pfn)(static_cast<BOOL>(c.wParam), static_cast<UINT>(c.lParam));
    return 0;
}

// The point is in screen coordinates. A menu asked for from the keyboard has an lParam of -1,
// which AfxPointOf turns into (-1, -1), so the handler has to choose a place itself.
template <auto pfn>
LRESULT AfxAdaptContextMenu(CCmdTarget* p, const AFX_MSGCALL& c)
{
    (AfxThis<pfn>(p)->*pfn)(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), AfxPointOf(c.lParam));
    return 0;
}

// The low word is the position of the item that opens the menu; the high word is nonzero for the
// window's system menu.
template <auto pfn>
LRESULT AfxAdaptInitMenuPopup(CCmdTarget* p, const AFX_MSGCALL& c)
{
    (AfxThis<pfn>(p)->*pfn)(CMenu::FromHandle(reinterpret_cast<HMENU>(c.wParam)), LOWORD(c.lParam),
                            static_cast<BOOL>(HIWORD(c.lParam)));
    return 0;
}

template <auto pfn>
LRESULT AfxAdaptMessage(CCmdTarget* p, const AFX_MSGCALL& c)
{
    return (AfxThis<pfn>(p)->*pfn)(c.wParam, c.lParam);
}

// ON_COMMAND_RANGE, ON_CONTROL_RANGE: the command or control id in wParam.
template <auto pfn>
LRESULT AfxAdaptRange(CCmdTarget* p, const AFX_MSGCALL& c)
{
    (AfxThis<pfn>(p)->*pfn)(static_cast<UINT>(c.wParam));
    return TRUE;
}

// pExtra is cast unchecked, so a CN_UPDATE_COMMAND_UI lookup must be called with a CCmdUI behind
// it.
template <auto pfn>
LRESULT AfxAdaptCmdUI(CCmdTarget* p, const AFX_MSGCALL& c)
{
    (AfxThis<pfn>(p)->*pfn)(static_cast<CCmdUI*>(c.pExtra));
    return TRUE;
}

// WM_NOTIFY: the header in lParam, the result slot in pExtra.
template <auto pfn>
LRESULT AfxAdaptNotify(CCmdTarget* p, const AFX_MSGCALL& c)
{
    (AfxThis<pfn>(p)->*pfn)(reinterpret_cast<NMHDR*>(c.lParam), static_cast<LRESULT*>(c.pExtra));
    return TRUE;
}

// Here the handler's own BOOL decides whether the notification counts as handled; the value for
// the sender still goes through the result slot.
template <auto pfn>
LRESULT AfxAdaptNotifyEx(CCmdTarget* p, const AFX_MSGCALL& c)
{
    return (AfxThis<pfn>(p)->*pfn)(reinterpret_cast<NMHDR*>(c.lParam), static_cast<LRESULT*>(c.pExtra));
}

template <auto pfn>
LRESULT AfxAdaptDrawItem(CCmdTarget* p, const AFX_MSGCALL& c)
{
    (AfxThis<pfn>(p)->*pfn)(reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam));
    return TRUE;
}

template <auto pfn>
LRESULT AfxAdaptMeasureItem(CCmdTarget* p, const AFX_MSGCALL& c)
{
    (AfxThis<pfn>(p)->*pfn)(reinterpret_cast<LPMEASUREITEMSTRUCT>(c.lParam));
    return TRUE;
}

// Window messages
#define ON_WM_CREATE() {WM_CREATE, 0, 0, 0, AfxAdaptCreate<&ThisClass::OnCreate>},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, AfxAdaptVoid<&ThisClass::OnDestroy>},
#define ON_WM_NCDESTROY() {WM_NCDESTROY, 0, 0, 0, AfxAdaptVoid<&ThisClass::OnNcDestroy>},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, AfxAdaptVoid<&ThisClass::OnClose>},
#define ON_WM_SIZE() {WM_SIZE, 0, 0, 0, AfxAdaptSize<&ThisClass::OnSize>},
// The handler gets no device context. It has to validate the update region, normally with
// BeginPaint, or Windows keeps sending WM_PAINT.
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, AfxAdaptVoid<&ThisClass::OnPaint>},
#define ON_WM_ERASEBKGND() {WM_ERASEBKGND, 0, 0, 0, AfxAdaptEraseBkgnd<&ThisClass::OnEraseBkgnd>},
#define ON_WM_TIMER() {WM_TIMER, 0, 0, 0, AfxAdaptTimer<&ThisClass::OnTimer>},
#define ON_WM_CTLCOLOR() {WM_CTLCOLOR, 0, 0, 0, AfxAdaptCtlColor<&ThisClass::OnCtlColor>},
#define ON_WM_LBUTTONDOWN() {WM_LBUTTONDOWN, 0, 0, 0, AfxAdaptMouse<&ThisClass::OnLButtonDown>},
#define ON_WM_LBUTTONUP() {WM_LBUTTONUP, 0, 0, 0, AfxAdaptMouse<&ThisClass::OnLButtonUp>},
// Sent only to windows whose class has the CS_DBLCLKS style.
#define ON_WM_LBUTTONDBLCLK() {WM_LBUTTONDBLCLK, 0, 0, 0, AfxAdaptMouse<&ThisClass::OnLButtonDblClk>},
#define ON_WM_RBUTTONDOWN() {WM_RBUTTONDOWN, 0, 0, 0, AfxAdaptMouse<&ThisClass::OnRButtonDown>},
#define ON_WM_RBUTTONUP() {WM_RBUTTONUP, 0, 0, 0, AfxAdaptMouse<&ThisClass::OnRButtonUp>},
#define ON_WM_MOUSEMOVE() {WM_MOUSEMOVE, 0, 0, 0, AfxAdaptMouse<&ThisClass::OnMouseMove>},
#define ON_WM_HSCROLL() {WM_HSCROLL, 0, 0, 0, AfxAdaptScroll<&ThisClass::OnHScroll>},
#define ON_WM_VSCROLL() {WM_VSCROLL, 0, 0, 0, AfxAdaptScroll<&ThisClass::OnVScroll>},
#define ON_WM_CHAR() {WM_CHAR, 0, 0, 0, AfxAdaptKey<&ThisClass::OnChar>},
#define ON_WM_KEYDOWN() {WM_KEYDOWN, 0, 0, 0, AfxAdaptKey<&ThisClass::OnKeyDown>},
#define ON_WM_SETFOCUS() {WM_SETFOCUS, 0, 0, 0, AfxAdaptFocus<&ThisClass::OnSetFocus>},
#define ON_WM_KILLFOCUS() {WM_KILLFOCUS, 0, 0, 0, AfxAdaptFocus<&ThisClass::OnKillFocus>},
#define ON_WM_GETMINMAXINFO() {WM_GETMINMAXINFO, 0, 0, 0, AfxAdaptMinMax<&ThisClass::OnGetMinMaxInfo>},
#define ON_WM_SETCURSOR() {WM_SETCURSOR, 0, 0, 0, AfxAdaptHitTest<&ThisClass::OnSetCursor>},
#define ON_WM_MOUSEACTIVATE() {WM_MOUSEACTIVATE, 0, 0, 0, AfxAdaptHitTest<&ThisClass::OnMouseActivate>},
// Default processing of this message is what sends WM_SIZE and WM_MOVE, so a handler that does not
// pass it on also stops OnSize.
#define ON_WM_WINDOWPOSCHANGED() {WM_WINDOWPOSCHANGED, 0, 0, 0, AfxAdaptPosChanged<&ThisClass::OnWindowPosChanged>},
// A FALSE from the handler refuses the end of the session.
#define ON_WM_QUERYENDSESSION() {WM_QUERYENDSESSION, 0, 0, 0, AfxAdaptBool<&ThisClass::OnQueryEndSession>},
#define ON_WM_ENDSESSION() {WM_ENDSESSION, 0, 0, 0, AfxAdaptEndSession<&ThisClass::OnEndSession>},
#define ON_WM_POWERBROADCAST() {WM_POWERBROADCAST, 0, 0, 0, AfxAdaptPower<&ThisClass::OnPowerBroadcast>},
#define ON_WM_SHOWWINDOW() {WM_SHOWWINDOW, 0, 0, 0, AfxAdaptShowWindow<&ThisClass::OnShowWindow>},
#define ON_WM_INITMENUPOPUP() {WM_INITMENUPOPUP, 0, 0, 0, AfxAdaptInitMenuPopup<&ThisClass::OnInitMenuPopup>},
#define ON_WM_CONTEXTMENU() {WM_CONTEXTMENU, 0, 0, 0, AfxAdaptContextMenu<&ThisClass::OnContextMenu>},
// LRESULT f(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) {message, 0, 0, 0, AfxAdaptMessage<memberFxn>},

// Commands and control notifications: void f()
#define ON_COMMAND(id, memberFxn) {WM_COMMAND, CN_COMMAND, id, id, AfxAdaptVoid<memberFxn>},
// void f(UINT nID)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) {WM_COMMAND, CN_COMMAND, id, idLast, AfxAdaptRange<memberFxn>},
// void f(CCmdUI*)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) {WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, AfxAdaptCmdUI<memberFxn>},
// The same id fills both ends of the range, so the row matches exactly one control.
#define ON_CONTROL(code, id, memberFxn) {WM_COMMAND, code, id, id, AfxAdaptVoid<memberFxn>},
// void f(UINT nID): one notification code from any control of an id range.
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) {WM_COMMAND, code, id, idLast, AfxAdaptRange<memberFxn>},
// BN_CLICKED is 0, as is CN_COMMAND, so this row equals an ON_COMMAND row for the same id. One
// handler therefore serves a button and a menu item, and of two such rows in a table the first is
// found.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// void f(NMHDR*, LRESULT*)
#define ON_NOTIFY(code, id, memberFxn) {WM_NOTIFY, static_cast<UINT>(code), id, id, AfxAdaptNotify<memberFxn>},

// Reflected notifications, handled by the control's own object. A plain row keeps the
// notification from the parent; an _EX row's handler returns TRUE to keep it.
#define ON_CONTROL_REFLECT(code, memberFxn) {WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, AfxAdaptVoid<memberFxn>},
#define ON_CONTROL_REFLECT_EX(code, memberFxn) {WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, AfxAdaptBool<memberFxn>},
// Reflected rows have the id range 0 to 0 and so match only a lookup with id 0; the control's own
// map needs no id. The cast lets a negative code stand in the braces: -2 becomes 0xFFFFFFFE.
#define ON_NOTIFY_REFLECT(code, memberFxn) \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, AfxAdaptNotify<memberFxn>},
#define ON_NOTIFY_REFLECT_EX(code, memberFxn) \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, AfxAdaptNotifyEx<memberFxn>},
// void DrawItem(LPDRAWITEMSTRUCT), void MeasureItem(LPMEASUREITEMSTRUCT)
#define ON_WM_DRAWITEM_REFLECT() {WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0, AfxAdaptDrawItem<&ThisClass::DrawItem>},
// The offset keeps a control's own drawing and measuring apart from the messages it gets as a
// parent: WM_MEASUREITEM, 0x002C, is looked up as 0xBC2C.
#define ON_WM_MEASUREITEM_REFLECT() \
    {WM_REFLECT_BASE + WM_MEASUREITEM, 0, 0, 0, AfxAdaptMeasureItem<&ThisClass::MeasureItem>},
