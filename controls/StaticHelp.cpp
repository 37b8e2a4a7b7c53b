/*
 * Builds and shows a help popup whose texts, language list and greyed entries are worked out anew
 * on each right click. BuildMenu loads the menu resource and walks it by position, taking texts
 * from m_mapText or, in the demo variant, from the language tables, while the configuration
 * supplies languages and manual files. Without a configuration the menu still opens, but with no
 * languages added and its manuals greyed.
 */
#include "controls/StaticHelp.h"

#include "controls/ControlText.h"
#include "controls/MenuText.h"
#include "core/ConfigData.h"
#include "resources/controls/ControlsResource.h"

namespace {

// The manual each help command opens, as an index of the store's manual file names.
struct ManualCommand
{
    UINT nCommand;
    int nManual;
};

// The second number indexes m_strManualFile, so it must follow the order of that array and not
// that of the menu.
const ManualCommand kManualCommands[] = {
    {ID_HELP_USERS_MANUAL, 0},          {ID_HELP_ALTERATIONS, 1}, {ID_HELP_GETTING_STARTED, 2},
    {ID_HELP_EQUIPMENT, 3},     {ID_HELP_COMMUNICATION, 4}, {ID_HELP_DEMO, 5},
};

constexpr int kDemoManualText = 349;      // DEMO
constexpr int kChangeLanguageText = 284;  // HELPMENU

// The commands whose manuals have no file are greyed.
void greyMissingManuals(CMenu* pMenu, const CConfigData* pConfig)
{
    // Lookup by command also searches sub-menus, so one call on the popup reaches nested items; a
    // command the variant lacks is passed over.
    for (const ManualCommand& command : kManualCommands) {
        if (pConfig == nullptr || pConfig->m_strManualFile[command.nManual].IsEmpty())
            pMenu->EnableMenuItem(command.nCommand, MF_BYCOMMAND | MF_GRAYED);
    }
}

void applyLanguageText(CMenu* pMenu, UINT nPosition, LanguageGroup group, int nId)
{
    // An empty text leaves the caption from the resource in place.
    const CString strText = ControlLanguageText(group, nId);
    if (!strText.IsEmpty())
        SetMenuItemText(pMenu, nPosition, strText);
}

} // namespace

BEGIN_MESSAGE_MAP(CStaticHelp, CStatic)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

void CStaticHelp::OnLButtonDown(UINT nFlags, CPoint point)
{
    // With a zero high word and lParam, this looks to the owner like a choice from a menu.
    if (m_bDemo && m_pOwner != nullptr)
        m_pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(ID_HELP_DEMO, 0), 0);
    CStatic::OnLButtonDown(nFlags, point);
}

void CStaticHelp::OnRButtonDown(UINT nFlags, CPoint point)
{
    // TrackPopupMenu wants screen coordinates, whereas point is relative to the control.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CMenu menu;
    if (CMenu* pPopup = BuildMenu(menu))
        pPopup->TrackPopupMenu(TPM_LEFTALIGN, cursor.x, cursor.y, m_pOwner);
    // The popup belongs to this menu, so it can only be destroyed once tracking has ended.
    menu.DestroyMenu();
    CStatic::OnRButtonDown(nFlags, point);
}

CMenu* CStaticHelp::BuildMenu(CMenu& menu)
{
    if (!menu.LoadMenu(m_bDemo ? IDR_MENU_DEMO_HELP : IDR_MENU_HELP))
        return nullptr;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == nullptr)
        return nullptr;
    const CConfigData* pConfig = ControlConfigData();

    if (m_bDemo) {
        for (int i = 0; i < pPopup->GetMenuItemCount(); ++i) {
            if (pPopup->GetMenuItemID(i) == ID_HELP_DEMO)
                applyLanguageText(pPopup, static_cast<UINT>(i), eLanguageGroup_Demo, kDemoManualText);
            else if (CMenu* pSub = pPopup->GetSubMenu(i)) {
                applyLanguageText(pPopup, static_cast<UINT>(i), eLanguageGroup_HelpMenu, kChangeLanguageText);
                fillLanguageMenu(pSub);
            }
        }
        greyMissingManuals(pPopup, pConfig);
        return pPopup;
    }

    int nSubMenu = 0;
    for (int i = 0; i < pPopup->GetMenuItemCount(); ++i) {
        CMenu* pSub = pPopup->GetSubMenu(i);
        if (pSub == nullptr) {
            applyText(pPopup, static_cast<UINT>(i), static_cast<int>(pPopup->GetMenuItemID(i)));
            continue;
        }
        // Sub-menus have no command id, so they are keyed by their order among sub-menus: the
        // first looks up -1, the second -2. Plain items in between don't count.
        ++nSubMenu;
        applyText(pPopup, static_cast<UINT>(i), -nSubMenu);
        // The second sub-menu is taken to be the language list, so moving sub-menus in the
        // resource changes which one is filled.
        if (nSubMenu == 2) {
            fillLanguageMenu(pSub);
            continue;
        }
        for (int j = 0; j < pSub->GetMenuItemCount(); ++j)
            applyText(pSub, static_cast<UINT>(j), static_cast<int>(pSub->GetMenuItemID(j)));
    }
    greyMissingManuals(pPopup, pConfig);
    return pPopup;
}

void CStaticHelp::applyText(CMenu* pMenu, UINT nPosition, int nKey) const
{
    auto it = m_mapText.find(nKey);
    if (it != m_mapText.end())
        SetMenuItemText(pMenu, nPosition, it->second);
}

void CStaticHelp::fillLanguageMenu(CMenu* pMenu) const
{
    const CConfigData* pConfig = ControlConfigData();
    if (pConfig != nullptr) {
        for (const auto& [nNumber, language] : pConfig->m_mapLanguage) {
            if (!language.m_strFile.IsEmpty())
                pMenu->AppendMenu(MF_STRING, static_cast<UINT_PTR>(language.m_nCommandId), language.m_strName);
        }
    }
    // The resource's two placeholder entries.
    pMenu->RemoveMenu(0, MF_BYPOSITION);
    // Position 0 is removed twice because the second placeholder moves up after the first removal.
    // The languages were appended at the end, so they are not hit.
    pMenu->RemoveMenu(0, MF_BYPOSITION);
    // This loop covers the added languages too: an m_mapText entry with a language's command id
    // replaces its name.
    for (int i = 0; i < pMenu->GetMenuItemCount(); ++i)
        applyText(pMenu, static_cast<UINT>(i), static_cast<int>(pMenu->GetMenuItemID(i)));
    if (pConfig != nullptr) {
        // A selected language without a file was not appended, so there is no item of its own to
        // tick.
        auto it = pConfig->m_mapLanguage.find(pConfig->m_nLanguageSelected);
        if (it != pConfig->m_mapLanguage.end())
            pMenu->CheckMenuItem(static_cast<UINT>(it->second.m_nCommandId), MF_BYCOMMAND | MF_CHECKED);
    }
}
