// The check-all box of the bar, trend and wave setup dialogs: the box in the header of their
// setup list's check column (column 0) checks or clears every row taking part, and shows checked
// exactly when every such row is checked. It also serves the list's owner callback for its
// dialog. One per dialog, a member of it:
//
//   m_headerCheck.Install(&m_list);                  // after the columns exist
//   m_headerCheck.ServeList(m_list, this, [this](UINT, LPARAM) { onListEdited(); });
//   // in WindowProc, the notices posted:  if (m_headerCheck.OnListNotice(message)) return 1;
//   // the system's box was clicked (HDN_ITEMSTATEICONCLICK): m_headerCheck.Toggle();
//
// Which box: the header's own where the system header draws one; elsewhere (before Windows 6, and
// under Wine, whose header takes the style and draws nothing) image 0 or 1 of bitmap 363 in header
// item 0, whose clicks the list reports. Tests may force either path.
#pragma once

#include <functional>

#include "controls/HeaderCheckBox.h"

class CSetupListCtrl;
class CWnd;

class CSetupHeaderCheck
{
public:
    enum class Path
    {
        eAuto,    // the system's box where it draws one, else the images
        eSystem,
        eImage,
    };
    // The rows that take part; every row when empty.
    using RowFilter = std::function<bool(int nRow)>;

    CSetupHeaderCheck() = default;
    CSetupHeaderCheck(const CSetupHeaderCheck&) = delete;
    CSetupHeaderCheck& operator=(const CSetupHeaderCheck&) = delete;
    // Stops serving the list's callback.
    ~CSetupHeaderCheck();

    // Puts the box, unchecked, on header item 0 of the list.
    void Install(CListCtrl* pList, RowFilter filter = {}, Path path = Path::eAuto);
    bool UsesSystemBox() const { return m_box.UsesSystemBox(); }

    // Each does nothing before Install.
    // Every row taking part checked (bCheck) or cleared, then the box shows it.
    void setAllCheck(BOOL bCheck);
    // The box shows checked exactly when every row taking part is checked.
    void updateHeaderCheck();
    bool IsChecked() const { return m_pList && m_box.IsChecked(); }
    // A click on the box: flips it and checks or clears the rows taking part; the new state.
    bool Toggle();
    // The owner's answer to a notice ServeList posts: a row's check change shows in the box
    // (eMessage_ListCheckChanged), a click on the image box flips it (eMessage_ListItemChanged).
    // False for any other message.
    bool OnListNotice(UINT nMessage);

    // What the owner does after a notification of the list: its message and lParam (for an
    // ended choice edit, eMessage_ListEditEnd, the LVITEMW of the cell).
    using EditedProc = std::function<void(UINT nMessage, LPARAM lParam)>;
    // The list's owner callback reaches pOwner through this helper while pOwner's window exists
    // and the helper lives: a row's check change and a click on the box are posted to pOwner
    // (wParam 0, lParam 0), and onEdited runs after every notification (also an ended edit).
    void ServeList(CSetupListCtrl& list, CWnd* pOwner, EditedProc onEdited);

private:
    static void listNotify(CSetupListCtrl* pList, UINT nMessage, WPARAM wParam, LPARAM lParam);
    bool takesPart(int nRow) const { return !m_filter || m_filter(nRow); }

    CHeaderCheckBox m_box;
    CListCtrl* m_pList = nullptr;
    RowFilter m_filter;
    CWnd* m_pOwner = nullptr;
    EditedProc m_onEdited;

    // The helper whose dialog the lists' callback serves: one setup dialog is open at a time.
    static CSetupHeaderCheck* s_pServing;
};
