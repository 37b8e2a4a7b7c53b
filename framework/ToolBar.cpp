/*
 * Drives the system toolbar control by messages; the control holds the buttons, while the object
 * keeps only the image size and the bitmap. LoadToolBar sets the sizes, then loads the images,
 * then adds the buttons, and each step relies on the one before. Changes to a button's style, id
 * or image read it with buttonAt and put it back with replaceButton. OnUpdateCmdUI walks the
 * buttons and lets CToolCmdUI write each command's enabled and checked state into the control.
 */
#include "framework/ToolBar.h"

#include "framework/CmdUI.h"
#include "framework/FrameWnd.h"
#include "framework/Module.h"
#include "framework/TempMap.h"

#include <algorithm>
#include <vector>

namespace {

// The button's state from a GetButtonStyle value and back (the enabled bit is inverted).
BYTE stateOf(UINT nStyle)
{
    // Style 0 gives state 0x04, an enabled button, and TBBS_DISABLED gives 0x04 ^ 0x04 = 0.
    // TBBS_CHECKED gives 0x01 ^ 0x04 = 0x05, checked and enabled.
    return static_cast<BYTE>(HIWORD(nStyle) ^ TBSTATE_ENABLED);
}

UINT styleOf(const TBBUTTON& button)
{
    // Flipping the same bit again undoes stateOf, so a style that is read and set back leaves the
    // state as it was.
    return MAKELONG(button.fsStyle, button.fsState ^ TBSTATE_ENABLED);
}

// Enables and checks one button by its index.
class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        setState(TBSTATE_ENABLED, bOn ? TBSTATE_ENABLED : 0);
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override
    {
        // Both bits are in the mask, so going from 1 to 2 clears the check before the
        // indeterminate bit is set; any value other than 1 or 2 clears both.
        setState(TBSTATE_CHECKED | TBSTATE_INDETERMINATE,
                 nCheck == 1 ? TBSTATE_CHECKED : nCheck == 2 ? TBSTATE_INDETERMINATE : 0);
    }
    // A button's text is its own (SetButtonText), not an update handler's.
    void SetText(LPCWSTR) override {}

    HWND m_hWndBar = nullptr;

private:
    // Replaces only the bits in mask, so enabling and checking do not disturb each other. With
    // state 0x05, mask 0x04 and value 0 the result is 0x01: disabled but still checked.
    void setState(BYTE mask, BYTE value)
    {
        TBBUTTONINFOW tbi = {};
        tbi.cbSize = sizeof(tbi);
        // With TBIF_BYINDEX the control takes wParam as a position; without it, wParam would be a
        // command id.
        tbi.dwMask = TBIF_BYINDEX | TBIF_STATE;
        ::SendMessageW(m_hWndBar, TB_GETBUTTONINFOW, m_nIndex, reinterpret_cast<LPARAM>(&tbi));
        BYTE state = static_cast<BYTE>((tbi.fsState & ~mask) | value);
        // Idle updates come here again and again, so an unchanged state is not sent to the
        // control.
        if (state == tbi.fsState)
            return;
        tbi.fsState = state;
        ::SendMessageW(m_hWndBar, TB_SETBUTTONINFOW, m_nIndex, reinterpret_cast<LPARAM>(&tbi));
    }
};

}  // namespace

// Construction

