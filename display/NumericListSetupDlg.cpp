/*
 * Edits one NUMERICLIST row of the configuration: getParam fills the dialog from it and setParam
 * writes it back, the font and colours going through loadFontAndColors and storeFontAndColors of
 * the base class. Function and element are radio indexes in the dialog but bit masks in the row,
 * so getParam converts with LowestBit and setParam stores a mask with a single bit. The click
 * handlers only call setModified; the choices themselves are read from the radios when setParam
 * runs.
 */
#include "display/NumericListSetupDlg.h"

#include <vector>

#include "core/ConfigData.h"
#include "display/DialogText.h"
#include "display/EquipmentLookup.h"
#include "drivers/Equipment.h"
#include "framework/DataExchange.h"
#include "resources/dialogs/DialogsResource.h"

namespace
{
const DialogTextRow kTexts[] = {
    {0, eLanguageGroup_Measure, 165},
    {IDC_STATIC_FONT, eLanguageGroup_Measure, 166},
    {IDC_STATIC_TEXT_COLOR, eLanguageGroup_Measure, 167},
    {IDC_STATIC_BACK_COLOR, eLanguageGroup_Measure, 168},
    {IDC_GROUP_FUNCTION, eLanguageGroup_Measure, 169},
    {IDC_GROUP_ELEMENT, eLanguageGroup_Measure, 170},
    kOkTextRow,
    kCancelTextRow,
    kApplyTextRow,
};

// The element radios by element index; sigma stays hidden.
constexpr int kElementRadios[] = {IDC_RADIO_ELEMENT1, IDC_RADIO_ELEMENT2, IDC_RADIO_ELEMENT3, IDC_RADIO_SIGMA};
// The function mask uses bits 0 to 3, one for each value of m_nFunction.
constexpr int kLastFunctionBit = 3;
constexpr LPCWSTR kClassName = L"CNumericListSetupDlg";
}

CNumericListSetupDlg::CNumericListSetupDlg(CWnd* pOwner) : CFontColorSetupDlg(IDD_NUMERICLIST_SETUP, pOwner)
{
}

BEGIN_MESSAGE_MAP(CNumericListSetupDlg, CFontColorSetupDlg)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_RADIO_FUNCTION_U, IDC_RADIO_FUNCTION_LAST, &ThisClass::OnBnClickedFunction)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_RADIO_ELEMENT1, IDC_RADIO_SIGMA, &ThisClass::OnBnClickedElement)
END_MESSAGE_MAP()

int CNumericListSetupDlg::LowestBit(int nMask, int nLastBit)
{
    // Scans upwards, so the lowest valid bit wins: mask 6 with nLastBit 3 gives 1. With nLastBit
    // -1, as for an empty element list, the loop does not run and the result is 0.
    for (int nBit = 0; nBit <= nLastBit; ++nBit)
    {
        if ((nMask & (1 << nBit)) != 0)
            return nBit;
    }
    return 0;
}

// The reference points into the live configuration and the slot is looked up again on each call,
// so writes through it change the stored row at once.
NumericListSetting& CNumericListSetupDlg::row()
{
    return DisplayConfigData()->m_ViewSetting.m_NumericList[ShownEquipmentSlot()];
}

void CNumericListSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CFontColorSetupDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GROUP_FUNCTION, m_grpFunction);
    DDX_Control(pDX, IDC_GROUP_ELEMENT, m_grpElement);
    DDX_Radio(pDX, IDC_RADIO_FUNCTION_U, m_nFunction);
    DDX_Radio(pDX, IDC_RADIO_ELEMENT1, m_nElement);
}

void CNumericListSetupDlg::initializeText()
{
    for (CGroupBoxEx* pGroup : {&m_grpFunction, &m_grpElement})
    {
        pGroup->m_nStyle = 1;
        pGroup->m_clrFrame = ::GetSysColor(COLOR_BTNFACE);
    }
    SetDialogTexts(*this, kTexts);
}

void CNumericListSetupDlg::getParam()
{
    const NumericListSetting& r = row();
    loadFontAndColors(r.m_nFont, r.m_nTextColor, r.m_nBackColor);
    m_nFunction = LowestBit(r.m_nFunction, kLastFunctionBit);
    CEquipment* pDriver = LookupEquipment(ShownEquipmentSlot(), kClassName, L"getParam");
    if (pDriver == nullptr)
        return;
    std::vector<CString> elements;
    pDriver->GetElementList(elements, 1);
    // The element list sets how many bits count. With three entries the last bit is 2, so a stored
    // mask of 8 has no valid bit and the first element is chosen.
    m_nElement = LowestBit(r.m_nElement, static_cast<int>(elements.size()) - 1);
    UpdateData(FALSE);
}

void CNumericListSetupDlg::setParam()
{
    // Must come first: the radio indexes used below are members that this call fills from the
    // controls.
    UpdateData(TRUE);
    NumericListSetting& r = row();
    if (storeFontAndColors(r.m_nFont, r.m_nTextColor, r.m_nBackColor))
    {
        r.m_bHeadFontChanged = 1;
        r.m_bItemFontChanged = 1;
        setModified();
    }
    // No radio checked reads as -1: the first choice is stored, never a shift by -1.
    r.m_nFunction = 1 << (m_nFunction >= 0 ? m_nFunction : 0);
    // Index 2 is stored as 4, the form LowestBit turns back into 2.
    r.m_nElement = 1 << (m_nElement >= 0 ? m_nElement : 0);
    // Tested last, after the setModified call above has had its chance to run. The flag is only
    // raised here, never cleared.
    if (m_bModified == 1)
        r.m_bChanged = 1;
}

void CNumericListSetupDlg::setFontChanged()
{
    NumericListSetting& r = row();
    r.m_bHeadFontChanged = 1;
    r.m_bItemFontChanged = 1;
}

int& CNumericListSetupDlg::changedWord()
{
    return row().m_bChanged;
}

void CNumericListSetupDlg::enableMore()
{
    CEquipment* pDriver = LookupEquipment(ShownEquipmentSlot(), kClassName, L"enableControl");
    if (pDriver == nullptr)
        return;
    // The radio table is in element order, so the loop index serves both the control and
    // HasElement.
    for (int nElement = 0; nElement < 4; ++nElement)
        GetDlgItem(kElementRadios[nElement])->EnableWindow(pDriver->HasElement(nElement));
}

void CNumericListSetupDlg::OnBnClickedFunction(UINT)
{
    setModified();
}

void CNumericListSetupDlg::OnBnClickedElement(UINT)
{
    setModified();
}
