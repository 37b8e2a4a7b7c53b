#pragma once
// CCmdTarget: the base of every class with a message map; routes commands to its map.

#include "framework/MessageMap.h"

class CCmdTarget {
public:
    // Construction
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Operations: the wait cursor while this object works (see CWaitCursor).
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // Overridables
    // nCode is CN_COMMAND, CN_UPDATE_COMMAND_UI (pExtra is the CCmdUI*) or a control
    // notification code. With pHandlerInfo non-null the handler is only looked for: TRUE
    // when one exists, and nothing is called.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

    static const AFX_MSGMAP messageMap;
    virtual const AFX_MSGMAP* GetMessageMap() const { return &messageMap; }
};

// A class factory in place of a run-time class: document templates, frames and splitters
// create documents, frames and views through it.
//     new CMultiDocTemplate(IDR_DATA, AfxCreateObject<CDataDoc>, AfxCreateObject<CChildFrame>,
//                           AfxCreateObject<CDataView>);
using AFX_CREATE_FN = CCmdTarget* (*)();

template <class T>
CCmdTarget* AfxCreateObject()
{
    return new T;
}

// Shows the wait cursor from construction to destruction.
class CWaitCursor {
public:
    CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    ~CWaitCursor();
    // A class factory in place of a run-time class: document templates, frames and splitters
// create documents, frames and views through it.
//     new CMultiDocTemplate(IDR_DATA, AfxCreateObject<CDataDoc>, AfxCreateObject<CChildFrame>,
//                           AfxCreateObject<CDataView>);
using AFX_CREATE_FN = CCmdTarget* (*)();

template <class T>
CCmdTarget* AfxCreateObject()
{
    return new T;
}

// Shows the wait cursor again after something (a message box) changed the cursor.
    void Restore();
};
