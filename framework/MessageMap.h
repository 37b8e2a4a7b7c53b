#pragma once
// Message maps: each class that handles messages has a static table of rows
//     {message, notification code, first id, last id, adapter}
// and a pointer to its base class's table. AfxFindMessageEntry walks a class's table,
// then its base's, and returns the first matching row; the row's adapter unpacks the
// message parameters and calls the handler (framework/MessageCrackers.h).
//
//     // in the class:            DECLARE_MESSAGE_MAP()
//     // in its source file:
//     BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//         ON_WM_SIZE()
//         ON_BN_CLICKED(IDC_APPLY, &CMyWnd::OnApply)
//     END_MESSAGE_MAP()
//
// Use BEGIN_MESSAGE_MAP at global namespace scope (it defines a specialisation of
// AfxMessageMapRows, which lives there); the class itself may sit in any namespace.

#include <windows.h>

class CCmdTarget;

// What an adapter receives: the message as Windows sent it, plus an extra pointer for
// command-UI (CCmdUI*) and notification results (LRESULT*).
struct AFX_MSGCALL {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    void* pExtra;
};

using AFX_MSG_ADAPTER = LRESULT (*)(CCmdTarget* pTarget, const AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    AFX_MSG_ADAPTER pfnAdapter;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* pBaseMap;
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Pseudo messages of the tables. Reflected notifications are the original message plus
// WM_REFLECT_BASE; all six WM_CTLCOLOR* messages share the row of WM_CTLCOLOR.
constexpr UINT WM_REFLECT_BASE = 0xBC00;
#ifndef WM_CTLCOLOR
constexpr UINT WM_CTLCOLOR = 0x0019;
#endif
// The command code of menu and accelerator commands, and of update requests.
constexpr UINT CN_COMMAND = 0;
constexpr UINT CN_UPDATE_COMMAND_UI = 0xFFFFFFFF;

// The first row of pMap or of a base table whose message and code match and whose id
// range holds nID; null when none does.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID);

// Holds the rows of class T; ThisClass names T inside the rows.
template <class T>
struct AfxMessageMapRows {
    using ThisClass = T;
    static const AFX_MSGMAP_ENTRY entries[];
};

#define DECLARE_MESSAGE_MAP()                                                  \
public:                                                                        \
    static const AFX_MSGMAP messageMap;                                        \
    const AFX_MSGMAP* GetMessageMap() const override { return &messageMap; }   \
    template <class>                                                           \
    friend struct ::AfxMessageMapRows;                                         \
                                                                               \
protected:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                            \
    template <>                                                                           \
    const AFX_MSGMAP_ENTRY AfxMessageMapRows<theClass>::entries[];                        \
    const AFX_MSGMAP theClass::messageMap = {&baseClass::messageMap,                      \
                                             AfxMessageMapRows<theClass>::entries};       \
    template <>                                                                           \
    const AFX_MSGMAP_ENTRY AfxMessageMapRows<theClass>::entries[] = {

#define END_MESSAGE_MAP() \
    {0, 0, 0, 0, nullptr} \
    }                     \
    ;
