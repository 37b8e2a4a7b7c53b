/*
 * Moves values between a dialog's controls and its variables, and turns bad input into a message,
 * a focus change and an exception. UpdateData builds one CDataExchange on the stack and hands it
 * to DoDataExchange, whose DDX_ calls look up a control through PrepareCtrl or PrepareEditCtrl.
 * That lookup records the control, and Fail and DDV_MaxChars work on the recorded one, so a DDV_
 * call has to come right after the DDX_ call it checks. A failure leaves by exception and
 * UpdateData turns it into FALSE; variables read before the failure keep their new values.
 */
#include "framework/DataExchange.h"

#include "framework/Exceptions.h"
#include "framework/Report.h"
#include "framework/WinApp.h"

#include <cwctype>
#include <limits>

namespace {

struct FrameworkText {
    UINT nID;
    LPCWSTR pszText;
};

// Fallback wording for ids that the string resources do not supply; AfxFrameworkText fills in %1
// and %2.
const FrameworkText g_texts[] = {
    {AFX_IDP_PARSE_INT, L"Enter an integer."},
    {AFX_IDP_PARSE_INT_RANGE, L"Enter an integer between %1 and %2."},
    {AFX_IDP_PARSE_UINT, L"Enter a positive integer."},
    {AFX_IDP_PARSE_STRING_SIZE, L"Enter no more than %1 characters."},
};

// A line break is not a blank, so a number followed by one in a multi-line edit does not parse.
BOOL isBlank(wchar_t ch)
{
    return ch == L' ' || ch == L'\t';
}

// Splits "  -123 " into its sign and digits; FALSE for anything else.
BOOL splitNumber(LPCWSTR psz, BOOL& bNegative, unsigned long long& magnitude)
{
    while (isBlank(*psz))
        ++psz;
    bNegative = *psz == L'-';
    if (*psz == L'-' || *psz == L'+')
        ++psz;
    // At least one digit must follow the sign directly: an empty text, "-" and "- 5" all end here.
    if (!std::iswdigit(*psz))
        return FALSE;
    magnitude = 0;
    for (; std::iswdigit(*psz); ++psz) {
        magnitude = magnitude * 10 + static_cast<unsigned>(*psz - L'0');
        // Testing after every digit keeps the 64-bit product from overflowing however long the
        // text is. "4294967296" is refused at its tenth digit, when 429496729 * 10 + 6 passes the
        // limit.
        if (magnitude > 0xFFFFFFFFull)
            return FALSE;
    }
    while (isBlank(*psz))
        ++psz;
    // Anything left after the trailing blanks, as in "12 3" or "12a", makes the whole text fail.
    return *psz == L'\0';
}

// The message comes first because Fail throws; the focus then moves after the box has closed.
[[noreturn]] void failWith(CDataExchange* pDX, const CString& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

CString windowText(HWND hWnd)
{
    CString text;
    CWnd::FromHandle(hWnd)->GetWindowText(text);
    return text;
}

CString decimal(long long value)
{
    CString text;
    text.Format(L"%I64d", value);
    return text;
}

// Both limits are allowed values. Working in long long lets int and UINT share the check without a
// large UINT turning negative.
void rangeCheck(CDataExchange* pDX, long long value, long long minVal, long long maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        failWith(pDX, AfxFrameworkText(AFX_IDP_PARSE_INT_RANGE, decimal(minVal), decimal(maxVal)));
}

}  // namespace

CString AfxFrameworkText(UINT nID, LPCWSTR lpsz1, LPCWSTR lpsz2)
{
    CString text;
    if (!text.LoadString(nID)) {
        for (const FrameworkText& entry : g_texts) {
            if (entry.nID == nID)
                text = entry.pszText;
        }
    }
    // A null argument removes its placeholder from the text.
    text.Replace(L"%1", lpsz1 != nullptr ? lpsz1 : L"");
    text.Replace(L"%2", lpsz2 != nullptr ? lpsz2 : L"");
    return text;
}

BOOL AfxParseInt(LPCWSTR lpszText, int& value)
{
    BOOL bNegative = FALSE;
    unsigned long long magnitude = 0;
    if (!splitNumber(lpszText, bNegative, magnitude))
        return FALSE;
    // Negating in 64 bits makes the lowest int reachable: "-2147483648" has a magnitude one above
    // the int maximum, yet passes the check below, while "2147483648" fails it. A refused text
    // leaves value unchanged.
    long long signedValue = bNegative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return FALSE;
    value = static_cast<int>(signedValue);
    return TRUE;
}

BOOL AfxParseUInt(LPCWSTR lpszText, UINT& value)
{
    BOOL bNegative = FALSE;
    unsigned long long magnitude = 0;
    // The sign itself is refused, so "-0" fails too. The magnitude already fits 32 bits, so the
    // cast below loses nothing.
    if (!splitNumber(lpszText, bNegative, magnitude) || bNegative)
        return FALSE;
    value = static_cast<UINT>(magnitude);
    return TRUE;
}

// CDataExchange

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    // The throw comes before anything is recorded, so a missing control leaves the previously
    // prepared one in place.
    if (hWndCtrl == nullptr)
        AfxThrowInvalidArgException();
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Has to follow PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    // While loading, or before any control was prepared, there is nothing to send the user back to
    // and only the exception remains.
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
        ::SendMessageW(m_pDlgWnd->GetSafeHwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_hWndLastControl), TRUE);
        ::SetFocus(m_hWndLastControl);
        // EM_SETSEL is an edit control message; 0 to -1 selects the whole text so that typing
        // replaces it.
        if (m_bEditLastControl)
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // No exception from DoDataExchange gets past the handlers below, so callers need to test only
    // the result.
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (CUserException* e) {
        // The user has been told already.
        e->Delete();
    } catch (...) {
        // Unlike a CUserException, other exceptions have not shown the user anything yet.
        AfxReportCurrentException(L"UpdateData");
    }
    return FALSE;
}

