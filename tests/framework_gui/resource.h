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
// Templates whose fonts are read back, and a dialog of control ranges.
#define IDD_PLAIN 103
#define IDD_NOFONT 104
#define IDD_RANGES 105
#define IDC_RANGE_FIRST 1050
#define IDC_RANGE_LAST 1052
#define IDC_EDITCOMBO 1053
// Documents, frames and views.
#define IDR_TESTDOC 300
#define IDR_OTHERDOC 301
#define IDR_MAINFRAME 310
#define IDR_SDIFRAME 311
#define IDD_FORM 320
#define IDC_FORMTEXT 1030
#define IDC_FORMAPPLY 1031
#define ID_MENU_HANDLED 600
#define ID_MENU_UNHANDLED 601
// The routed commands (see GuiTest.h): the view takes 500, the document 500-501, the
// child frame 500-502, the main frame 500-503, the application 500-504.
#define ID_ROUTE_VIEW 500
#define ID_ROUTE_MAIN 503
// Bars.
#define IDR_TOOLBAR 330
#define IDD_BAR 340
#define IDC_BAR_HANDLED 1040
#define IDC_BAR_UNHANDLED 1041
#define IDC_BAR_OWN 1042
#define IDC_BAR_CHECK 1043
// Toolbar buttons: the frame handles 610, 611 (checking it) and 615, disables 613 by its
// update handler and has no handler for 612 and 614.
#define ID_TB_HANDLED 610
#define ID_TB_CHECKED 611
#define ID_TB_UNHANDLED 612
#define ID_TB_DISABLED 613
#define ID_TB_CAPTION 614
#define ID_TB_MENU 615
