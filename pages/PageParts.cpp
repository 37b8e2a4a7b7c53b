/*
 * Gives step pages their texts, captions, group box style and background. SetPageTexts fills a
 * vector of column titles that ShowColumnTitles can then put into the list's header. It should run
 * before SetCaptionPicture, which takes the caption's text from the window.
 */
#include "pages/PageParts.h"

#include "controls/GroupBoxEx.h"
#include "controls/StaticIcon.h"
#include "framework/ListCtrl.h"

namespace
{
constexpr int kCaptionPictureLayout = 2;
constexpr int kFilledGroupStyle = 4;
} // namespace

void SetPageTexts(CWnd& page, std::span<const DialogTextRow> rows, UINT nListId, std::vector<CString>& titles,
                  const std::function<bool(UINT nControl, const CString& strText)>& ownText)
{
    size_t nColumn = 0;
    for (const DialogTextRow& row : rows)
    {
        const CString strText = DialogLanguageText(row.m_nGroup, row.m_nText);
        const bool bColumn = row.m_nControl == nListId;
        if (!strText.IsEmpty())
        {
            // Rows beyond the size of titles are ignored, so the caller sizes the vector
            // beforehand.
            if (bColumn && nColumn < titles.size())
                titles[nColumn] = strText;
            else if (!bColumn && !(ownText && ownText(row.m_nControl, strText)))
                page.SetDlgItemText(static_cast<int>(row.m_nControl), strText);
        }
        // Counted even when the text is empty, so later titles keep their columns: if the second
        // is empty, the third still goes to titles[2].
        if (bColumn)
            ++nColumn;
    }
}

void ShowColumnTitles(CListCtrl& list, const std::vector<CString>& titles)
{
    CHeaderCtrl* pHeader = list.GetHeaderCtrl();
    for (size_t i = 0; pHeader && i < titles.size(); ++i)
    {
        HDITEMW item = {};
        item.mask = HDI_TEXT;
        // The structure wants a writable pointer, but setting an item only reads the text.
        item.pszText = const_cast<LPWSTR>(titles[i].GetString());
        pHeader->SetItem(static_cast<int>(i), &item);
    }
}

void SetCaptionPicture(CStaticIcon& caption, UINT nIconId, int nTextAlign)
{
    StaticImageInfo info;
    info.nIconID = static_cast<int>(nIconId);
    info.nTextStyle = kCaptionPictureLayout;
    info.nTextAlign = nTextAlign;
    // The text is copied now, so it must already be in its final language.
    caption.GetWindowText(info.strText);
    caption.GetClientRect(&info.rcText);
    caption.SetImageInfo(info);
    caption.SetRedraw(TRUE);
    caption.Invalidate();
}

void FillPageGroups(std::initializer_list<CGroupBoxEx*> groups)
{
    for (CGroupBoxEx* pGroup : groups)
    {
        pGroup->m_nStyle = kFilledGroupStyle;
        pGroup->m_clrFrame = ::GetSysColor(COLOR_BTNFACE);
    }
}

HBRUSH PageBackgroundBrush(CBrush& brush, COLORREF clrPage, UINT nCtlColor, HBRUSH hDefault)
{
    if (nCtlColor != CTLCOLOR_DLG)
        return hDefault;
    // Made on the first call; a different clrPage later has no effect. The caller owns the brush
    // and must keep it as long as the page is painted with it.
    if (!brush.GetSafeHandle())
        brush.CreateSolidBrush(clrPage);
    return static_cast<HBRUSH>(brush.GetSafeHandle());
}
