// The list of the demo start dialog: one large button per row (a CDemoButton over the row), kept
// over its row while the list scrolls and paints; a click on a button is reported to the owner
// as WM_APP with the row in lParam. Each row's item data points to the DemoEntry it shows; the
// owner keeps the entries unchanged while the rows exist.
#pragma once

#include <map>
#include <memory>

#include "controls/DemoButton.h"
#include "core/DemoEntry.h"
#include "framework/ListCtrl.h"

class CListCtrlDemo : public CListCtrl
{
public:
    // Construction
    CListCtrlDemo() = default;
    ~CListCtrlDemo() override;

    // Gives row nRow a button (once per row number) and inserts the row; the new row's index.
    int InsertDemoItem(int nRow, const CString& strText, const DemoEntry* pEntry);
    // Destroys every row button; the owner deletes the rows with it.
    void DeleteAllItemData();
    // Fits every column to its contents and header.
    void AutoFitColumns();
    // Gives every row button its text again from the current language.
    void UpdateItemButtons();

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    // The command id of the button of row nRow.
    static constexpr UINT kFirstButtonId = 0x8000;

    std::map<int, std::unique_ptr<CDemoButton>> m_mapButton;
    CWnd* m_pNotifyWnd = nullptr;
    int m_nSelectItem = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
