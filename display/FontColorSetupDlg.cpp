/*
 * Runs the common course of a setup dialog, while derived classes supply access to the view row
 * through virtual functions. Opening loads the row with getParam; each edit goes through
 * setModified, which enables Apply; OK and Apply both write with setParam and clear the modified
 * state. The font text lives in the combo and is read into m_strFont by data exchange, while the
 * colours are kept in members beside their buttons.
 */
#include "display/FontColorSetupDlg.h"

#include "core/PrivateMessages.h"
#include "display/ColorChoice.h"
#include "framework/DataExchange.h"
#include "resources/dialogs/DialogsResource.h"

CFontColorSetupDlg::CFontColorSetupDlg(UINT nIDTemplate, CWnd* pOwner)
    : CDialog(nIDTemplate, pOwner),
      m_pOwner(pOwner),
      m_clrText(::GetSysColor(COLOR_BTNFACE)),
      m_clrBack(::GetSysColor(COLOR_BTNFACE))
{
}

BEGIN_MESSAGE_MAP(CFontColorSetupDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_COMBO_LIST_FONT, &ThisClass::OnCbnSelchangeFont)
    ON_CBN_EDITCHANGE(IDC_COMBO_LIST_FONT, &ThisClass::OnCbnSelchangeFont)
    ON_BN_CLICKED(IDC_BUTTON_TEXT_COLOR, &ThisClass::OnBnClickedTextColor)
    ON_BN_CLICKED(IDC_BUTTON_BACK_COLOR, &ThisClass::OnBnClickedBackColor)
    ON_BN_CLICKED(IDOK, &ThisClass::OnBnClickedOk)
    ON_BN_CLICKED(IDC_SETUP_APPLY, &ThisClass::OnBnClickedApply)
END_MESSAGE_MAP()

void CFontColorSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COMBO_LIST_FONT, m_comboFont);
    DDX_Text(pDX, IDC_COMBO_LIST_FONT, m_strFont);
    DDX_Control(pDX, IDC_BUTTON_TEXT_COLOR, m_btnTextColor);
    DDX_Control(pDX, IDC_BUTTON_BACK_COLOR, m_btnBackColor);
}

BOOL CFontColorSetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    initializeText();
    // The list can be filled only after the base call above has bound the combo.
    m_comboFont.Initialize();
    getParam();
    enableControl();
    m_bModified = 0;
    enableControl();
    changedWord() = 0;
    // enableControl has just replaced m_strFont with the text of the still unset box, so the text
    // is built again from m_nFontHeight before it is shown.
    m_strFont.Format(L"%d", m_nFontHeight);
    UpdateData(FALSE);
    m_comboFont.SetWindowText(m_strFont);
    return TRUE;
}

void CFontColorSetupDlg::enableControl()
{
    // Reading the controls overwrites m_strFont, so a text set only in the member is lost here.
    UpdateData(TRUE);
    if (CWnd* pApply = GetDlgItem(IDC_SETUP_APPLY))
        pApply->EnableWindow(m_bModified != 0);
    enableMore();
}

bool CFontColorSetupDlg::storeFontAndColors(int& nFontWord, int& nTextColor, int& nBackColor)
{
    nTextColor = static_cast<int>(m_clrText);
    nBackColor = static_cast<int>(m_clrBack);
    // CommitHeight may correct the text in m_strFont and in the box, so the word is built from its
    // result. Height 14 becomes 14 << 16, which is 917504.
    const int nHeight = m_comboFont.CommitHeight(m_strFont);
    nFontWord = CFontSizeCombo::FontWordOfHeight(nHeight);
    // m_nFontHeight is not updated here, so a later call still compares with the height last
    // loaded.
    return nHeight != m_nFontHeight;
}

void CFontColorSetupDlg::loadFontAndColors(int nFontWord, int nTextColor, int nBackColor)
{
    m_nFontHeight = CFontSizeCombo::HeightOfFontWord(nFontWord);
    m_strFont.Format(L"%d", m_nFontHeight);
    m_clrText = static_cast<COLORREF>(nTextColor);
    m_clrBack = static_cast<COLORREF>(nBackColor);
    // The buttons hold their own copy of each colour; both copies have to be set, since
    // storeFontAndColors reads only the members.
    m_btnTextColor.m_clrColor = m_clrText;
    m_btnBackColor.m_clrColor = m_clrBack;
}

void CFontColorSetupDlg::setModified()
{
    m_bModified = 1;
    enableControl();
}

void CFontColorSetupDlg::OnCbnSelchangeFont()
{
    setFontChanged();
    setModified();
}

void CFontColorSetupDlg::OnBnClickedTextColor()
{
    if (ChooseButtonColor(this, m_btnTextColor, m_clrText))
        setModified();
}

void CFontColorSetupDlg::OnBnClickedBackColor()
{
    if (ChooseButtonColor(this, m_btnBackColor, m_clrBack))
        setModified();
}

void CFontColorSetupDlg::OnBnClickedOk()
{
    setParam();
    m_bModified = 0;
    enableControl();
    CDialog::OnOK();
}

void CFontColorSetupDlg::OnBnClickedApply()
{
    setParam();
    m_bModified = 0;
    enableControl();
    // The message is posted after setParam, so the owner handles it later from its queue and finds
    // the row already written.
    if (m_pOwner != nullptr)
        m_pOwner->PostMessage(eMessage_ApplySetup, 0, 0);
}
