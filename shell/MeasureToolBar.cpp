/*
 * Builds the measurement toolbar from one item table that gives each command its kind, its
 * language text and a built-in text. The constructor collects the texts, LoadToolBar then measures
 * them and creates the image lists, and SetBitmaps fills those lists and puts the captions in
 * place, so it has to come after LoadToolBar. The text mode must be set before loading, because
 * the button texts are set and measured there. The resulting maximum width and text height are
 * kept in members, from which UpdateButtonSize and AddLabel work out their sizes.
 */
#include "shell/MeasureToolBar.h"

#include <commctrl.h>

#include "controls/ControlText.h"
#include "core/Types.h"
#include "framework/FrameWnd.h"
#include "framework/MessageCrackers.h"
#include "framework/Gdi.h"
#include "resources/resource.h"
#include "shell/VoltaryxApp.h"

namespace
{
// The code treats a text switch like a plain button; captions, drop-downs and separators are the
// kinds it tells apart.
enum ItemKind
{
    eItem_Caption = 0,
    eItem_Button = 1,
    eItem_TextSwitch = 2,
    eItem_DropDown = 5,
    eItem_Separator = 6,
};

struct ItemRow
{
    int m_nKind;
    UINT m_nCommand;
    int m_nTextId;  // TOOLBAR text; 0 for a separator
    LPCWSTR m_pszDefault;
};

// In the order of the toolbar resource.
const ItemRow kItemRows[] = {
    {eItem_Caption, ID_TOOLBAR_VIEW_CAPTION, 216, L"View"},
    {eItem_Button, ID_VIEW_NUMERIC, 217, L"Num"},
    {eItem_Button, ID_VIEW_NUMERICLIST, 218, L"List"},
    {eItem_Button, ID_VIEW_NUMERICMATRIX, 219, L"Matrix"},
    {eItem_Button, ID_VIEW_WAVE, 220, L"Wave"},
    {eItem_Button, ID_VIEW_TREND, 221, L"Trend"},
    {eItem_Button, ID_VIEW_BAR, 222, L"Bar"},
    {eItem_Separator, 0, 0, L""},
    {eItem_Button, ID_WINDOW_CASCADE_VIEWS, 223, L"Cascade"},
    {eItem_Button, ID_WINDOW_TILE_VIEWS, 224, L"Tile"},
    {eItem_Separator, 0, 0, L""},
    {eItem_Caption, ID_TOOLBAR_MEASURE_CAPTION, 225, L"Measure"},
    {eItem_Button, ID_MEASURE_START, 226, L"Start"},
    {eItem_Button, ID_MEASURE_STOP, 227, L"Stop"},
    {eItem_Button, ID_MEASURE_UPDATE, 228, L"Update"},
    {eItem_Separator, 0, 0, L""},
    {eItem_Caption, ID_TOOLBAR_INTEG_CAPTION, 229, L"Integ"},
    {eItem_Button, ID_INTEG_START, 230, L"Start"},
    {eItem_Button, ID_INTEG_STOP, 231, L"Stop"},
    {eItem_Button, ID_INTEG_RESET, 232, L"Reset"},
    {eItem_Button, ID_INTEG_SETUP, 233, L"Setup"},
    {eItem_Separator, 0, 0, L""},
    {eItem_DropDown, ID_VIEW_SETTING, 234, L"ViewSet"},
    {eItem_DropDown, ID_SAVE_SCREEN, 235, L"Snapshot"},
    {eItem_Separator, 0, 0, L""},
    {eItem_TextSwitch, ID_TOOLBAR_TEXT, 236, L"Toolbar"},
};

constexpr int kImageSize = 32;
constexpr int kButtonWidth = 39;
constexpr int kButtonHeight = 38;
constexpr int kTextMargin = 8;
constexpr int kWidthMargin = 6;
constexpr int kTextPadding = 8;  // a button's text keeps this much room beside it
constexpr int kImageGrowth = 10;
constexpr int kCaptionWidth = 50;
constexpr int kRussianCaptionHeight = -11;
const COLORREF kTransparent = RGB(255, 0, 255);

// Matches the image lists to the screen's colour depth. A depth not listed, such as 1 bit, gets
// the system's default, ILC_COLOR.
UINT screenColorFlag()
{
    HDC hScreen = GetDC(nullptr);
    const int nBits = GetDeviceCaps(hScreen, BITSPIXEL);
    ReleaseDC(nullptr, hScreen);
    switch (nBits)
    {
    case 4:
        return ILC_COLOR4;
    case 8:
        return ILC_COLOR8;
    case 16:
        return ILC_COLOR16;
    case 24:
        return ILC_COLOR24;
    case 32:
        return ILC_COLOR32;
    default:
        return ILC_COLOR;
    }
}
}

BEGIN_MESSAGE_MAP(CMeasureToolBar, CToolBar)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CMeasureToolBar::CMeasureToolBar()
{
    buildTextMap();
}

