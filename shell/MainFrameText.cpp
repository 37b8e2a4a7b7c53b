// The main frame's command texts in the current language: the measurement toolbar's tool tips
// and the texts of its two drop-down menus.
#include "shell/MainFrame.h"

#include <commctrl.h>

#include "core/Types.h"
#include "framework/Menu.h"
#include "resources/resource.h"
#include "shell/VoltaryxApp.h"

namespace
{
// Keeps the command texts of the current language in three maps, one for the toolbar's tool tips
// and one for each drop-down menu. UpdateCommandText fills them from the configuration and, once
// the windows exist, renews the assistant, the step bars and the toolbars. OnNotify and
// OnToolbarDropDown then only look texts up by command, so a language change takes effect there
// after UpdateCommandText has run.
struct CommandTextRow
{
    UINT m_nCommand;
    int m_nTextId;
};

const CommandTextRow kSetupMenuTexts[] = {
    {ID_SETUP_NUMERIC, 237},       {ID_SETUP_NUMERIC_DETAIL, 238}, {ID_SETUP_NUMERIC_ITEM, 239},
    {ID_SETUP_NUMERICLIST, 240},   {ID_SETUP_NUMERICMATRIX, 241},  {ID_SETUP_WAVE, 242},
    {ID_SETUP_TREND, 243},         {ID_SETUP_BAR, 244},            {ID_SETUP_SAVE_LAYOUT, 245},
    {ID_SETUP_LOAD_LAYOUT, 246},
};
const CommandTextRow kSaveMenuTexts[] = {
    {ID_SAVE_NUMERIC, 247}, {ID_SAVE_NUMERICLIST, 248}, {ID_SAVE_NUMERICMATRIX, 249}, {ID_SAVE_WAVE, 250},
    {ID_SAVE_TREND, 251},   {ID_SAVE_BAR, 252},         {ID_SAVE_SCREEN_ALL, 253},    {ID_SAVE_WAVE_CSV, 254},
};
// Text numbers 225 and 229 are not used, so a number cannot be worked out from a row's position.
const CommandTextRow kToolBarTexts[] = {
    {ID_VIEW_NUMERIC, 217},         {ID_VIEW_NUMERICLIST, 218},  {ID_VIEW_NUMERICMATRIX, 219},
    {ID_VIEW_WAVE, 220},            {ID_VIEW_TREND, 221},        {ID_VIEW_BAR, 222},
    {ID_WINDOW_CASCADE_VIEWS, 223}, {ID_WINDOW_TILE_VIEWS, 224}, {ID_MEASURE_START, 226},
    {ID_MEASURE_STOP, 227},         {ID_MEASURE_UPDATE, 228},    {ID_INTEG_START, 230},
    {ID_INTEG_STOP, 231},           {ID_INTEG_RESET, 232},       {ID_INTEG_SETUP, 233},
    {ID_VIEW_SETTING, 234},         {ID_SAVE_SCREEN, 235},       {ID_TOOLBAR_TEXT, 236},
};

// N is deduced from the table, so a new row is picked up without a count to maintain.
template <size_t N>
void fillTexts(std::map<UINT, CString>& texts, LanguageGroup group, const CommandTextRow (&rows)[N])
{
    CConfigData& config = VxGetShellApp()->m_ConfigData;
    // Emptied first, since emplace does not replace an existing entry and the former language
    // would otherwise remain.
    texts.clear();
    for (const CommandTextRow& row : rows)
    {
        CString strText = config.GetLanguageText(group, row.m_nTextId);
        // A command without a text is left out of the map; its menu item then keeps the wording
        // from the resource, and its tool tip is left to the base class.
        if (!strText.IsEmpty())
            texts.emplace(row.m_nCommand, strText);
    }
}
}

