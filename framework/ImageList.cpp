/*
 * Manages the ownership of one image list handle: both Create overloads hand their new list to
 * Attach, which refuses null or a second handle, and DeleteImageList or Detach empties the object
 * again.
 */
#include "framework/ImageList.h"

#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/Module.h"
#include "framework/TempMap.h"

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    return hImageList != nullptr ? AfxTemporaryObject<CImageList, &CImageList::m_hImageList>(hImageList) : nullptr;
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (hImageList == nullptr || m_hImageList != nullptr)
        return FALSE;
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    m_hImageList = nullptr;
    return hImageList;
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    // cx is the width of one image; the number of images follows from the bitmap's width.
    return Attach(ImageList_LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nBitmapID), cx, nGrow, crMask,
                                       IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

BOOL CImageList::DeleteImageList()
{
    // Detach empties the member first, so the destructor cannot destroy the same list twice.
    return m_hImageList != nullptr ? ImageList_Destroy(Detach()) : FALSE;
}

HIMAGELIST CImageList::himl() const
{
    if (m_hImageList == nullptr)
        AfxThrowInvalidArgException();
    return m_hImageList;
}
