// The items page of the numeric setup sheet: which measurement functions, harmonic functions,
// harmonic orders, elements and instruments the numeric view lists, and its first position.
#pragma once

#include "controls/GroupBoxEx.h"
#include "display/NumericItemTable.h"
#include "framework/PropertySheet.h"

class CNumericItemsPage : public CPropertyPage
{
public:
    CNumericItemsPage();

    // Writes the page into the NUMERIC row; false when a value is out of range.
    bool saveSetting();

    int m_bModified = 0;
    int m_bHarmonics = 1;       // instrument 1 has the harmonics option
    int m_nFunctionRadio = 0;   // 0 all, 1 selected
    int m_nHarmonicRadio = 0;
    int m_nElementRadio = 0;
    int m_nOrderRadio = 0;
    int m_nVQIDRadio = 0;
    int m_nStartPosition = 1;
    int m_nItemCheck[NUMERIC_ITEM_ROW_COUNT][NUMERIC_ITEM_ROW_COUNT] = {};  // by row and position
    int m_nSetCheck[NUMERIC_ITEM_ROW_COUNT] = {};                            // 0 clear, 1 checked, 2 some
    int m_nElementCheck[4] = {};
    int m_nVQIDCheck[4] = {};
    int m_nStartOrder = 0;
    int m_nEndOrder = 0;
    CGroupBoxEx m_groups[7];

    // The Set boxes of the rows.
    static const int kSetBoxes[NUMERIC_ITEM_ROW_COUNT];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    void OnChoiceClicked(UINT nID);
    void OnSetClicked(UINT nID);
    void OnOrderChanged();
    void OnCheckChanged(UINT nID);
    void OnEnChangeStartPosition();

    DECLARE_MESSAGE_MAP()

private:
    void initializeText();
    void initializeControl();
    void loadSetting();
    void enableControl();
    void setRowCheck(int nRow);
    // The radios, check boxes and order lists; they never fail.
    void exchangeChoices(CDataExchange* pDX);
    void readChoices();
    void writeChoices();
    // Each Set box from the items of its row: clear, checked, or indeterminate for some.
    void updateSetBoxes();
    void setModified();

    bool m_bLoading = false;
};
