// The rebar of the main frame that holds the two measurement toolbars. When a band is too short
// for its toolbar, the rebar shows a chevron; a click on it opens a menu of the buttons that are
// cut off, with their language texts and button images, and for the drop-down buttons (outside
// a measurement) the view-setup or view-save menu as a sub-menu. The menu's command goes to the
// main window.
#pragma once

#include <map>

#include "framework/ReBar.h"
#include "framework/ToolBar.h"

class CReBarEx : public CReBar
{
public:
    // Construction
    CReBarEx() = default;
    ~CReBarEx() override = default;

    // Rebuilds m_mapCommandText from the current language.
    void UpdateMenuTexts();
    // The language text of a toolbar or menu command; empty when it has none.
    CString GetCommandText(UINT nCommand) const;

    // Menu resources of the drop-down buttons.
    static constexpr UINT kViewSetupMenu = 232;
    static constexpr UINT kViewSaveMenu = 233;

    CToolBar* m_pBandBar[2] = {nullptr, nullptr};  // the toolbars of bands 0 and 1
    std::map<UINT, CString> m_mapCommandText;

protected:
    void OnChevronPushed(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};