// With bInit set only the maps are filled, for use before the windows are made. Otherwise the maps
// must still come first, because the windows renewed below take their texts from the new language.
void CMainFrame::UpdateCommandText(BOOL bInit)
{
    fillTexts(m_mapSetupMenuText, eLanguageGroup_SetupMenu, kSetupMenuTexts);
    fillTexts(m_mapSaveMenuText, eLanguageGroup_SaveMenu, kSaveMenuTexts);
    fillTexts(m_mapToolBarText, eLanguageGroup_Toolbar, kToolBarTexts);
    if (bInit)
        return;
    if (m_wndAssistant.GetSafeHwnd())
        m_wndAssistant.updateTexts(FALSE);
    for (int nStep = eAssistStep_Connect; nStep <= eAssistStep_Exit; ++nStep)
    {
        if (CDialogBarStep* pBar = GetStepDialogBar(nStep))
            pBar->updateTitle();
    }

    // The toolbars take their texts when they are made: they are made again, in the same mode,
    // and shown on the Measure step only.
    DestroyToolBars();
    // If the toolbars cannot be made again, the rebar is left alone.
    if (!CreateToolBars())
        return;
    m_pReBar->UpdateMenuTexts();
}

BOOL CMainFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    // With TTF_IDISHWND, idFrom holds a window handle instead of a command and must not be looked
    // up. The code is tested first, because only then is lParam known to be an NMTTDISPINFOW.
    if (pInfo->hdr.code == TTN_GETDISPINFOW && !(pInfo->uFlags & TTF_IDISHWND))
    {
        auto it = m_mapToolBarText.find(static_cast<UINT>(pInfo->hdr.idFrom));
        if (it != m_mapToolBarText.end())
        {
            // Held in a member, because the tool tip reads the buffer after this handler has
            // returned.
            m_strTipText = it->second;
            pInfo->lpszText = const_cast<LPWSTR>(m_strTipText.GetString());
            pInfo->hinst = nullptr;
            *pResult = 0;
            return TRUE;
        }
    }
    return CMDIFrameWnd::OnNotify(wParam, lParam, pResult);
}

// Loads the menu afresh each time, so the texts of the current language are put in just before it
// is shown.
void CMainFrame::OnToolbarDropDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = TBDDRET_DEFAULT;
    const auto* pToolBarInfo = reinterpret_cast<const NMTOOLBARW*>(pNMHDR);
    UINT nMenuId = 0;
    const std::map<UINT, CString>* pTexts = nullptr;
    if (pToolBarInfo->iItem == ID_SAVE_SCREEN)
    {
        nMenuId = IDR_MENU_VIEW_SAVE;
        pTexts = &m_mapSaveMenuText;
    }
    else if (pToolBarInfo->iItem == ID_VIEW_SETTING)
    {
        nMenuId = IDR_MENU_VIEW_SETUP;
        pTexts = &m_mapSetupMenuText;
    }
    else
    {
        return;
    }
    // Only the toolbar of the current text mode is on view, and the menu's position is taken from
    // its button.
    CMeasureToolBar* pToolBar = m_nToolBarTextMode == 0 ? m_pToolBarText : m_pToolBarIcon;
    if (!pToolBar)
        return;

    CMenu menu;
    if (!menu.LoadMenu(nMenuId))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    const int nItems = pPopup->GetMenuItemCount();
    for (int i = 0; i < nItems; ++i)
    {
        // Separators and submenus have no command of their own, so they are not found and stay as
        // loaded.
        auto it = pTexts->find(pPopup->GetMenuItemID(i));
        if (it != pTexts->end())
            pPopup->ModifyMenu(i, MF_BYPOSITION | MF_STRING, it->first, it->second);
    }
    CRect rcButton;
    // GetItemRect expects a position, not a command, hence the conversion. The rectangle is then
    // turned into screen coordinates, which TrackPopupMenu needs to open the menu under the
    // button's lower left corner.
    pToolBar->GetItemRect(pToolBar->CommandToIndex(static_cast<UINT>(pToolBarInfo->iItem)), &rcButton);
    pToolBar->ClientToScreen(&rcButton);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN, rcButton.left, rcButton.bottom, this);
    menu.DestroyMenu();
}
