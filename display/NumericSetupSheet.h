// The numeric view's setup sheet: the detail page and the items page over the NUMERIC row. Both
// pages are created and loaded whichever page it opens at; Apply tells the owner view.
#pragma once

#include "display/NumericDetailPage.h"
#include "display/NumericItemsPage.h"
#include "framework/Gdi.h"

class CNumericSetupSheet : public CPropertySheet
{
public:
    // nStartPage 0 the detail page, 1 the items page.
    CNumericSetupSheet(CWnd* pOwner, UINT nStartPage);

    CWnd* m_pOwner;
    CNumericDetailPage m_pageDetail;
    CNumericItemsPage m_pageItems;
    CFont m_fontSheet;

protected:
    void BuildPropPageArray() override;
    BOOL OnInitDialog() override;

    void OnApplyNow();

    DECLARE_MESSAGE_MAP()

private:
    // The sheet font into a window and its direct children; positions and sizes stay.
    void changeFont(CWnd& wnd);
    void initializeText();
};
