// The report list in which the user sets up the items of a measurement view. Each column has a
// cell kind that decides how its cells are edited and drawn:
//   1      a check cell: a click tells the owner (eMessage_ListCheckChanged)
//   3, 8   choice list 3 or 8                 4, 5  a number, 11 digits
//   6      a number within m_fEditMin..m_fEditMax (both 0: any), m_nEditDigits digits
//   7      a colour (decimal RGB text), drawn as a swatch, chosen from list 7
//   9      choice list 9 (with m_bLinkScaleColumns only while column 1 shows one of the first
//          three entries of list 10)
//   10     choice list 10; keeps the dependent cells of its row consistent
//   11     choice list 12 when column 1 contains "(k)", else list 11
//   13     choice list 13 (with m_bLockOrderForPfPhi not for "PF(k)" and "Phi(k)")
//   14     no editor; set by the kind-10 rules;  any other kind shows its text only.
// A row's item data is the mask of its editable columns; cells outside it are grey. The list
// paints through a memory image, around its header. The owner is told of
// ends of edits and clicks through m_pfnNotify.
#pragma once

#include <array>
#include <vector>

#include "controls/ListEdit.h"
#include "framework/ListCtrl.h"

class CSetupListCtrl;

// The owner's callback: (list, message id, wParam, lParam); its result is not used.
using SetupListNotifyProc = void (*)(CSetupListCtrl* pList, UINT nMessage, WPARAM wParam, LPARAM lParam);

class CSetupListCtrl : public CListCtrl
{
public:
    // Construction
    CSetupListCtrl();
    ~CSetupListCtrl() override;

    // Fits column nColumn, or every column when it is negative.
    void AutoFitColumns(int nColumn);
    // Column 0 inserts row nItem with the text and item data; other columns set a cell's text.
    BOOL SetCellText(int nItem, int nSubItem, const CString& strText, DWORD_PTR dwItemData);
    // Empty or extend the choice list of a kind (3, 7 to 14; other kinds are ignored).
    void ResetSelectData(int nKind);
    void AddSelectData(int nKind, const CString& strText);
    // The choice list of a kind; null for a kind without one.
    const std::vector<CString>* GetSelectData(int nKind) const;
    // A copy of the list's font with this character height (pixels) becomes its font.
    void SetFontHeight(int nHeight);
    // A value as text: with bReference as many decimals (0..3) as strReference shows, else with
    // 3 decimals, fewer when more than nDigits - 3 characters stand before the point.
    static CString FormatNumber(int nDigits, const CString& strReference, BOOL bReference, double dValue);

    // Overridables
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    static constexpr UINT kChoiceId = 100;
    static constexpr UINT kEditId = 1;

    std::vector<int> m_arrColumnKind;
    std::array<std::vector<CString>, 9> m_arrSelectData;  // lists 3, 7, 8, 9, 10, 11, 12, 13, 14
    bool m_bListShown = false;
    CListEdit* m_pEdit = nullptr;  // the open text editor; it deletes itself with its window
    CFont* m_pFont = nullptr;
    COLORREF m_clrText;
    COLORREF m_clrBack;
    SetupListNotifyProc m_pfnNotify = nullptr;
    bool m_bReadOnly = false;
    bool m_bLinkScaleColumns = false;
    DWORD m_dwNumberColumns = 0;
    bool m_bLockOrderForPfPhi = false;
    float m_fEditMin = 0;
    float m_fEditMax = 0;
    int m_nEditDigits = 11;

    // Implementation
    int HitTestEx(CPoint point, int* pnColumn) const;
    // The index of strText in a choice list, -1 when it is not there.
    static int FindText(const std::vector<CString>& arrChoices, const CString& strText);
    void ShowInPlaceList(int nItem, int nSubItem, int nKind);
    void EditSubLabel(int nItem, int nSubItem);
    // A cell's rectangle; column 0 ends where column 1 begins.
    CRect GetCellRect(int nItem, int nSubItem);

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnAnswerOne(NMHDR* pNMHDR, LRESULT* pResult);
    void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    int kindOf(int nColumn) const;
    bool editable(int nItem, int nColumn);
    void notify(UINT nMessage, WPARAM wParam, LPARAM lParam);
    void onChoiceEnd(const NMLVDISPINFOW* pInfo);
    // Entry n of choice list nKind into a cell, when the list has that entry.
    void setFromChoice(int nItem, int nSubItem, int nKind, int nEntry);
};