// Passing on -1 makes the window creation fail. The extended style can be set only once the
// control exists, hence after the base call.
int CMeasureToolBar::OnCreate(LPCREATESTRUCTW lpCreateStruct)
{
    if (CToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    GetToolBarCtrl().SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
    return 0;
}

// Reads the configuration of the application object, which must therefore exist before a toolbar
// is constructed. An empty text is not stored, so that buttonText finds no entry and falls back to
// the table.
void CMeasureToolBar::buildTextMap()
{
    CConfigData& config = VxGetShellApp()->m_ConfigData;
    m_mapButtonText.clear();
    for (const ItemRow& row : kItemRows)
    {
        if (row.m_nTextId == 0)
            continue;
        CString strText = config.GetLanguageText(eLanguageGroup_Toolbar, row.m_nTextId);
        if (!strText.IsEmpty())
            m_mapButtonText.emplace(row.m_nCommand, strText);
    }
}

// A command in neither the map nor the table gives an empty string.
CString CMeasureToolBar::buttonText(UINT nCommand) const
{
    auto it = m_mapButtonText.find(nCommand);
    if (it != m_mapButtonText.end())
        return it->second;
    for (const ItemRow& row : kItemRows)
    {
        if (row.m_nCommand == nCommand)
            return row.m_pszDefault;
    }
    return CString();
}

// Works in two passes: the first sets and measures the texts, the second looks at the item
// rectangles that result. The larger of both sizes counts.
BOOL CMeasureToolBar::LoadToolBar(UINT nIDResource)
{
    if (!CToolBar::LoadToolBar(nIDResource))
        return FALSE;
    const int nCount = GetCount();
    CRect rcItem;
    // The first item's height is taken before any text is set; it is the base from which the extra
    // height for texts is computed.
    GetItemRect(0, &rcItem);
    const int nPlainHeight = rcItem.Height();

    // Some toolbars keep their buttons' size when a text is set: the largest text then tells
    // how much room the texts need.
    CSize sizeText(0, 0);
    CClientDC dc(this);
    // The texts must be measured in the toolbar's own font, as a new device context starts with
    // the system font.
    CFont* pFont = CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    CFont* pOldFont = pFont && pFont->GetSafeHandle() ? dc.SelectObject(pFont) : nullptr;
    for (int i = nCount - 1; i >= 0; --i)
    {
        const UINT nCommand = GetItemID(i);
        if (nCommand == 0)
            continue;
        for (const ItemRow& row : kItemRows)
        {
            if (row.m_nCommand != nCommand || row.m_nKind == eItem_Caption || row.m_nKind == eItem_Separator)
                continue;
            const CString strText = buttonText(nCommand);
            if (!strText.IsEmpty() && m_bTextMode == 1)
            {
                SetButtonText(i, strText);
                const CSize size = dc.GetTextExtent(strText);
                // Width and height are maximised separately and may come from different texts. A
                // text of 40 x 16 counts as 48 x 16.
                sizeText = CSize(std::max(sizeText.cx, size.cx + kTextPadding), std::max(sizeText.cy, size.cy));
            }
        }
    }
    // The old font goes back before the device context is destroyed, since a font should not stay
    // selected in it.
    if (pOldFont)
        dc.SelectObject(pOldFont);

    // Without texts sizeText is zero, and the item rectangles alone can raise the two values.
    int nMaxHeight = nPlainHeight + sizeText.cy;
    m_nMaxButtonWidth = sizeText.cx + kWidthMargin;
    for (int i = nCount - 1; i >= 0; --i)
    {
        GetItemRect(i, &rcItem);
        if (rcItem.Width() < 0 || rcItem.Height() < 0)
            continue;
        m_nMaxButtonWidth = std::max(m_nMaxButtonWidth, rcItem.Width() + kWidthMargin);
        nMaxHeight = std::max(nMaxHeight, rcItem.Height());
    }
    // With a plain height of 38 and a text height of 16 the maximum is 54, if no item is taller,
    // and m_nTextHeight becomes 54 - 38 + 8 = 24. UpdateButtonSize then makes the buttons 38 + 24
    // = 62 high, so both members must be set before the call.
    m_nTextHeight = nMaxHeight - nPlainHeight + kTextMargin;
    UpdateButtonSize();

    // ILC_MASK gives the lists a mask, which SetBitmaps needs to make its key colour transparent.
    const UINT nFlags = ILC_MASK | screenColorFlag();
    m_imageList.Create(kImageSize, kImageSize, nFlags, nCount, kImageGrowth);
    m_imageListDisabled.Create(kImageSize, kImageSize, nFlags, nCount, kImageGrowth);
    return TRUE;
}

void CMeasureToolBar::SetBitmaps(UINT nEnabledId, UINT nDisabledId)
{
    // Add cuts a strip into images of the list's width and appends them, so a second call would
    // put its pictures behind the first. A strip that fails to load is skipped, and its list is
    // attached as it is.
    for (auto [nId, pList] : {std::pair{nEnabledId, &m_imageList}, std::pair{nDisabledId, &m_imageListDisabled}})
    {
        CBitmap bitmap;
        if (bitmap.LoadBitmap(nId))
            pList->Add(&bitmap, kTransparent);
    }
    CToolBarCtrl& toolBar = GetToolBarCtrl();
    toolBar.SetHotImageList(&m_imageList);
    toolBar.SetImageList(&m_imageList);
    toolBar.SetDisabledImageList(&m_imageListDisabled);
    PlaceLabels();
    UpdateButtonSize();
}

// Starting again at 0 lets a repeated call replace the captions made before, as AddLabel destroys
// the old window of a slot.
void CMeasureToolBar::PlaceLabels()
{
    m_nLabelCount = 0;
    for (const ItemRow& row : kItemRows)
    {
        if (row.m_nKind == eItem_Caption)
            AddLabel(buttonText(row.m_nCommand), row.m_nCommand);
        else if (row.m_nKind == eItem_DropDown)
            SetDropDownStyle(row.m_nCommand);
    }
}

// Fills the next free label slot. The count rises only when the window was created, so after a
// failure the next caption uses the same slot. Captions beyond kCaptionCount are dropped.
void CMeasureToolBar::AddLabel(const CString& strText, UINT nCommand)
{
    const int n = m_nLabelCount;
    if (n >= kCaptionCount)
        return;
    const bool bRussian = CurrentLanguageName() == L"Russian";
    m_fontLabel[n].DeleteObject();
    CreateLabelFont(m_fontLabel[n], bRussian ? kRussianCaptionHeight : 0, FW_NORMAL);

    const int nIndex = CommandToIndex(nCommand);
    if (nIndex < 0)
        return;
    // For a separator the last argument is its width, not an image index. This makes room for the
    // caption, so the rectangle must be read afterwards.
    SetButtonInfo(nIndex, nCommand, TBBS_SEPARATOR, kCaptionWidth);
    CRect rcLabel;
    GetItemRect(nIndex, &rcLabel);
    // The caption stays over its own slot in both modes: moved right, it would cover the first
    // buttons of its group.
    if (m_bTextMode == 1)
        rcLabel.bottom = rcLabel.top + kButtonHeight + m_nTextHeight;
    rcLabel.right = rcLabel.left + kCaptionWidth;

    CString strCaption;
    strCaption.Format(L"\n%s", strText.GetString());
    // A CStatic can hold one window only, so an earlier one has to go before Create.
    if (m_wndLabel[n].GetSafeHwnd())
        m_wndLabel[n].DestroyWindow();
    // The line break puts the caption on the second line, level with the buttons' middle. A
    // vertically centred or ellipsised caption would be a single line with the break drawn as a
    // character.
    DWORD dwStyle = WS_CHILD | WS_VISIBLE;
    // Major version 6 is Windows Vista; older systems keep the left-aligned default.
    if (VxGetShellApp()->m_OSVersionInfo.dwMajorVersion >= 6)
        dwStyle |= SS_CENTER;
    if (!m_wndLabel[n].Create(strCaption, dwStyle, rcLabel, this, nCommand))
        return;
    m_wndLabel[n].ShowWindow(SW_SHOW);
    if (m_fontLabel[n].GetSafeHandle())
        m_wndLabel[n].SetFont(&m_fontLabel[n], TRUE);
    ++m_nLabelCount;
    // After the last caption the count equals the array size and must not be used as an index.
    if (m_nLabelCount < kCaptionCount)
        m_fontLabel[m_nLabelCount].DeleteObject();
}

// With the extended style Windows draws a separate arrow beside the button and reports a click on
// it as a drop-down notification. The button's other style bits are kept.
void CMeasureToolBar::SetDropDownStyle(UINT nCommand)
{
    CToolBarCtrl& toolBar = GetToolBarCtrl();
    toolBar.SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
    const int nIndex = CommandToIndex(nCommand);
    if (nIndex >= 0)
        SetButtonStyle(nIndex, GetButtonStyle(nIndex) | TBSTYLE_DROPDOWN);
}

// In icon mode the size is fixed at 39 x 38. In text mode the measured width counts when it is
// larger, and the text height is added. The frame's layout is requested only when the bar has a
// docking frame.
void CMeasureToolBar::UpdateButtonSize()
{
    CSize sizeButton(kButtonWidth, kButtonHeight);
    if (m_bTextMode == 1)
        sizeButton = CSize(std::max(kButtonWidth, m_nMaxButtonWidth), kButtonHeight + m_nTextHeight);
    SetSizes(sizeButton, CSize(kImageSize, kImageSize));
    SendMessage(WM_SIZE, 0, 0);
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->DelayRecalcLayout(TRUE);
    SendMessage(TB_AUTOSIZE, 0, 0);
    UpdateWindow();
}