// Exchange

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // The first exchange attaches the object to its control, in either direction. Later ones find
    // a handle and skip the call, which also leaves the last prepared control as it was.
    if (rControl.GetSafeHwnd() == nullptr && !rControl.SubclassWindow(pDX->PrepareCtrl(nIDC)))
        AfxThrowInvalidArgException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowTextW(hWndCtrl, decimal(value));
    } else if (!AfxParseInt(windowText(hWndCtrl), value)) {
        failWith(pDX, AfxFrameworkText(AFX_IDP_PARSE_INT));
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowTextW(hWndCtrl, decimal(value));
    } else if (!AfxParseUInt(windowText(hWndCtrl), value)) {
        failWith(pDX, AfxFrameworkText(AFX_IDP_PARSE_UINT));
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = windowText(hWndCtrl);
    else
        ::SetWindowTextW(hWndCtrl, value);
}

// While loading, a value outside 0 to 2 shows as unchecked: 3 is sent as 0.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value >= 0 && value <= 2 ? value : 0), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // Stays -1 when the loop finds no checked button.
    if (pDX->m_bSaveAndValidate)
        index = -1;
    int iButton = 0;
    // The group runs from nIDC up to the next control with WS_GROUP.
    do {
        // Controls that are not radio buttons take no index: in a group of button, label, button
        // the two buttons are 0 and 1.
        if ((::SendMessageW(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0) {
            // Every button is set, not just the chosen one, so an index of -1 clears the group.
            if (!pDX->m_bSaveAndValidate)
                ::SendMessageW(hWndCtrl, BM_SETCHECK, iButton == index ? BST_CHECKED : BST_UNCHECKED, 0);
            else if (::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0) == BST_CHECKED)
                index = iButton;
            ++iButton;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != nullptr && (::GetWindowLongW(hWndCtrl, GWL_STYLE) & WS_GROUP) == 0);
}

// CB_ERR is -1, so no selection reads as -1, and loading -1 clears the selection.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(hWndCtrl, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    // CB_SELECTSTRING matches by prefix from the first item on: "Red" selects "Redwood" if that
    // comes before "Red".
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = windowText(hWndCtrl);
    } else if (::SendMessageW(hWndCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR) {
        // A text that no item starts with stays in the edit part of an editable combo box.
        ::SetWindowTextW(hWndCtrl, value);
    }
}

// Validation

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    rangeCheck(pDX, value, minVal, maxVal);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    rangeCheck(pDX, value, minVal, maxVal);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    // The control is the one the preceding DDX_ call prepared. Its edit flag picks the message
    // below, and a control without the flag is treated as a combo box.
    HWND hWndCtrl = pDX->m_hWndLastControl;
    if (!pDX->m_bSaveAndValidate) {
        if (hWndCtrl != nullptr)
            ::SendMessageW(hWndCtrl, pDX->m_bEditLastControl ? EM_LIMITTEXT : CB_LIMITTEXT,
                           static_cast<WPARAM>(nChars), 0);
    } else if (value.GetLength() > nChars) {
        failWith(pDX, AfxFrameworkText(AFX_IDP_PARSE_STRING_SIZE, decimal(nChars)));
    }
}
