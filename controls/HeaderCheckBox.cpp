/*
 * Keeps a two-state mark in header item 0 of a list, either as a format bit of the system's header
 * or as an image index. The state lives in the header item alone, so IsChecked reads it back each
 * time. Attach must run first, because it sets the list pointer and the kind of box that
 * IsChecked, SetChecked and Toggle rely on.
 */
#include "controls/HeaderCheckBox.h"

#include "core/AppServices.h"
#include "resources/controls/ControlsResource.h"

#ifndef HDF_CHECKBOX
#define HDF_CHECKBOX 0x0040
#define HDF_CHECKED 0x0080
#define HDS_CHECKBOXES 0x0400
#endif

namespace {

constexpr int kImageWidth = 15;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

} // namespace

bool CHeaderCheckBox::SystemCanShowCheckBox()
{
    const CAppServices* pApp = VxGetApp();
    if (pApp == nullptr || pApp->m_OSVersionInfo.dwMajorVersion < 6)
        return false;
    // Wine's header takes the check box style and draws nothing.
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") == nullptr;
}

HDITEMW CHeaderCheckBox::firstItem(UINT nMask) const
{
    HDITEMW item = {};
    item.mask = nMask;
    m_pList->GetHeaderCtrl()->GetItem(0, &item);
    return item;
}

void CHeaderCheckBox::Attach(CListCtrl* pList, bool bSystemBox)
{
    m_pList = pList;
    m_bSystemBox = bSystemBox;
    CHeaderCtrl* pHeader = m_pList->GetHeaderCtrl();
    // The present format is read first so that adding a flag keeps the title's alignment and other
    // bits.
    HDITEMW item = firstItem(HDI_FORMAT);
    if (m_bSystemBox) {
        pHeader->ModifyStyle(0, HDS_CHECKBOXES);
        item.fmt |= HDF_CHECKBOX;
    } else {
        // Deleting first lets Attach run again on the same object. The header only borrows the
        // image list, so m_ImageList must outlive its use there.
        m_ImageList.DeleteImageList();
        m_ImageList.Create(IDB_HEADER_CHECK, kImageWidth, 2, kMagenta);
        pHeader->SetImageList(&m_ImageList);
        item.mask |= HDI_IMAGE;
        item.fmt |= HDF_IMAGE;
        item.iImage = 0;
    }
    pHeader->SetItem(0, &item);
}

bool CHeaderCheckBox::IsChecked() const
{
    if (m_bSystemBox)
        return (firstItem(HDI_FORMAT).fmt & HDF_CHECKED) != 0;
    return firstItem(HDI_IMAGE).iImage == 1;
}

void CHeaderCheckBox::SetChecked(bool bChecked)
{
    HDITEMW item = firstItem(HDI_FORMAT);
    if (m_bSystemBox) {
        item.fmt = bChecked ? (item.fmt | HDF_CHECKED) : (item.fmt & ~HDF_CHECKED);
    } else {
        // The mask is narrowed to the image, so the format just read is not written back.
        item.mask = HDI_IMAGE;
        item.iImage = bChecked ? 1 : 0;
    }
    m_pList->GetHeaderCtrl()->SetItem(0, &item);
}

bool CHeaderCheckBox::Toggle()
{
    const bool bChecked = !IsChecked();
    SetChecked(bChecked);
    return bChecked;
}
