// The report list of the pages and dialogs: owner-drawn rows (full-row highlight, dark red title
// rows, per-column alignment, tick boxes in tick columns), in-place editing of one cell with a
// text editor or a drop-down choice list, tick columns whose ticks the list keeps itself, and
// column fitting. Finished edits and tick changes are posted to m_pNotifyWnd:
//   eMessage_ListEditEnd (row, column)       a choice was taken into a cell
//   eMessage_ListLabelEditEnd (row, column)  a text edit ended, also a cancelled one
//   eMessage_ListCheckChanged (row, list)    a row's tick was toggled
// The drawing needs the LVS_OWNERDRAWFIXED and LVS_REPORT styles of the resource.
//
// Item data of a row: 0xFFFFFFFF a title row in dark red, 0xFFFFFF00 to 0xFFFFFFFE a title row in
// the normal colour; in lock mode 1 any value but 0xFFFFFFFF and 0xFFFFFF00 is a mask of the
// columns that cannot be edited. Rows and columns from 32 on have no tick and cannot be edited.
#pragma once

#include <map>
#include <vector>

#include "controls/ListEdit.h"
#include "framework/ImageList.h"
#include "framework/ListCtrl.h"

class CListCtrlEx : public CListCtrl
{
public:
    // Construction
    CListCtrlEx();
    ~CListCtrlEx() override;

    // Fits column nColumn, or every column when it is negative.
    void AutoFitColumns(int nColumn);
    // The choices of a column's drop-down list; a column with choices is edited with it.
    void SetSelectData(int nColumn, const std::vector<CString>& arrChoices);

    // Overridables
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Item data of title rows.
    static constexpr DWORD kTitleRowRed = 0xFFFFFFFF;
    static constexpr DWORD kTitleRow = 0xFFFFFF00;
    // Control ids of the in-place editors.
    static constexpr UINT kEditId = 1;

    CWnd* m_pNotifyWnd = nullptr;
    bool m_bListShown = false;
    CListEdit* m_pEdit = nullptr;  // the open text editor; it deletes itself with its window
    int m_nFitMode = 0;            // 0 a spacer column while fitting, 1 plain, 2 first column 10 wider
    CImageList m_imageCheck;
    DWORD m_dwCheckColumns = 0;
    DWORD m_dwCheckRows = 0;
    std::map<int, std::vector<CString>> m_mapSelectData;
    DWORD m_dwEditColumns = 0;
    int m_nLockMode = 1;
    int m_nLastClickRow = 0;
    bool m_bSelectFirst = false;

    // Implementation
    // The row under a client point and its column (see ListHitTestEx).
    int HitTestEx(CPoint point, int* pnColumn) const;
    // Opens an editor over a cell, or takes the click; FALSE when the click is free to toggle.
    BOOL BeginCellEdit(int nItem, int nSubItem);
    void EditSubLabel(int nItem, int nSubItem);
    void ShowInPlaceList(int nItem, int nSubItem, const std::vector<CString>& arrChoices, int nSel);

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    // The width a column needs for its widest text as the rows draw it; 0 for a tick column.
    int drawnWidth(int nColumn);
    // Toggles a row's tick, repaints and tells the owner; rows from 32 on have none.
    bool toggleCheck(int nItem);
};
