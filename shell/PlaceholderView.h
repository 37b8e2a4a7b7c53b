// Stand-ins for the step pages and measurement views that are not built yet: a plain view whose
// title names the page and says that it is a placeholder. It agrees to every question the frame
// asks of a page or view and does nothing else.
#pragma once

#include "framework/View.h"
#include "shell/VoltaryxApp.h"

class CPlaceholderView : public CView
{
public:
    // Construction: the template row the view stands in for.
    explicit CPlaceholderView(int nRow) : m_nRow(nRow) {}

    // The title of the page or view in the current language, marked as a placeholder.
    CString GetPlaceholderTitle() const;

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void updateTitle();

    int m_nRow;  // the template row
};

// The placeholder of one template row, made by the template's factory.
template <int Row>
class CPlaceholderViewOf : public CPlaceholderView
{
public:
    CPlaceholderViewOf() : CPlaceholderView(Row) {}
};

// The frame and view classes of every template row while no page or view is built.
extern const DocTemplateClassTable kPlaceholderClasses;
