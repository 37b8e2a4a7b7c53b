// What the shell uses of the display layer's windows and dialogs, which sit a layer above it: the
// communication-failure dialog, the integration setup dialog and the LED readouts of the Measure
// bar. The program hands them in with its pages and views; an entry left empty leaves that
// window out (nothing is shown, the command does nothing).
#pragma once

#include <windows.h>

#include <map>
#include <memory>

#include "framework/Geometry.h"
#include "framework/String.h"

class CWnd;

// Character, or indicator value as a character code, to the id of a bitmap resource.
using ReadoutGlyphs = std::map<wchar_t, UINT>;

// One LED readout: a visible child of its bar at m_rect with control id m_nId.
struct ReadoutDescription
{
    CRect m_rect;
    UINT m_nId = 0;
    int m_nLayout = 0;
    ReadoutGlyphs m_mapGlyph;
    ReadoutGlyphs m_mapIndicator1;
    ReadoutGlyphs m_mapIndicator2;
};

struct DisplayServices
{
    // Removes the modeless communication-failure note held, then for a message text number other
    // than 0 shows a new one and holds it.
    void (*pfnShowCommFailNote)(std::unique_ptr<CWnd>& pHeld, UINT nTextId) = nullptr;
    // Runs the integration setup dialog modally; its result is not used.
    void (*pfnRunIntegSetupDlg)(CWnd* pOwner) = nullptr;
    // Creates a readout as described, child of pParent; the caller owns the window object.
    CWnd* (*pfnCreateReadout)(CWnd* pParent, const ReadoutDescription& readout) = nullptr;
    // Shows a text and two indicator values in a readout that pfnCreateReadout made.
    void (*pfnSetReadout)(CWnd* pReadout, const CString& strText, BYTE nIndicator1, BYTE nIndicator2) = nullptr;
};
