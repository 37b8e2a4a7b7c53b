#pragma once
// Ids of the test dialog templates.
#define IDD_TEST 100
#define IDD_PAGE1 101
#define IDD_PAGE2 102
#define IDC_NUMBER 1001
#define IDC_COUNT 1002
#define IDC_NAME 1003
#define IDC_CHOICE 1004
#define IDC_LIST 1005
#define IDC_COLOR 1006
#define IDC_ENABLE 1007
#define IDC_MODE1 1008
#define IDC_MODE2 1009
#define IDC_GROUP 1010
#define IDC_SPARE 1011
#define IDC_PAGEVALUE 1020
