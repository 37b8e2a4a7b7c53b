/*
 * Shows one instrument's readings as a table with a row per matrix function, a column per element
 * and the unit at the end. Creating the list sets the columns, names and units; updating it fills
 * only the element cells from the newest reading of the shown slot. The list must therefore be
 * created first, as the update takes its column limit from the header. Both steps build their rows
 * from the same filtered function table, whose order also locates each value in a reading. Fonts,
 * colours and widths are kept per slot in the configuration.
 */
#include "pages/AssistantMeasureNumericMatrix.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "display/DialogText.h"
#include "display/EquipmentLookup.h"
#include "drivers/Equipment.h"
#include "drivers/vq51/VQ51Tables.h"
#include "measure/Measure.h"
#include "pages/ViewValues.h"
#include "resources/pages/ListsResource.h"

namespace
{
constexpr LPCWSTR kClassName = L"CAssistantMeasureNumericMatrix";
// A flag bit tested in the function table. The constant below has the same value but another use:
// it is passed to formatValue.
constexpr int kMatrixCategory = 0x10000;
constexpr int kMatrixFormatKind = 0x10000;
constexpr int kElementIndexCount = 4;  // elements 1..3 and sigma
constexpr int kSigmaIndex = 3;
constexpr UINT kTitleText = 10032;
const wchar_t kSigmaTitle[] = L"SIGMA";
// The default titles and their language texts: Function, Element, Units.
const wchar_t* const kDefaultTitles[] = {L"Function", L"Element", L"Units"};
constexpr int kTitleTexts[] = {171, 172, 129};

// Where each element's group of nine values lies in the slot's readings.
int elementGroupPosition(const CMeasure& measure, int nElement)
{
    // Ordered like the element numbers, with sigma last at index 3. There is no range check here;
    // the caller's loop keeps nElement within 0 to 3.
    const int nPositions[kElementIndexCount] = {measure.m_nPosGroup1, measure.m_nPosGroup2, measure.m_nPosGroup4,
                                                measure.m_nPosGroup8};
    return nPositions[nElement];
}
}

// Keeps the table's order, which matters beyond display: a row's index here is also its function
// number for formatting and its offset within an element's group of values.
std::vector<MatrixRow> NumericMatrixRows()
{
    std::vector<MatrixRow> rows;
    for (const ItemRow& row : kVQ51FunctionTable)
    {
        if ((row.m_nFlags & kMatrixCategory) != 0)
            rows.push_back({row.m_pszName, row.m_pszUnit});
    }
    return rows;
}

CAssistantMeasureNumericMatrix::CAssistantMeasureNumericMatrix()
    : CMeasureSetupView(IDD_MEASURE_NUMERICMATRIX, IDC_LIST_MEASURE_ITEM, eMeasureViewKind_NumericMatrix, kClassName,
                        kTitleText, {0, VIEW_COLUMN_COUNT})
{
}

// Returns a reference into the configuration, so whatever is written through it changes the stored
// setting of the shown slot.
NumericMatrixSetting& CAssistantMeasureNumericMatrix::shownRow()
{
    return VxGetApp()->GetConfigData().m_ViewSetting.m_NumericMatrix[shownSlot()];
}

ListRowFields CAssistantMeasureNumericMatrix::rowFields(int nSlot)
{
    NumericMatrixSetting& row = VxGetApp()->GetConfigData().m_ViewSetting.m_NumericMatrix[nSlot];
    return {&row.m_nFont, &row.m_nTextColor, &row.m_nBackColor, row.m_nColWidth};
}

void CAssistantMeasureNumericMatrix::initializeText()
{
    // The defaults are put back before the lookup, so a title without a language text falls back
    // to the default and not to the previous language.
    m_ColumnTitles.assign(std::begin(kDefaultTitles), std::end(kDefaultTitles));
    for (size_t i = 0; i < m_ColumnTitles.size(); ++i)
        m_ColumnTitles[i] = DialogLanguageTextOr(eLanguageGroup_Measure, kTitleTexts[i], m_ColumnTitles[i]);
    setWindowTitle();
}

int& CAssistantMeasureNumericMatrix::changedWord()
{
    return shownRow().m_bChanged;
}

int& CAssistantMeasureNumericMatrix::refitFlag()
{
    return shownRow().m_bFontChanged;
}

// Gives one title more than the elements on each side. Elements "1", "2" and "SIGMA" become, with
// the default titles, "Function", "Element1", "Element2", "SIGMA" and "Units"; sigma stands
// without the word before it.
std::vector<CString> CAssistantMeasureNumericMatrix::columnTitles(const std::vector<CString>& elements) const
{
    std::vector<CString> titles = {m_ColumnTitles[0]};
    for (const CString& strElement : elements)
        titles.push_back(strElement == kSigmaTitle ? strElement : m_ColumnTitles[1] + strElement);
    titles.push_back(m_ColumnTitles[2]);
    return titles;
}

