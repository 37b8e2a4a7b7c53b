/*
 * Implements the list view calls that need more than one plain message: they fill an LVITEMW,
 * LVCOLUMNW or hit-test struct, send it and unpack the answer. The structs start zeroed, and where
 * they carry a mask it tells the control which fields count. The message map at the end routes
 * reflected owner-draw messages to DrawItem and MeasureItem.
 */
#include "framework/ListCtrl.h"

#include "framework/TempMap.h"

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    HWND hHeader = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (hHeader == nullptr)
        return nullptr;
    // A header already wrapped as a CHeaderCtrl keeps its own object; otherwise, also when its
    // wrapper is of another class, a temporary one is made.
    auto* pHeader = dynamic_cast<CHeaderCtrl*>(CWnd::FromHandlePermanent(hHeader));
    return pHeader != nullptr ? pHeader : AfxTemporaryObject<CHeaderCtrl, &CHeaderCtrl::m_hWnd>(hHeader);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The control copies at most the buffer's size: grow until the text fits.
    CString text;
    // A result that fills all nSize characters may be cut off, so it is read again: 300 characters
    // come back as 256, then as 300 with nSize 512.
    for (int nSize = 256;; nSize *= 2) {
        LVITEMW item = {};
        item.iSubItem = nSubItem;
        item.pszText = text.GetBuffer(nSize);
        // cchTextMax counts the terminator, hence one more than nSize.
        item.cchTextMax = nSize + 1;
        int nLength = static_cast<int>(SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
        text.ReleaseBuffer(nLength);
        if (nLength < nSize)
            return text;
    }
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCWSTR lpszText)
{
    LVITEMW item = {};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // The result is not checked: if the call fails, the zeroed lParam makes this return 0, the
    // same as a stored 0.
    GetItem(&item);
    return static_cast<DWORD_PTR>(item.lParam);
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMW item = {};
    item.state = nState;
    // Only the bits in stateMask change, so a zero nState with LVIS_SELECTED as the mask deselects
    // the item.
    item.stateMask = nMask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // The rectangle is input as well: left carries the LVIR_* code until the control overwrites
    // it.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CListCtrl::GetSubItemRect(int nItem, int nSubItem, int nArea, CRect& rect) const
{
    // Here top passes the subitem index in and left the LVIR_* area.
    rect.top = nSubItem;
    rect.left = nArea;
    return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&rect)));
}

int CListCtrl::InsertColumn(int nCol, LPCWSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.fmt = nFormat;
    column.pszText = const_cast<LPWSTR>(lpszColumnHeading);
    // -1 means not given: the mask bit stays off and the control ignores the field.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

int CListCtrl::InsertItem(int nItem, LPCWSTR lpszItem, int nImage)
{
    LVITEMW item = {};
    // Without LVIF_IMAGE the -1 in iImage is not read, so it does not act as I_IMAGECALLBACK.
    item.mask = LVIF_TEXT | (nImage != -1 ? LVIF_IMAGE : 0);
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(&item);
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info = {};
    info.pt = pt;
    int nItem = HitTest(&info);
    if (pFlags != nullptr)
        *pFlags = info.flags;
    return nItem;
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CListCtrl::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

BEGIN_MESSAGE_MAP(CListCtrl, CWnd)
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()
