/*
 * Replaces the string alone, through MIIM_STRING; nPosition counts from zero and is no command id.
 */
#include "controls/MenuText.h"

void SetMenuItemText(CMenu* pMenu, UINT nPosition, const CString& strText)
{
    MENUITEMINFOW info = {sizeof info};
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<LPWSTR>(strText.GetString());
    ::SetMenuItemInfoW(pMenu->GetSafeHmenu(), nPosition, TRUE, &info);
}
