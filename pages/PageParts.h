// What the step pages share: the texts of their controls and list column titles from a table,
// the captions drawn on their caption picture, their filled group boxes and their background.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "display/DialogText.h"
#include "framework/Gdi.h"

class CGroupBoxEx;
class CListCtrl;
class CStaticIcon;
class CWnd;

// Each row's language text becomes its control's text or, for a row of list nListId, the next
// column title; an empty text leaves the control or title as it was. A text that ownText takes
// (it answers true) is the page's own to show.
void SetPageTexts(CWnd& page, std::span<const DialogTextRow> rows, UINT nListId, std::vector<CString>& titles,
                  const std::function<bool(UINT nControl, const CString& strText)>& ownText = nullptr);
// The header of a list takes the titles, in column order.
void ShowColumnTitles(CListCtrl& list, const std::vector<CString>& titles);
// A caption static draws its own text beside caption picture nIconId, placed by nTextAlign, and
// is redrawn.
void SetCaptionPicture(CStaticIcon& caption, UINT nIconId, int nTextAlign = 0);
// The page's group boxes: filled with the button face colour, with an etched frame.
void FillPageGroups(std::initializer_list<CGroupBoxEx*> groups);
// The brush of the page's own background (CTLCOLOR_DLG), made once in brush; hDefault for
// every control.
HBRUSH PageBackgroundBrush(CBrush& brush, COLORREF clrPage, UINT nCtlColor, HBRUSH hDefault);
