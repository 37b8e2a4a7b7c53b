// The large push button of one demo recording: an icon at its left and a text in a large font,
// aligned left, centred or right, in the look of the system's push buttons.
#pragma once

#include "framework/Controls.h"

class CDemoButton : public CButton
{
public:
    CDemoButton() = default;

    // Stores text and alignment (0 left, 2 right, any other centred); bRedraw repaints the button.
    void SetCaption(const CString& strText, int nAlign, BOOL bRedraw);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Implementation
    // The size an icon is drawn at: its own, each side 48 when it is not from 1 to 48.
    static CSize DrawnIconSize(HICON hIcon);

    int m_nDefaultIcon = 385;  // drawn when the button has no icon of its own
    HICON m_hIcon = nullptr;   // the entry's icon, not owned
    CString m_strText;
    int m_nAlign = 1;
};