void CAssistantMeasureNumericMatrix::createList()
{
    CEquipment* pDriver = lookupDriver(L"createItemList");
    if (pDriver == nullptr)
        return;
    std::vector<CString> elements;
    pDriver->GetElementList(elements, 1);
    setColumns(columnTitles(elements));
    // Column 0 holds the function name, so with four elements the values take columns 1 to 4 and
    // the unit column 5.
    const int nUnitColumn = static_cast<int>(elements.size()) + 1;
    // One bit per element column, with bit 0 left clear for the function name. Four elements give
    // (16 - 1) << 1 = 0x1E, which is columns 1 to 4.
    m_list.m_dwNumberColumns = ((1u << elements.size()) - 1) << 1;
    m_list.DeleteAllItems();
    const std::vector<MatrixRow> rows = NumericMatrixRows();
    for (size_t r = 0; r < rows.size(); ++r)
    {
        m_list.SetCellText(static_cast<int>(r), 0, rows[r].m_strName, static_cast<DWORD_PTR>(-1));
        m_list.SetCellText(static_cast<int>(r), nUnitColumn, rows[r].m_strUnit, 0);
    }
    applyAppearance();
}

void CAssistantMeasureNumericMatrix::updateItemList()
{
    CEquipment* pDriver = lookupDriver(L"updateItemList");
    if (pDriver == nullptr)
        return;
    const CMeasure* pMeasure = SlotMeasure(shownSlot());
    const CMeasureData* pReading = pMeasure != nullptr ? NewestReading(*pMeasure) : nullptr;
    if (pReading != nullptr)
        SetRangeContext(m_ValueItem, *pMeasure, *pReading);
    // A reading exists only if the measurement object does, so testing pReading first makes the
    // access to pMeasure valid.
    const bool bValues = pReading != nullptr && pMeasure->m_bPrimeData;
    // Cells only in the columns the list has: a driver whose element list and element
    // test disagree leaves the others alone.
    const int nElementColumns = m_list.GetHeaderCtrl()->GetItemCount() - 2;
    const int nRows = static_cast<int>(NumericMatrixRows().size());
    for (int r = 0; r < nRows; ++r)
    {
        for (int nElement = 0; nElement < kElementIndexCount; ++nElement)
        {
            if (!pDriver->HasElement(nElement))
                continue;
            // The driver's list index decides the column, not nElement, since an instrument may
            // lack elements in between. An index of -1 would give column 0, which holds the names,
            // and is rejected below.
            const int nColumn = pDriver->GetElementListIndex(nElement) + 1;
            if (nColumn < 1 || nColumn > nElementColumns)
                continue;
            // The cell starts as the no-value text and is written in any case, so an old value
            // does not stay when the reading is gone.
            CString strText = kNoValueText;
            float fValue = 0;
            if (bValues && ReadingValue(*pReading, elementGroupPosition(*pMeasure, nElement), r, fValue))
            {
                // The formatting takes its function and element from this shared item, so both are
                // set for each cell before the call.
                m_ValueItem.m_nFunction = r;
                m_ValueItem.m_nElement = nElement;
                strText = formatValue(pDriver, fValue, kMatrixFormatKind);
            }
            m_list.SetCellText(r, nColumn, strText, 0);
        }
    }
}

void CAssistantMeasureNumericMatrix::applySetting()
{
    applyAppearance();
    updateItemList();
    finishApply();
}

void CAssistantMeasureNumericMatrix::copyFirstRow()
{
    CConfigData& config = VxGetApp()->GetConfigData();
    // The whole record of slot 0 is copied, including its changed and font flags; for slot 0
    // itself this changes nothing.
    config.m_ViewSetting.m_NumericMatrix[shownSlot()] = config.m_ViewSetting.m_NumericMatrix[0];
}

void CAssistantMeasureNumericMatrix::changeLanguage()
{
    // Runs before the driver check, so the new titles are loaded even when no instrument is there,
    // and columnTitles below already uses them. Only the headers are rewritten; the cells keep
    // their contents.
    initializeText();
    CEquipment* pDriver = FindEquipment(shownSlot());
    if (pDriver == nullptr)
        return;
    std::vector<CString> elements;
    pDriver->GetElementList(elements, 1);
    const std::vector<CString> titles = columnTitles(elements);
    for (size_t nColumn = 0; nColumn < titles.size(); ++nColumn)
        setColumnTitle(static_cast<int>(nColumn), titles[nColumn]);
}

void CAssistantMeasureNumericMatrix::setRefitFlags(NumericMatrixSetting& row)
{
    row.m_bFontChanged = 1;
}
