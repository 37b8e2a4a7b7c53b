/*
 * Answers the two MDI menu messages with 0 instead of passing them to default handling.
 */
#include "shell/DummyWnd.h"

BEGIN_MESSAGE_MAP(CDummyWnd, CWnd)
    ON_MESSAGE(WM_MDISETMENU, &CDummyWnd::OnMDISetMenu)
    ON_MESSAGE(WM_MDIREFRESHMENU, &CDummyWnd::OnMDIRefreshMenu)
END_MESSAGE_MAP()

LRESULT CDummyWnd::OnMDISetMenu(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CDummyWnd::OnMDIRefreshMenu(WPARAM, LPARAM)
{
    return 0;
}
