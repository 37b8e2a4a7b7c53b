// The help icon: a right click opens the help menu (manuals, language choice, language editor),
// and in the demo start dialog's variant a left click asks for the demo manual. The menu's
// commands go to m_pOwner, which also fills the texts and the variant.
#pragma once

#include <map>

#include "framework/Controls.h"
#include "framework/Menu.h"

class CStaticHelp : public CStatic
{
public:
    CStaticHelp() = default;

    // Loads the help menu of the variant into menu and prepares its popup (texts of m_mapText
    // and of the language, the language list, the current language ticked, the manuals without
    // a file greyed); null when the menu resource is missing.
    CMenu* BuildMenu(CMenu& menu);

    CWnd* m_pOwner = nullptr;
    std::map<int, CString> m_mapText;  // item texts by command id; -1, -2: the first and second sub-menu
    bool m_bDemo = false;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    // Puts m_mapText's text of key on the item at nPosition of pMenu, when it has one.
    void applyText(CMenu* pMenu, UINT nPosition, int nKey) const;
    // Fills a "Change Language" sub-menu with the known languages.
    void fillLanguageMenu(CMenu* pMenu) const;
};