CToolBar::~CToolBar()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    // The handle stays with this object after it is given to the control, so it is freed here,
    // once the window is gone.
    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    // The frame places and sizes the bar; the control neither aligns nor sizes itself.
    DWORD dwCtrl = dwCtrlStyle | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER |
                   ((dwStyle & CBRS_TOOLTIPS) != 0 ? TBSTYLE_TOOLTIPS : 0);
    if (!createBar(TOOLBARCLASSNAMEW, dwCtrl, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // The control must know the size of TBBUTTON before any button is added, as it tells the
    // structure's version by it.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // The default 16 x 15 image gives a 24 x 22 button.
    SetSizes(CSize(m_sizeImage.cx + 8, m_sizeImage.cy + 7), m_sizeImage);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    HINSTANCE hInstance = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceW(hInstance, MAKEINTRESOURCEW(nIDResource), MAKEINTRESOURCEW(RT_TOOLBAR));
    HGLOBAL hData = hResource != nullptr ? ::LoadResource(hInstance, hResource) : nullptr;
    if (hData == nullptr)
        return FALSE;
    const auto* pWords = static_cast<const WORD*>(::LockResource(hData));
    // The size is checked in two steps: the four header words must be there before the item count
    // in pWords[3] can be read, then the items themselves. Five items need (4 + 5) * 2 = 18 bytes.
    DWORD cbData = ::SizeofResource(hInstance, hResource);
    // Version 1: image width, image height, item count, then the items.
    if (pWords == nullptr || cbData < 4 * sizeof(WORD) || pWords[0] != 1 ||
        cbData < (4u + pWords[3]) * sizeof(WORD))
        return FALSE;
    CSize sizeImage(pWords[1], pWords[2]);
    std::vector<UINT> ids(pWords + 4, pWords + 4 + pWords[3]);
    // This must come before LoadBitmap, which divides the bitmap's width by the image width stored
    // here.
    SetSizes(CSize(sizeImage.cx + 8, sizeImage.cy + 7), sizeImage);
    if (!LoadBitmap(nIDResource))
        return FALSE;
    return SetButtons(ids.data(), static_cast<int>(ids.size()));
}

BOOL CToolBar::LoadBitmap(UINT nIDResource)
{
    auto hBitmap = static_cast<HBITMAP>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource),
                                                     IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    if (hBitmap == nullptr)
        return FALSE;
    BITMAP bm = {};
    ::GetObjectW(hBitmap, sizeof(bm), &bm);
    // The images lie side by side: a bitmap 128 wide with images 16 wide holds 8. A rest narrower
    // than one image is not counted.
    int nImages = m_sizeImage.cx > 0 ? bm.bmWidth / m_sizeImage.cx : 0;
    BOOL bDone;
    // SetButtons numbers images from 0, so a later bitmap has to take the place of the first;
    // adding it would append its images behind the old ones.
    if (m_hbmImageWell == nullptr) {
        // With a null instance the control takes the second member as a bitmap handle, not as a
        // resource id.
        TBADDBITMAP tbab = {nullptr, reinterpret_cast<UINT_PTR>(hBitmap)};
        bDone = SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(nImages), reinterpret_cast<LPARAM>(&tbab)) != -1;
    } else {
        TBREPLACEBITMAP tbrb = {nullptr, reinterpret_cast<UINT_PTR>(m_hbmImageWell), nullptr,
                                reinterpret_cast<UINT_PTR>(hBitmap), nImages};
        bDone = static_cast<BOOL>(SendMessage(TB_REPLACEBITMAP, 0, reinterpret_cast<LPARAM>(&tbrb)));
    }
    if (!bDone) {
        ::DeleteObject(hBitmap);
        return FALSE;
    }
    // The old bitmap is freed only after the control has accepted the new one; on failure it stays
    // in use and in m_hbmImageWell.
    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hBitmap;
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    // The items behind a deleted one move down, so deleting index 0 repeatedly empties the bar.
    while (GetCount() > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    std::vector<TBBUTTON> buttons;
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON button = {};
        // -1 means no text; 0 would name the first string in the control's own list.
        button.iString = -1;
        if (lpIDArray[i] == 0) {
            button.fsStyle = BTNS_SEP;
        } else {
            // The ids 101, 0, 102 give image 0 to the first button and image 1 to the third item,
            // since the separator does not advance the count.
            button.iBitmap = iImage++;
            button.idCommand = static_cast<int>(lpIDArray[i]);
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = BTNS_BUTTON;
        }
        buttons.push_back(button);
    }
    return static_cast<BOOL>(
        SendMessage(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())));
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeImage = sizeImage;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
    Invalidate();
}

// Attributes

int CToolBar::GetCount() const
{
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, nIDFind));
}

