/*
 * Discards proposed titles; SetTitleText calls the base class by name, since the override would
 * drop its text.
 */
#include "shell/VoltaryxDoc.h"

#include "core/AppServices.h"

void CVoltaryxDoc::SetTitle(LPCWSTR)
{
    CDocument::SetTitle(L"");
}

void CVoltaryxDoc::SetTitleText(UINT nId)
{
    CString strTitle;
    if (CAppServices* pApp = VxGetApp())
        pApp->LoadMessageText(strTitle, nId);
    CDocument::SetTitle(strTitle);
}
