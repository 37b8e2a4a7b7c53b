#pragma once
// CImageList: an image list handle, owned (ImageList_Destroy at destruction) unless detached.

#include "framework/DC.h"

#include <commctrl.h>

class CImageList {
public:
    // Construction
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    virtual ~CImageList() { DeleteImageList(); }

    static CImageList* FromHandle(HIMAGELIST hImageList);
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // From a bitmap resource of AfxGetResourceHandle(), cx wide per image.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL DeleteImageList();

    // Attributes
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }
    int GetImageCount() const { return ImageList_GetImageCount(himl()); }
    BOOL GetIconSize(int* cx, int* cy) const { return ImageList_GetIconSize(himl(), cx, cy); }
    COLORREF SetBkColor(COLORREF cr) { return ImageList_SetBkColor(himl(), cr); }

    // Operations: each Add returns the new image's index, -1 on failure.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask)
    {
        return ImageList_Add(himl(), *pbmImage, pbmMask != nullptr ? static_cast<HBITMAP>(*pbmMask) : nullptr);
    }
    int Add(CBitmap* pbmImage, COLORREF crMask) { return ImageList_AddMasked(himl(), *pbmImage, crMask); }
    int Add(HICON hIcon) { return ImageList_AddIcon(himl(), hIcon); }
    int Replace(int nImage, HICON hIcon) { return ImageList_ReplaceIcon(himl(), nImage, hIcon); }
    BOOL Remove(int nImage) { return ImageList_Remove(himl(), nImage); }
    BOOL SetImageCount(UINT uNewCount) { return ImageList_SetImageCount(himl(), uNewCount); }
    HICON ExtractIcon(int nImage) { return ImageList_GetIcon(himl(), nImage, ILD_NORMAL); }
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
    {
        return ImageList_Draw(himl(), nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
    }

    HIMAGELIST m_hImageList = nullptr;

protected:
    // The image list, or CInvalidArgException when none is attached.
    HIMAGELIST himl() const;
};
