/*
 * Hosts the two pages, gives sheet and pages one common font, and sets the titles from the
 * language texts. BuildPropPageArray creates the font from the first page's template, and
 * OnInitDialog then spreads it, so the font must exist by that time; without it changeFont does
 * nothing.
 */
#include "display/NumericSetupSheet.h"

#include "core/ConfigData.h"
#include "core/PrivateMessages.h"
#include "display/DialogText.h"
#include "display/EquipmentLookup.h"
#include "resources/dialogs/DialogsResource.h"

namespace
{
constexpr int kTitleText = 130;
constexpr int kDetailTabText = 131;
constexpr int kItemsTabText = 152;
}

CNumericSetupSheet::CNumericSetupSheet(CWnd* pOwner, UINT nStartPage)
    : CPropertySheet(IDS_NUMERIC_SETUP_CAPTION, pOwner, nStartPage), m_pOwner(pOwner)
{
    AddPage(&m_pageDetail);
    AddPage(&m_pageItems);
}

BEGIN_MESSAGE_MAP(CNumericSetupSheet, CPropertySheet)
    ON_COMMAND(ID_APPLY_NOW, &ThisClass::OnApplyNow)
END_MESSAGE_MAP()

void CNumericSetupSheet::BuildPropPageArray()
{
    CPropertySheet::BuildPropPageArray();
    CString strFace;
    WORD wPointSize = 0;
    if (!AfxGetDialogTemplateFont(GetPage(0)->m_psp.pszTemplate, strFace, wPointSize))
        return;
    m_fontSheet.DeleteObject();
    // CreatePointFont takes tenths of a point, so a template size of 9 becomes 90.
    m_fontSheet.CreatePointFont(wPointSize * 10, L"MS Shell Dlg 2");
}

BOOL CNumericSetupSheet::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    changeFont(*this);
    const int nActive = GetActiveIndex();
    // A page gets its window when it is first activated, so each one is activated before its font
    // is set; the page active at the start is restored afterwards.
    for (int nPage = 0; nPage < GetPageCount(); ++nPage)
    {
        SetActivePage(nPage);
        changeFont(*GetPage(nPage));
    }
    SetActivePage(nActive);
    initializeText();
    // Cleared after the pages have been activated, so a flag raised while they load does not
    // remain.
    DisplayConfigData()->m_ViewSetting.m_nChangeFlags = 0;
    m_pageDetail.showFontHeight();
    return TRUE;
}

void CNumericSetupSheet::changeFont(CWnd& wnd)
{
    if (m_fontSheet.GetSafeHandle() == nullptr)
        return;
    const WPARAM wFont = reinterpret_cast<WPARAM>(m_fontSheet.GetSafeHandle());
    // WM_SETFONT does not hand over the font: m_fontSheet stays the owner and must outlive the
    // windows using it.
    wnd.SendMessage(WM_SETFONT, wFont, TRUE);
    for (HWND hChild = ::GetWindow(wnd.GetSafeHwnd(), GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        ::SendMessageW(hChild, WM_SETFONT, wFont, TRUE);
}

void CNumericSetupSheet::initializeText()
{
    const DialogTextRow kButtons[] = {kOkTextRow, kCancelTextRow, kApplyTextRow};
    SetDialogTexts(*this, kButtons);
    const CString strTitle = DialogLanguageText(eLanguageGroup_Measure, kTitleText);
    if (!strTitle.IsEmpty())
        SetTitle(strTitle);
    CTabCtrl* pTab = GetTabControl();
    const int kTabTexts[] = {kDetailTabText, kItemsTabText};
    for (int nTab = 0; nTab < 2; ++nTab)
    {
        CString strText = DialogLanguageText(eLanguageGroup_Measure, kTabTexts[nTab]);
        if (strText.IsEmpty())
            continue;
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPWSTR>(strText.GetString());
        pTab->SetItem(nTab, &item);
    }
}

void CNumericSetupSheet::OnApplyNow()
{
    // The default handling of Apply runs before the owner is told; the posted message is handled
    // later from the queue.
    Default();
    if (m_pOwner != nullptr)
        m_pOwner->PostMessage(eMessage_ApplySetup, 0, 0);
}
