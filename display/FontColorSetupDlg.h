// What the numeric list and numeric matrix setup dialogs share: the font height box, the text
// and background colour buttons, the modified state that enables Apply, and OK and Apply, which
// write the dialog into the shown instrument's view row (Apply also tells the owner view).
#pragma once

#include "controls/ColorButton.h"
#include "display/FontSizeCombo.h"
#include "framework/Dialog.h"

class CFontColorSetupDlg : public CDialog
{
public:
    CWnd* m_pOwner;
    CFontSizeCombo m_comboFont;
    CString m_strFont;
    CColorButton m_btnTextColor;
    CColorButton m_btnBackColor;
    COLORREF m_clrText;
    COLORREF m_clrBack;
    int m_nFontHeight = 0;  // as read from the row when the dialog opened
    int m_bModified = 0;

protected:
    CFontColorSetupDlg(UINT nIDTemplate, CWnd* pOwner);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // What each dialog does in its own way.
    virtual void initializeText() = 0;
    // Reads the row into the members; sets m_nFontHeight, m_strFont and both colours.
    virtual void getParam() = 0;
    // Writes the members into the row.
    virtual void setParam() = 0;
    // The row's refit flags, set at once when the font box changes.
    virtual void setFontChanged() = 0;
    // The row's Changed word.
    virtual int& changedWord() = 0;
    // Controls that follow the instrument; called by enableControl after Apply was set.
    virtual void enableMore() {}

    // Reads the controls and enables Apply while there are unwritten changes.
    void enableControl();
    // The row's font and colours from the controls. True when the height differs from the one
    // the dialog opened with: the caller sets the refit flags and marks the dialog modified.
    bool storeFontAndColors(int& nFontWord, int& nTextColor, int& nBackColor);
    // The height and colours of a row into the members and the colour buttons.
    void loadFontAndColors(int nFontWord, int nTextColor, int nBackColor);

    void OnCbnSelchangeFont();
    void OnBnClickedTextColor();
    void OnBnClickedBackColor();
    void OnBnClickedOk();
    void OnBnClickedApply();
    // Marks the dialog modified and updates the controls.
    void setModified();

    DECLARE_MESSAGE_MAP()
};
