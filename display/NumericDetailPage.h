// The detail page of the numeric setup sheet: how many items the numeric view shows, its font
// height and colours, and the CSV auto-saving of its values.
#pragma once

#include "controls/ColorButton.h"
#include "controls/GroupBoxEx.h"
#include "display/FontSizeCombo.h"
#include "framework/PropertySheet.h"

class CNumericDetailPage : public CPropertyPage
{
public:
    CNumericDetailPage();

    // The font height as text, written into the page and its font box (the sheet does it once
    // both pages exist).
    void showFontHeight();
    // Validates the page and writes it into the NUMERIC row; false keeps the sheet open here.
    bool saveSetting();

    int m_nItems = 0;          // index of the item counts
    CFontSizeCombo m_comboFont;
    CString m_strFont;
    CColorButton m_btnTextColor;
    CColorButton m_btnBackColor;
    COLORREF m_clrText = 0;
    COLORREF m_clrBack = 0;
    int m_nAutoSaving = 0;     // 0 off, 1 automatic, 2 manual
    int m_nIntervalMode = 0;   // 0 every update, 1 custom
    int m_nIntervalHour = 0;
    int m_nIntervalMinute = 0;
    int m_nIntervalSecond = 0;
    int m_nStopHour = 0;
    int m_nStopMinute = 0;
    int m_nStopSecond = 0;
    CString m_strComment;
    CString m_strSavePath;
    int m_bAutoNaming = 0;
    CString m_strFileName;
    int m_nLineCount = 0;
    int m_bModified = 0;
    int m_nFontAtLoad = 0;     // the height the row held when the page loaded
    CGroupBoxEx m_grpConfig;
    CGroupBoxEx m_grpAutoSaving;
    CGroupBoxEx m_grpFile;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    // Writing the controls is no user's change: edit changes are not counted meanwhile.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE) override;

    void OnChanged();
    void OnTimerChanged(UINT nID);
    void OnModeChanged();
    void OnFontChanged();
    void OnBnClickedTextColor();
    void OnBnClickedBackColor();
    void OnBnClickedChangePath();

    DECLARE_MESSAGE_MAP()

private:
    void initializeText();
    void initializeControl();
    void loadSetting();
    void enableControl();
    // The lists and the check box that decide which controls are enabled; they never fail.
    void exchangeChoices(CDataExchange* pDX);
    void setModified();

    bool m_bWritingControls = false;
};
