#pragma once
// CFormView: a view made from a dialog template (a child template, WS_CHILD without
// caption), with the dialog's controls, data exchange and keyboard navigation. It scrolls
// when its window is smaller than the form, unless SetScaleToFitSize turned the bars off.

#include "framework/ScrollView.h"

class CFormView : public CScrollView {
public:
    // Construction
    explicit CFormView(UINT nIDTemplate);
    // The template's window, placed at rect with id nID; WS_BORDER gives a sunken edge.
    BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext) override;

    // Overridables
    // Data into the controls (UpdateData(FALSE)), then the view's initial update.
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    UINT m_nIDTemplate;
};
