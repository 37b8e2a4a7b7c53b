// The LED-style readout of the Setting page and the measure bar: every character of its text is a
// glyph bitmap of the program, up to two indicator images stand at the right end, and the text
// grows from there to the left. The picture is composed at the glyphs' natural size (four '0'
// glyphs wide, 10 pixels above and below the glyph line) and stretched onto the window. Black
// pixels of a glyph are transparent.
//
// The owner fills the three tables and sets the layout once, then calls SetDisplay. A character
// or indicator value without an image in its table, or an image that does not load, is left out;
// without a '0' glyph the readout draws nothing.
#pragma once

#include <windows.h>

#include <map>

#include "framework/Wnd.h"

// Character (or indicator value as a character code) to the id of a bitmap resource.
using GlyphTable = std::map<wchar_t, UINT>;

class CDigitalWindow : public CWnd
{
public:
    enum Layout
    {
        eLayout_Right = 2,      // right-aligned, with the first indicator table
        eLayout_RightAlt = 4,   // right-aligned, with the second
        eLayout_Hidden = 6,     // nothing drawn
    };

    // Construction
    CDigitalWindow() = default;
    ~CDigitalWindow() override = default;
    // A child window of pParentWnd with the framework's default class and no title.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Operations
    // Shows the text and indicators at the next paint.
    void SetDisplay(CString strText, BYTE nIndicator1, BYTE nIndicator2);

    // The picture's natural size; empty without a '0' glyph that loads.
    CSize naturalSize() const;
    // The picture at its natural size into pDC, whose bitmap is at least that large.
    void drawPicture(CDC* pDC, CSize size) const;

    CString m_strDisplay;
    BYTE m_nIndicator1 = 0;
    BYTE m_nIndicator2 = 0;
    int m_nLayout = eLayout_Hidden;
    COLORREF m_crBack = RGB(0, 0, 0);
    GlyphTable m_mapGlyph;
    GlyphTable m_mapIndicator1;
    GlyphTable m_mapIndicator2;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()

private:
    // Draws the table's image of key ch with its right edge at x, centred on the middle row, and
    // moves x to its left edge; nothing when the table has no loadable image for ch.
    static void drawImage(CDC* pDC, const GlyphTable& table, wchar_t ch, int& x, int nMiddle);
};
