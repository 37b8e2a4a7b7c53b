// Resource ids of the display windows and dialogs; the program's resource script includes
// display.rc, and so do the display tests.
#pragma once

// LED glyphs of the digital readout: '0'..'9', '.', 'A'.
#define IDB_DIGIT_0 177
#define IDB_DIGIT_9 186
#define IDB_DIGIT_POINT 193
#define IDB_DIGIT_A 198

// Dialog templates.
#define IDD_COMM_SETTING 167
#define IDD_BAR_SETUP 228
#define IDD_COMM_SETTING_TAB 231
#define IDD_SELECT_BAUDRATE 359
#define IDD_COMM_FAIL 382

// Communication setting dialog and its tab page.
#define IDC_COMM_LIST 1018
#define IDC_COMM_SEARCH 1025
#define IDC_COMM_DHCP_ON 1026
#define IDC_COMM_DHCP_OFF 1027
#define IDC_COMM_IP_ADDRESS 1028
#define IDC_COMM_GPIB_ADDRESS 1033
#define IDC_COMM_TAB 1300
#define IDC_COMM_WARNING 1302
#define IDC_COMM_GROUP_RS232 1469
#define IDC_COMM_GROUP_ETHER 32840
#define IDC_COMM_GROUP_GPIB 32841

// Baud rate choice and communication failure note.
#define IDC_BAUDRATE 1038
#define IDC_MESSAGE_ICON 1301
#define IDC_MESSAGE 1443

// Bar setup dialog.
#define IDC_BAR_LIST 1161
#define IDC_BAR_START_ORDER 1236
#define IDC_BAR_END_ORDER 1237
#define IDC_BAR_ORDER_GROUP 1455
#define IDC_BAR_START_LABEL 1458
#define IDC_BAR_END_LABEL 1459

// Apply of the setup dialogs.
#define IDC_APPLY 12321
