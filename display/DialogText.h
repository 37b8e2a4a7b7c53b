// The texts of the display dialogs in the current language, set at start from a table of rows
// {control id (0: the dialog's own title), language group, text number} walked in order.
#pragma once

#include <windows.h>

#include <span>

#include "core/Types.h"
#include "framework/String.h"

class CWnd;

struct DialogTextRow
{
    UINT m_nControl;
    LanguageGroup m_nGroup;
    int m_nText;
};

// The language text of (group, number); empty without a configuration store or text.
CString DialogLanguageText(LanguageGroup group, int nText);

// The language text, or strDefault when the language has none.
CString DialogLanguageTextOr(LanguageGroup group, int nText, const CString& strDefault);

// Each row's language text becomes the window's title or its control's text, or the next entry
// of a drop-down list; an empty language text leaves the control as the template made it.
void SetDialogTexts(CWnd& wnd, std::span<const DialogTextRow> rows);

// Rows of the buttons every dialog shares.
constexpr DialogTextRow kOkTextRow = {IDOK, eLanguageGroup_Button, 295};
constexpr DialogTextRow kCancelTextRow = {IDCANCEL, eLanguageGroup_Button, 296};
constexpr UINT IDC_APPLY = 12321;
constexpr DialogTextRow kApplyTextRow = {IDC_APPLY, eLanguageGroup_Button, 297};
