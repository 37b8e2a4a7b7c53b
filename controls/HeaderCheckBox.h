// The check box in the header of a setup list's first column, which checks or clears every
// row. Where the system's header can draw one it is the header's own box (HDS_CHECKBOXES,
// HDF_CHECKBOX; its clicks come as HDN_ITEMSTATEICONCLICK). Elsewhere, before Windows 6 and
// under Wine, whose header accepts the style but draws no box, it is image 0 (empty) or 1
// (ticked) of bitmap 363 in header item 0, and a click within the first 20 pixels of that item
// comes from the list as eMessage_ListItemChanged. Either way the owner answers the click with
// Toggle, checks or clears its rows, and calls SetChecked whenever the rows change.
#pragma once

#include "framework/ImageList.h"
#include "framework/ListCtrl.h"

class CHeaderCheckBox
{
public:
    // Puts the box on header item 0 of pList, unchecked: the system's box when bSystemBox.
    void Attach(CListCtrl* pList, bool bSystemBox = SystemCanShowCheckBox());
    // Whether the box shows ticked.
    bool IsChecked() const;
    void SetChecked(bool bChecked);
    // Flips the box; the new state.
    bool Toggle();

    // Whether the system's header draws check boxes: from Windows 6 on, and not under Wine.
    static bool SystemCanShowCheckBox();

    bool UsesSystemBox() const { return m_bSystemBox; }

    CImageList m_ImageList;

private:
    HDITEMW firstItem(UINT nMask) const;

    CListCtrl* m_pList = nullptr;
    bool m_bSystemBox = false;
};
