// Subclasses the frame's MDI client so that an MDI child that becomes active never installs a
// menu in the frame, which has none.
#pragma once

#include "framework/Wnd.h"

class CDummyWnd : public CWnd
{
public:
    DECLARE_MESSAGE_MAP()

    LRESULT OnMDISetMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnMDIRefreshMenu(WPARAM wParam, LPARAM lParam);
};
