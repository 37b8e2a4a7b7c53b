// The 47 numeric items the numeric view can list, as the items page of its setup sheet shows them:
// a check box each, in eight rows. Position k in a row is bit k of that row's word in the
// NUMERIC row's function columns. The labels are also the function names the view assigns.
#pragma once

#include <windows.h>

struct NumericItemRow
{
    int m_nControl;     // check box of the items page
    LPCWSTR m_pszName;  // its label
    int m_nRow;         // 0..4 functions, 5..7 harmonic functions
    int m_nIndex;       // running index 0..46
};

constexpr int NUMERIC_ITEM_COUNT = 47;
constexpr int NUMERIC_ITEM_ROW_COUNT = 8;
constexpr int NUMERIC_FIRST_HARMONIC_ROW = 5;
extern const NumericItemRow kNumericItemTable[NUMERIC_ITEM_COUNT];

// The position of an item within its row.
int NumericItemPosition(const NumericItemRow& item);
