#include "display/DialogText.h"

#include "core/ConfigData.h"
#include "display/EquipmentLookup.h"
#include "framework/Wnd.h"

CString DialogLanguageText(LanguageGroup group, int nText)
{
    CConfigData* pConfig = DisplayConfigData();
    return pConfig ? pConfig->GetLanguageText(group, nText) : CString();
}

CString DialogLanguageTextOr(LanguageGroup group, int nText, const CString& strDefault)
{
    const CString strText = DialogLanguageText(group, nText);
    return strText.IsEmpty() ? strDefault : strText;
}

void SetDialogTexts(CWnd& wnd, std::span<const DialogTextRow> rows)
{
    for (const DialogTextRow& row : rows)
    {
        const CString strText = DialogLanguageText(row.m_nGroup, row.m_nText);
        if (strText.IsEmpty())
            continue;
        if (row.m_nControl == 0)
            wnd.SetWindowText(strText);
        else
            wnd.SetDlgItemText(static_cast<int>(row.m_nControl), strText);
    }
}
