/*
 * Turns the cut-off buttons of a toolbar into a popup menu when the chevron of its band is
 * clicked. OnChevronPushed finds the first hidden button, rebuilds the command texts, builds one
 * menu item per hidden command and tracks the popup. Texts come from the map that UpdateMenuTexts
 * fills, which also translates the two drop-down menus. Bitmaps and drop-down menus are locals of
 * the handler that the popup refers to by handle, so they have to outlive the tracking.
 */
#include "controls/ReBarEx.h"

#include "controls/ControlText.h"
#include "controls/MenuText.h"
#include "core/AppServices.h"
#include "framework/Menu.h"
#include "framework/WinApp.h"

#include <vector>

namespace {

struct CommandText
{
    UINT nCommand;
    LanguageGroup group;
    int nText;
};

// The language texts of the toolbar and menu commands, in the order they are looked up.
const CommandText kCommandTexts[] = {
    {32775, eLanguageGroup_Toolbar, 217},   {32776, eLanguageGroup_Toolbar, 218},
    {32777, eLanguageGroup_Toolbar, 219},   {32783, eLanguageGroup_Toolbar, 220},
    {32784, eLanguageGroup_Toolbar, 221},   {32785, eLanguageGroup_Toolbar, 222},
    {32779, eLanguageGroup_Toolbar, 223},   {32781, eLanguageGroup_Toolbar, 224},
    {32787, eLanguageGroup_Toolbar, 226},   {32788, eLanguageGroup_Toolbar, 227},
    {32789, eLanguageGroup_Toolbar, 228},   {32792, eLanguageGroup_Toolbar, 230},
    {32793, eLanguageGroup_Toolbar, 231},   {32794, eLanguageGroup_Toolbar, 232},
    {32795, eLanguageGroup_Toolbar, 233},   {32799, eLanguageGroup_Toolbar, 234},
    {32796, eLanguageGroup_Toolbar, 235},   {32778, eLanguageGroup_Toolbar, 236},
    {32807, eLanguageGroup_SetupMenu, 237}, {32844, eLanguageGroup_SetupMenu, 238},
    {32845, eLanguageGroup_SetupMenu, 239}, {32815, eLanguageGroup_SetupMenu, 240},
    {32802, eLanguageGroup_SetupMenu, 241}, {32803, eLanguageGroup_SetupMenu, 242},
    {32804, eLanguageGroup_SetupMenu, 243}, {32805, eLanguageGroup_SetupMenu, 244},
    {32817, eLanguageGroup_SetupMenu, 245}, {32818, eLanguageGroup_SetupMenu, 246},
    {32808, eLanguageGroup_SaveMenu, 247},  {32816, eLanguageGroup_SaveMenu, 248},
    {32810, eLanguageGroup_SaveMenu, 249},  {32811, eLanguageGroup_SaveMenu, 250},
    {32812, eLanguageGroup_SaveMenu, 251},  {32813, eLanguageGroup_SaveMenu, 252},
    {32814, eLanguageGroup_SaveMenu, 253},  {32820, eLanguageGroup_SaveMenu, 254},
};
// A row added or removed above needs this count changed with it.
static_assert(std::size(kCommandTexts) == 36);

// Toolbar items that are captions of a button group, not commands.
bool isCaption(UINT nCommand)
{
    return nCommand == 0 || nCommand == 32774 || nCommand == 32782 || nCommand == 32790;
}

// From this button on, drop-down buttons drop the view-save menu.
constexpr UINT kSnapshotCommand = 32796;
constexpr int kMeasuring = 1;

// The first sub-menu of a menu resource with every item in the rebar's language.
void loadTranslatedMenu(CMenu& menu, UINT nResource, const CReBarEx& reBar)
{
    // After a failed load the menu has no handle; OnChevronPushed tests for that before it
    // attaches a sub-menu.
    if (!menu.LoadMenu(nResource))
        return;
    CMenu* pSub = menu.GetSubMenu(0);
    if (pSub == nullptr)
        return;
    for (int i = 0; i < pSub->GetMenuItemCount(); ++i) {
        // Separators report id 0 and sub-menus report -1; neither is in the table, so they get an
        // empty text and stay unchanged.
        const CString strText = reBar.GetCommandText(pSub->GetMenuItemID(i));
        if (!strText.IsEmpty())
            SetMenuItemText(pSub, static_cast<UINT>(i), strText);
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CReBarEx, CReBar)
    ON_NOTIFY_REFLECT(RBN_CHEVRONPUSHED, &ThisClass::OnChevronPushed)
END_MESSAGE_MAP()

void CReBarEx::UpdateMenuTexts()
{
    // Cleared first, so that a command without a text in the new language does not keep the one
    // from the old language.
    m_mapCommandText.clear();
    for (const CommandText& row : kCommandTexts) {
        const CString strText = ControlLanguageText(row.group, row.nText);
        if (!strText.IsEmpty())
            m_mapCommandText.emplace(row.nCommand, strText);
    }
}

CString CReBarEx::GetCommandText(UINT nCommand) const
{
    auto it = m_mapCommandText.find(nCommand);
    return it != m_mapCommandText.end() ? it->second : CString();
}

void CReBarEx::OnChevronPushed(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* pChevron = reinterpret_cast<const NMREBARCHEVRON*>(pNMHDR);
    // A band index past the array counts as a band without a toolbar.
    CToolBar* pToolBar = pChevron->uBand < std::size(m_pBandBar) ? m_pBandBar[pChevron->uBand] : nullptr;
    if (pToolBar == nullptr)
        return;
    CToolBarCtrl& toolBar = pToolBar->GetToolBarCtrl();
    CRect rcToolBar;
    pToolBar->GetClientRect(&rcToolBar);
    const int nButtons = toolBar.GetButtonCount();
    if (nButtons == 0)
        return;
    // The first button whose middle is cut off; the first button always shows.
    int nFirstHidden = 1;
    for (; nFirstHidden < nButtons; ++nFirstHidden) {
        CRect rcItem;
        toolBar.GetItemRect(nFirstHidden, &rcItem);
        // With a button from 100 to 140 the middle is 120: a toolbar 130 pixels wide shows it, one
        // 120 wide does not, because PtInRect leaves out the right edge.
        const CPoint middle((rcItem.left + rcItem.right) / 2, (rcItem.top + rcItem.bottom) / 2);
        if (!rcToolBar.PtInRect(middle))
            break;
    }
    if (nFirstHidden >= nButtons)
        return;

    // Rebuilt on each click, so the menu follows a language change without being told of it.
    UpdateMenuTexts();
    // One slot for each button from the first hidden one on. The menu stores just the bitmap
    // handles, so these objects must live until tracking ends.
    std::vector<CBitmap> images(static_cast<size_t>(nButtons - nFirstHidden));
    const CAppServices* pApp = VxGetApp();
    const bool bMeasuring = pApp != nullptr && pApp->GetMeasureState() == kMeasuring;
    CClientDC screenDC(this);
    CDC memDC;
    memDC.CreateCompatibleDC(&screenDC);
    auto hImages = reinterpret_cast<HIMAGELIST>(toolBar.SendMessage(TB_GETIMAGELIST));
    int cxImage = 0;
    int cyImage = 0;
    if (hImages != nullptr)
        ImageList_GetIconSize(hImages, &cxImage, &cyImage);

    CMenu setupMenu;
    CMenu saveMenu;
    loadTranslatedMenu(setupMenu, kViewSetupMenu, *this);
    loadTranslatedMenu(saveMenu, kViewSaveMenu, *this);
    CMenu popup;
    popup.CreatePopupMenu();
    CMenu* pDropMenu = &setupMenu;
    UINT nPosition = 0;
    for (int b = nFirstHidden; b < nButtons; ++b) {
        TBBUTTON button = {};
        // A button that cannot be read is passed over and takes no position.
        if (!toolBar.GetButton(b, &button))
            continue;
        const UINT nCommand = static_cast<UINT>(button.idCommand);
        if (isCaption(nCommand)) {
            // A caption adds no item but still uses up a position and an image slot; nPosition
            // therefore never exceeds the slots in images.
            ++nPosition;
            continue;
        }
        CString strText = GetCommandText(nCommand);
        if (strText.IsEmpty()) {
            strText.LoadString(nCommand);
            // Command strings may hold a second part after a line break, such as "Start\nStart
            // measuring"; the menu takes the part before it, "Start".
            strText = strText.SpanExcluding(L"\n");
        }
        MENUITEMINFOW item = {sizeof item};
        item.fMask = MIIM_ID | MIIM_STRING;
        item.wID = nCommand;
        item.dwTypeData = const_cast<LPWSTR>(strText.GetString());
        if (hImages != nullptr) {
            CBitmap& image = images[nPosition];
            if (memDC.GetSafeHdc() != nullptr && image.CreateCompatibleBitmap(&screenDC, cxImage, cyImage)) {
                CBitmap* pOld = memDC.SelectObject(&image);
                // The image may be transparent around its shape, so the bitmap is first filled
                // with the menu's colour.
                memDC.FillSolidRect(0, 0, cxImage, cyImage, ::GetSysColor(COLOR_MENU));
                ImageList_Draw(hImages, button.iBitmap, memDC, 0, 0, ILD_NORMAL);
                // A bitmap can be selected into one context at a time, so it must be out of memDC
                // before the menu draws it.
                memDC.SelectObject(pOld);
                item.fMask |= MIIM_BITMAP;
                item.hbmpItem = image;
            }
        }
        // Done before pSubMenu is chosen, so this button itself already gets the save menu; the
        // change holds for the rest of the loop.
        if (nCommand == kSnapshotCommand)
            pDropMenu = &saveMenu;
        const bool bDropDown = (button.fsStyle & (BTNS_DROPDOWN | BTNS_WHOLEDROPDOWN)) != 0;
        CMenu* pSubMenu = pDropMenu->GetSafeHmenu() != nullptr ? pDropMenu->GetSubMenu(0) : nullptr;
        // During a measurement, or when the menu failed to load, the button becomes a plain
        // command item.
        if (bDropDown && !bMeasuring && pSubMenu != nullptr) {
            item.fMask |= MIIM_SUBMENU;
            item.hSubMenu = pSubMenu->GetSafeHmenu();
        }
        ::InsertMenuItemW(popup, nPosition, TRUE, &item);
        ++nPosition;
    }

    if (popup.GetMenuItemCount() > 0) {
        CRect rcChevron(pChevron->rc);
        // The chevron rectangle comes in the rebar's client coordinates, while menus are tracked
        // in screen coordinates.
        ClientToScreen(&rcChevron);
        popup.TrackPopupMenu(TPM_LEFTALIGN, rcChevron.left, rcChevron.bottom, AfxGetMainWnd());
    }
    // The sub-menus belong to the loaded menus, which destroy them.
    for (int i = popup.GetMenuItemCount() - 1; i >= 0; --i) {
        // RemoveMenu detaches a sub-menu without destroying it; left attached, it would be
        // destroyed with popup and again with its own menu. Going backwards keeps the positions
        // still to visit unchanged.
        if (popup.GetSubMenu(i) != nullptr)
            popup.RemoveMenu(static_cast<UINT>(i), MF_BYPOSITION);
    }
}
