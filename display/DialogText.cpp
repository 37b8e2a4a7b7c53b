/*
 * Looks up texts in the configuration store's current language and puts them on windows by walking
 * a row table. Rows that repeat a drop-down list's id fill it in table order, so calling
 * SetDialogTexts twice on one dialog adds the entries twice.
 */
#include "display/DialogText.h"

#include "core/ConfigData.h"
#include "display/EquipmentLookup.h"
#include "framework/Wnd.h"

namespace
{
bool isDropDownList(const CWnd& control)
{
    wchar_t szClass[16] = {};
    ::GetClassNameW(control.GetSafeHwnd(), szClass, 16);
    // The low two style bits give the combo's kind; an editable drop-down (2) therefore gets
    // window text, not an entry.
    return ::lstrcmpiW(szClass, L"ComboBox") == 0 && (control.GetStyle() & 0x3) == CBS_DROPDOWNLIST;
}
}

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
        // A skipped row adds no list entry either, so later entries move up one index.
        if (strText.IsEmpty())
            continue;
        CWnd* pControl = row.m_nControl == 0 ? &wnd : wnd.GetDlgItem(static_cast<int>(row.m_nControl));
        if (pControl == nullptr)
            continue;
        if (isDropDownList(*pControl))
            pControl->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strText.GetString()));
        else
            pControl->SetWindowText(strText);
    }
}
