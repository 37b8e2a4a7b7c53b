/*
 * Shows one icon through the button's own image, or draws a pair with an arrow as an owner-drawn
 * button. SetIconPair stores the resource numbers and switches the style; later draw requests
 * reach DrawItem, which builds face and icons in a memory image and copies it over in one step to
 * avoid flicker. The single icon is kept in m_hIcon and owned, while pair icons are loaded and
 * destroyed within each drawing.
 */
#include "controls/IconButton.h"

#include "controls/ButtonFace.h"
#include "controls/MemoryImage.h"
#include "framework/Module.h"
#include "resources/controls/ControlsResource.h"

namespace {

constexpr int kPairWidth = 96;
constexpr int kIconSize = 32;
constexpr int kArrowSize = 20;

HICON loadIcon(UINT nIconID, int cx, int cy)
{
    return static_cast<HICON>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIconID), IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR));
}

} // namespace

CIconButton::~CIconButton()
{
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
}

void CIconButton::SetIcon(UINT nIconID)
{
    m_nIconID = static_cast<int>(nIconID);
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    // Size 0 by 0 without LR_DEFAULTSIZE loads the icon at the size stored in the resource.
    m_hIcon = loadIcon(nIconID, 0, 0);
    CButton::SetIcon(m_hIcon);
}

void CIconButton::PairLayout(int nWidth, int nHeight, CRect (&rcIcons)[3])
{
    // The 96 pixels are 32 + 6 + 20 + 6 + 32. In a 120 by 40 rectangle the origin is (12, 4), so
    // the three parts start at x 12, 50 and 76, and the arrow at y 10, centred on the 32-pixel
    // icons.
    const int x0 = (nWidth - kPairWidth) / 2;
    const int y0 = (nHeight - kIconSize) / 2;
    rcIcons[0] = CRect(x0, y0, x0 + kIconSize, y0 + kIconSize);
    rcIcons[1] = CRect(x0 + 38, y0 + 6, x0 + 38 + kArrowSize, y0 + 6 + kArrowSize);
    rcIcons[2] = CRect(x0 + 64, y0, x0 + 64 + kIconSize, y0 + kIconSize);
}

void CIconButton::DrawPair(CDC& dc, int nWidth, int nHeight, UINT nFirstIconID, UINT nSecondIconID, bool bDisabled)
{
    CRect rcIcons[3];
    PairLayout(nWidth, nHeight, rcIcons);
    const UINT nIcons[3] = {nFirstIconID, IDI_PAIR_ARROW, nSecondIconID};
    for (int i = 0; i < 3; ++i) {
        HICON hIcon = loadIcon(nIcons[i], rcIcons[i].Width(), rcIcons[i].Height());
        // A missing icon leaves its place empty; the others do not move.
        if (hIcon == nullptr)
            continue;
        if (bDisabled)
            ::DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, rcIcons[i].left, rcIcons[i].top,
                         rcIcons[i].Width(), rcIcons[i].Height(), DST_ICON | DSS_DISABLED);
        else
            dc.DrawIconEx(rcIcons[i].left, rcIcons[i].top, hIcon, rcIcons[i].Width(), rcIcons[i].Height(), DI_NORMAL);
        ::DestroyIcon(hIcon);
    }
}

void CIconButton::SetIconPair(UINT nFirstIconID, UINT nSecondIconID)
{
    m_nFirstIconID = static_cast<int>(nFirstIconID);
    m_nSecondIconID = static_cast<int>(nSecondIconID);
    // The button type must be owner-draw before the system sends the draw requests that DrawItem
    // answers.
    if (GetButtonStyle() != BS_OWNERDRAW)
        SetButtonStyle(BS_OWNERDRAW, TRUE);
    Invalidate(TRUE);
}

void CIconButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rcClient;
    GetClientRect(&rcClient);
    CMemoryImage image(pDC, rcClient.Width(), rcClient.Height());
    if (!image.IsValid())
        return;
    image.DC().FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
    DrawPushButtonFace(this, image.DC(), rcClient, lpDrawItemStruct->itemState);
    DrawPair(image.DC(), rcClient.Width(), rcClient.Height(), static_cast<UINT>(m_nFirstIconID),
             static_cast<UINT>(m_nSecondIconID), (lpDrawItemStruct->itemState & ODS_DISABLED) != 0);
    image.CopyTo(pDC);
}
