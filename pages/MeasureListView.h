// What the numeric list panes and the numeric matrix view share: a form view around one
// display-only setup list that shows values of the instrument the measurement views show, its
// font, colours and column widths kept in that instrument's view row, the shell's private
// messages, and the 13-word record of stored view settings.
#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

#include "controls/SetupListCtrl.h"
#include "core/PrivateMessages.h"
#include "drivers/DriverRows.h"
#include "framework/Archive.h"
#include "framework/FormView.h"

class CEquipment;

// The fields of a view row that the list of one view uses.
struct ListRowFields
{
    int* m_pnFont;       // font word: the height in pixels in the high 16 bits
    int* m_pnTextColor;
    int* m_pnBackColor;
    int* m_pnColWidth;   // ColWidth1..10 of the row
};

// The stored record: font word, text colour, background colour, ColWidth1..10, little-endian
// 32-bit words. Loading reads into the fields as it goes (an archive error keeps what was read)
// and takes every word into its range as it is read: an older font word (high 16 bits 0, an
// index) becomes its height form; a height beyond three digits the default height; a colour
// keeps its 24 RGB bits; a negative width means none stored (-1), a width beyond what a column
// can take is cut to that.
constexpr int kListRecordWidths = 10;
void StoreListRecord(CArchive& ar, int nFont, int nTextColor, int nBackColor, const int* pnColWidth);
void LoadListRecord(CArchive& ar, int& nFont, int& nTextColor, int& nBackColor, int* pnColWidth);

// The text at an index of a driver's list, "---------" outside it.
CString ListText(const std::vector<CString>& texts, int nIndex);

class CMeasureListView : public CFormView
{
public:
    // Where a list keeps its widths in the row: from ColWidth(first + 1), at most count of them.
    struct WidthPlace
    {
        int m_nFirst;
        int m_nCount;
    };

    // Construction: the form template, its list control, the view kind, the class name that
    // log lines carry, the window title's message text and the place of the list's widths.
    CMeasureListView(UINT nIDTemplate, UINT nListId, int nViewKind, LPCWSTR pszClass, UINT nTitleText,
                     WidthPlace widths);

    // Operations
    // Builds the list for the shown instrument and fits or applies the stored widths.
    void initializeView();
    // The width of every column into the slot's row; applying stops at the first negative one.
    void readColumnWidth(int nSlot);
    void applyColumnWidth(int nSlot);
    void storeViewSetting(CArchive& ar);
    void loadViewSetting(CArchive& ar);
    // The capture of the view's child frame.
    void saveScreen();

    // Overridables
    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CSetupListCtrl m_list;
    ValueFormatItem m_ValueItem = {};

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    // What each view does its own way.
    virtual ListRowFields rowFields(int nSlot) = 0;
    // The shown slot's Changed word, and the flag that asks this list to refit its columns.
    virtual int& changedWord() = 0;
    virtual int& refitFlag() = 0;
    virtual void createList() = 0;
    virtual void updateItemList() = 0;
    virtual void applySetting() = 0;
    // The shown slot's row becomes slot 0's.
    virtual void copyFirstRow() = 0;
    // The texts of the view after a language change.
    virtual void changeLanguage() = 0;
    // Messages only some views handle (the setup requests): true with the answer when handled.
    virtual bool onViewMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    // Before OnInitialUpdate builds the view.
    virtual void initializeText() {}
    // After the list's font, columns or size may have changed.
    virtual void listLaidOut() {}

    // For the views.
    static bool isMeasuring();
    // The window title in the current language.
    void setWindowTitle();
    int shownSlot() const;
    // The shown slot's driver, or null after the log line of a failed lookup.
    CEquipment* lookupDriver(LPCWSTR pszMethod) const;
    // The list's columns anew: one per title, right-aligned, 10 pixels wide, display-only.
    void setColumns(const std::vector<CString>& titles);
    // A column's title, when the list has that column.
    void setColumnTitle(int nColumn, const CString& strTitle);
    // The list's font height, text colour and background from the shown slot's row.
    void applyAppearance();
    // The end of an apply: when the refit flag is set every column is fitted and the widths
    // stored; both flags are cleared and the list repaints with erasing.
    void finishApply();
    // A formatted value through the driver, with the context's function as row number.
    CString formatValue(CEquipment* pDriver, float fValue, int nKindMask) const;

    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

    const UINT m_nListId;
    const int m_nViewKind;
    const LPCWSTR m_pszClass;
    const UINT m_nTitleText;
    const WidthPlace m_widths;
};

// A view whose row the setup dialog edits: the backup of the row while the dialog runs, and what
// the view does when the dialog ends.
template <class Row, class SetupDialog>
class CMeasureSetupView : public CMeasureListView
{
public:
    using CMeasureListView::CMeasureListView;

    // Runs the setup dialog (never while measuring) and takes over what it changed; a Cancel
    // after an Apply puts the backup back.
    void openSetupDialog();

    int m_bApplied = 0;  // the row's Changed word seen at the last Apply
    Row m_Backup{};

protected:
    virtual Row& shownRow() = 0;
    // The row's refit flags, set when a restored row brings another font height back.
    virtual void setRefitFlags(Row& row) = 0;
    // What the other pane does at a step of the dialog (0 store widths, 1 apply, 2 apply widths,
    // 3 the dialog's Apply).
    virtual void notifyPartner(int) {}
    // The dialog's Apply (eMessage_ApplySetup) and the setup requests (eMessage_OpenSetupDialog).
    bool onViewMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
};

template <class Row, class SetupDialog>
bool CMeasureSetupView<Row, SetupDialog>::onViewMessage(UINT message, WPARAM, LPARAM, LRESULT& lResult)
{
    if (message == eMessage_ApplySetup)
    {
        m_bApplied = shownRow().m_bChanged;
        applySetting();
        notifyPartner(3);
    }
    else if (message == eMessage_OpenSetupDialog)
    {
        openSetupDialog();
    }
    else
    {
        return false;
    }
    lResult = 1;
    return true;
}

template <class Row, class SetupDialog>
void CMeasureSetupView<Row, SetupDialog>::openSetupDialog()
{
    if (isMeasuring())
        return;
    notifyPartner(0);
    const int nSlot = shownSlot();
    readColumnWidth(nSlot);
    m_Backup = shownRow();
    m_bApplied = 0;
    SetupDialog dialog(this);
    const INT_PTR nResult = dialog.DoModal();
    if (nResult == IDCANCEL && m_bApplied == 0)
        return;
    Row& row = shownRow();
    const bool bRestored = nResult == IDCANCEL;
    if (bRestored)
    {
        const bool bFontChanged = row.m_nFont != m_Backup.m_nFont;
        row = m_Backup;
        if (bFontChanged)
            setRefitFlags(row);
        row.m_bChanged = m_bApplied;
    }
    else
    {
        row.m_bChanged = 1;
    }
    applySetting();
    notifyPartner(1);
    if (!bRestored)
        return;
    std::copy(std::begin(m_Backup.m_nColWidth), std::end(m_Backup.m_nColWidth), std::begin(shownRow().m_nColWidth));
    applyColumnWidth(nSlot);
    notifyPartner(2);
}
