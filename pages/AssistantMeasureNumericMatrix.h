// The numeric matrix view: the basic functions (U, I, P, S, Q, PF, Phi, FreqU, FreqI) of the
// instrument the measurement views show, one row per function and one column per element (and
// sigma on instruments with more than one element), from the newest reading of that instrument.
#pragma once

#include <vector>

#include "core/ViewSetting.h"
#include "display/NumericMatrixSetupDlg.h"
#include "pages/MeasureListView.h"

// The matrix rows: the numeric functions of the matrix category, in table order.
struct MatrixRow
{
    CString m_strName;
    CString m_strUnit;
};
std::vector<MatrixRow> NumericMatrixRows();

class CAssistantMeasureNumericMatrix : public CMeasureSetupView<NumericMatrixSetting, CNumericMatrixSetupDlg>
{
public:
    CAssistantMeasureNumericMatrix();

    std::vector<CString> m_ColumnTitles;  // "Function", "Element", "Units" in the current language

protected:
    void initializeText() override;
    ListRowFields rowFields(int nSlot) override;
    int& changedWord() override;
    int& refitFlag() override;
    void createList() override;
    void updateItemList() override;
    void applySetting() override;
    void copyFirstRow() override;
    void changeLanguage() override;
    NumericMatrixSetting& shownRow() override;
    void setRefitFlags(NumericMatrixSetting& row) override;

private:
    // The column titles for the driver's element list.
    std::vector<CString> columnTitles(const std::vector<CString>& elements) const;
};
