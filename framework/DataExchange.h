#pragma once
// Dialog data exchange: DoDataExchange calls the DDX_/DDV_ functions for each control;
// UpdateData(FALSE) moves the members into the controls, UpdateData(TRUE) reads and
// validates them. A value that does not parse or validate shows its message (exclamation
// icon), focuses the control (selecting an edit's text) and makes UpdateData return FALSE.
//
// Numbers: blanks around the number are allowed; an empty text, any other character, or
// a value outside the type's range fails. A UINT refuses a minus sign.

#include "framework/Wnd.h"

// The framework's own texts; the application's string table may replace them.
constexpr UINT AFX_IDP_PARSE_INT = 61712;          // "Enter an integer."
constexpr UINT AFX_IDP_PARSE_INT_RANGE = 61714;    // "Enter an integer between %1 and %2."
constexpr UINT AFX_IDP_PARSE_UINT = 61719;         // "Enter a positive integer."
constexpr UINT AFX_IDP_PARSE_STRING_SIZE = 61720;  // "Enter no more than %1 characters."

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // The control's handle; it becomes the one that Fail focuses.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Focuses the last prepared control and ends the exchange (CUserException).
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// A framework text by id with %1 and %2 replaced.
CString AfxFrameworkText(UINT nID, LPCWSTR lpsz1 = nullptr, LPCWSTR lpsz2 = nullptr);

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first radio button of its group; value is the index of the checked one, -1 none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);

// Validation runs only while saving and applies to the control of the DDX_ call before it.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
// While loading it limits the control's text to nChars.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

// The parse rules of DDX_Text: FALSE when the text is not a number of the type.
BOOL AfxParseInt(LPCWSTR lpszText, int& value);
BOOL AfxParseUInt(LPCWSTR lpszText, UINT& value);