UINT CToolBar::GetItemID(int nIndex) const
{
    return static_cast<UINT>(buttonAt(nIndex).idCommand);
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect));
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    return styleOf(buttonAt(nIndex));
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    // Starting from the current button keeps its id and image.
    TBBUTTON button = buttonAt(nIndex);
    button.fsStyle = static_cast<BYTE>(LOWORD(nStyle));
    button.fsState = stateOf(nStyle);
    replaceButton(nIndex, button);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON button = buttonAt(nIndex);
    nID = static_cast<UINT>(button.idCommand);
    nStyle = styleOf(button);
    iImage = button.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    TBBUTTON button = buttonAt(nIndex);
    button.idCommand = static_cast<int>(nID);
    button.fsStyle = static_cast<BYTE>(LOWORD(nStyle));
    button.fsState = stateOf(nStyle);
    button.iBitmap = iImage;
    replaceButton(nIndex, button);
}

BOOL CToolBar::SetButtonText(int nIndex, LPCWSTR lpszText)
{
    TBBUTTONINFOW tbi = {};
    tbi.cbSize = sizeof(tbi);
    tbi.dwMask = TBIF_BYINDEX | TBIF_TEXT;
    tbi.pszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TB_SETBUTTONINFOW, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&tbi)));
}

CString CToolBar::GetButtonText(int nIndex) const
{
    // Holds up to 255 characters and the terminator, and reads as empty when the control writes
    // nothing. replaceButton carries a button's text over through this buffer.
    wchar_t szText[256] = {};
    TBBUTTONINFOW tbi = {};
    tbi.cbSize = sizeof(tbi);
    tbi.dwMask = TBIF_BYINDEX | TBIF_TEXT;
    tbi.pszText = szText;
    tbi.cchText = 256;
    SendMessage(TB_GETBUTTONINFOW, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&tbi));
    return szText;
}

CToolBarCtrl& CToolBar::GetToolBarCtrl() const
{
    // CWinApp::OnIdle clears the temporary maps, so do not keep the reference beyond the current
    // message.
    return *AfxTemporaryObject<CToolBarCtrl, &CWnd::m_hWnd>(hwnd());
}

// Overridables

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize sizeButton = GetToolBarCtrl().GetButtonSize();
    // Starting from the height of one button gives an empty bar a height too.
    CSize size(0, sizeButton.cy);
    for (int i = 0, n = GetCount(); i < n; ++i) {
        CRect rc;
        GetItemRect(i, &rc);
        // The rectangles are positions in the bar, so the length is the farthest right edge and
        // not a sum: right edges of 24, 32 and 56 give 56 before the border is added.
        size.cx = std::max(size.cx, rc.right);
        size.cy = std::max(size.cy, rc.bottom);
    }
    size += GetBorderSize();
    // Only the direction the bar runs in is stretched; the other keeps the size worked out from
    // the items.
    if (bStretch && bHorz)
        size.cx = 32767;
    else if (bStretch)
        size.cy = 32767;
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // One object serves all buttons, so the id and index must both be set before each DoUpdate.
    CToolCmdUI state;
    state.m_hWndBar = m_hWnd;
    state.m_pOther = this;
    for (int i = 0, n = GetCount(); i < n; ++i) {
        TBBUTTON button = buttonAt(i);
        // A separator has no command, even when it keeps an id.
        if ((button.fsStyle & BTNS_SEP) != 0 || button.idCommand == 0)
            continue;
        state.m_nID = static_cast<UINT>(button.idCommand);
        state.m_nIndex = static_cast<UINT>(i);
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// Implementation

TBBUTTON CToolBar::buttonAt(int nIndex) const
{
    // Zeroed first, so an index the control rejects reads as id 0 with no state bits.
    TBBUTTON button = {};
    SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button));
    return button;
}

void CToolBar::replaceButton(int nIndex, const TBBUTTON& button)
{
    // The text is lost with the deleted item, so it has to be read first.
    CString text = GetButtonText(nIndex);
    TBBUTTON replacement = button;
    // The copied iString refers to the old item's text; the new item starts without any and gets
    // its own copy below.
    replacement.iString = -1;
    SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(nIndex));
    SendMessage(TB_INSERTBUTTONW, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&replacement));
    if (!text.IsEmpty())
        SetButtonText(nIndex, text);
}
