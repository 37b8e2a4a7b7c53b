/*
 * Finds the handler for a message or command by walking a chain of message maps from a class to
 * its bases, and keeps a nested wait cursor. OnCmdMsg starts from the map GetMessageMap returns
 * and runs, or only looks for, the entry found. The wait cursor's state belongs to the thread, not
 * to an object, so CWaitCursor can work through temporary CCmdTarget objects.
 */
#include "framework/CmdTarget.h"

namespace {

// A null pfnAdapter ends a table, so even an empty map needs this entry.
const AFX_MSGMAP_ENTRY g_noEntries[] = {{0, 0, 0, 0, nullptr}};

// Nesting depth of wait cursors on this thread and the cursor to restore at the end.
thread_local int t_nWaitCursor = 0;
thread_local HCURSOR t_hcurRestore = nullptr;

}  // namespace

const AFX_MSGMAP CCmdTarget::messageMap = {nullptr, g_noEntries};

// The first match wins, so a derived class's entry hides its base's. An entry with nID 100 and
// nLastID 103 takes 102 but not 104.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID)
{
    for (; pMap != nullptr; pMap = pMap->pBaseMap) {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfnAdapter != nullptr; ++pEntry) {
            if (pEntry->nMessage == nMessage && pEntry->nCode == nCode && nID >= pEntry->nID &&
                nID <= pEntry->nLastID)
                return pEntry;
        }
    }
    return nullptr;
}

// Operations

void CCmdTarget::BeginWaitCursor()
{
    HCURSOR hcurPrevious = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    // Only the outermost call saves the cursor; a nested one would save the wait cursor itself.
    if (t_nWaitCursor++ == 0)
        t_hcurRestore = hcurPrevious;
}

void CCmdTarget::EndWaitCursor()
{
    if (t_nWaitCursor == 0)
        return;
    if (--t_nWaitCursor == 0)
        ::SetCursor(t_hcurRestore != nullptr ? t_hcurRestore : ::LoadCursorW(nullptr, IDC_ARROW));
}

void CCmdTarget::RestoreWaitCursor()
{
    if (t_nWaitCursor > 0)
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

// Overridables

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(GetMessageMap(), WM_COMMAND, static_cast<UINT>(nCode), nID);
    if (pEntry == nullptr)
        return FALSE;
    if (pHandlerInfo != nullptr)
        return TRUE;
    return static_cast<BOOL>(pEntry->pfnAdapter(this, AFX_MSGCALL{WM_COMMAND, nID, 0, pExtra}));
}

// CWaitCursor

CWaitCursor::CWaitCursor()
{
    CCmdTarget().BeginWaitCursor();
}

CWaitCursor::~CWaitCursor()
{
    CCmdTarget().EndWaitCursor();
}

void CWaitCursor::Restore()
{
    CCmdTarget().RestoreWaitCursor();
}
