/*
 * Edits the font height and colours of one NUMERICMATRIX row: getParam loads them into the
 * controls, setParam reads the controls back and stores them. A true result from
 * storeFontAndColors raises the row's font flag and calls setModified, which has to happen before
 * m_bModified is tested for the row's changed flag.
 */
#include "display/NumericMatrixSetupDlg.h"

#include "core/ConfigData.h"
#include "display/DialogText.h"
#include "display/EquipmentLookup.h"
#include "resources/dialogs/DialogsResource.h"

namespace
{
const DialogTextRow kTexts[] = {
    {0, eLanguageGroup_Measure, 174},
    {IDC_STATIC_FONT, eLanguageGroup_Measure, 175},
    {IDC_STATIC_TEXT_COLOR, eLanguageGroup_Measure, 176},
    {IDC_STATIC_BACK_COLOR, eLanguageGroup_Measure, 177},
    kOkTextRow,
    kCancelTextRow,
    kApplyTextRow,
};
}

CNumericMatrixSetupDlg::CNumericMatrixSetupDlg(CWnd* pOwner) : CFontColorSetupDlg(IDD_NUMERICMATRIX_SETUP, pOwner)
{
}

// Returns a reference into the live configuration, so the assignments in setParam and
// setFontChanged need no copy back.
NumericMatrixSetting& CNumericMatrixSetupDlg::row()
{
    return DisplayConfigData()->m_ViewSetting.m_NumericMatrix[ShownEquipmentSlot()];
}

void CNumericMatrixSetupDlg::initializeText()
{
    SetDialogTexts(*this, kTexts);
}

void CNumericMatrixSetupDlg::getParam()
{
    const NumericMatrixSetting& r = row();
    loadFontAndColors(r.m_nFont, r.m_nTextColor, r.m_nBackColor);
    UpdateData(FALSE);
}

void CNumericMatrixSetupDlg::setParam()
{
    UpdateData(TRUE);
    NumericMatrixSetting& r = row();
    if (storeFontAndColors(r.m_nFont, r.m_nTextColor, r.m_nBackColor))
    {
        r.m_bFontChanged = 1;
        setModified();
    }
    if (m_bModified == 1)
        r.m_bChanged = 1;
}

void CNumericMatrixSetupDlg::setFontChanged()
{
    row().m_bFontChanged = 1;
}

int& CNumericMatrixSetupDlg::changedWord()
{
    return row().m_bChanged;
}
