/*
 * Overwrites only the text of existing header items, so column widths, column order and rows stay
 * as they are.
 */
#include "pages/ListTitles.h"

#include <commctrl.h>

void SetListColumnTitles(CListCtrl& list, const std::vector<CString>& titles)
{
    CHeaderCtrl* pHeader = list.GetHeaderCtrl();
    for (size_t i = 0; pHeader && i < titles.size(); ++i)
    {
        HDITEMW item = {};
        item.mask = HDI_TEXT;
        item.pszText = const_cast<LPWSTR>(titles[i].GetString());
        pHeader->SetItem(static_cast<int>(i), &item);
    }
}
