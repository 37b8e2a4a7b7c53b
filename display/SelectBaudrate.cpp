/*
 * Fills the baud-rate combo box from kBaudRateTexts when the dialog opens and hands the chosen
 * position back through m_nBaudRate in the data exchange.
 */
#include "display/SelectBaudrate.h"

#include <iterator>

#include "core/Constants.h"
#include "display/DialogText.h"
#include "framework/DataExchange.h"
#include "resources/display/DisplayResource.h"

namespace {

const DialogTextRow kTexts[] = {
    {0, eLanguageGroup_Connect, 50},
    {IDC_MESSAGE, eLanguageGroup_Connect, 51},
    kOkTextRow,
};

}  // namespace

CSelectBaudrate::CSelectBaudrate() : CDialog(IDD_SELECT_BAUDRATE) {}

void CSelectBaudrate::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_BAUDRATE, m_nBaudRate);
    DDX_Control(pDX, IDC_BAUDRATE, m_comboBaudRate);
}

BOOL CSelectBaudrate::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDialogTexts(*this, kTexts);
    m_comboBaudRate.ResetContent();
    for (const CString& strRate : kBaudRateTexts)
        m_comboBaudRate.AddString(strRate);
    m_nBaudRate = 0;
    // The selection goes out only now, because an index can be selected only in a list that
    // already holds its entries.
    UpdateData(FALSE);
    return TRUE;
}
