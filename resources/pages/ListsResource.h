// Resource ids of the numeric list panes and the numeric matrix view: their form templates and
// lists.
#pragma once

#define IDD_MEASURE_NUMERICMATRIX 154
#define IDD_MEASURE_NUMLIST_HEAD 269
#define IDD_MEASURE_NUMLIST_ITEM 270
#define IDC_LIST_MEASURE_ITEM 1161
#define IDC_LIST_NUMLIST_HEAD 1366
