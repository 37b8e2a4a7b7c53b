// The drop-down choice lists that a list opens over one cell. Each ends when it loses the
// keyboard focus: it reports the choice to its list with eMessage_ListEditEnd (wParam 0, lParam
// an end-of-label-edit record whose item data is the chosen index; no text when Escape cancelled
// it), closes itself and deletes itself when its window is gone.
//   CListComboBox      the setup list's choices; reports only a changed selection.
//   CListColorComboBox the same, owner-drawn: each choice is a colour written as a decimal RGB.
//   CListComboEx       the editable list's choices; always reports, and the closing of its
//                      drop-down part gives the focus back to the list.
#pragma once

#include <vector>

#include "framework/Controls.h"

class CListComboBox : public CComboBox
{
public:
    // Construction
    CListComboBox(CWnd* pList, int nItem, int nSubItem, const std::vector<CString>& arrChoices, int nInitSel);
    ~CListComboBox() override;

    // Overridables
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    CWnd* m_pList;
    UINT m_nEndMessage;
    int m_nItem;
    int m_nSubItem;
    std::vector<CString> m_arrChoices;
    int m_nInitSel;
    bool m_bCancel = false;

protected:
    // Whether the end is reported when the selection is the one the edit began with.
    virtual bool reportsUnchanged() const { return false; }

    int OnCreate(LPCREATESTRUCTW lpCreateStruct);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKillFocus(CWnd* pNewWnd);
    void OnKillFocusReflect();
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()
};

class CListColorComboBox : public CListComboBox
{
public:
    using CListComboBox::CListComboBox;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};

class CListComboEx : public CListComboBox
{
public:
    using CListComboBox::CListComboBox;

protected:
    bool reportsUnchanged() const override { return true; }
    void OnCloseUp();

    DECLARE_MESSAGE_MAP()
};

// The colour a cell or choice text names: the decimal value of an RGB colour (0x00BBGGRR).
COLORREF ColorOfText(const CString& strText);
