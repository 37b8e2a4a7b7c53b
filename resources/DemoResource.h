// Resource ids of the demo start and edit dialogs and the language editor (demo.rc).
#pragma once

// The language editor: its dialog and small icon.
#define IDD_LANGUAGE_EDITOR 362
#define IDI_LANGUAGE_EDITOR 365
#define IDC_LANGUAGE_LOAD 1111
#define IDC_LANGUAGE_SAVE_AS 1464
#define IDC_LANGUAGE_LIST 1467
#define IDC_LANGUAGE_SEARCH_TEXT 1468
#define IDC_LANGUAGE_SEARCH 1025
#define IDC_LANGUAGE_APPLY 12321

// The demo start dialog: the picture over the list, the list of recordings, Edit and the help icon.
#define IDD_DEMO_START 383
#define IDB_DEMO_PICTURE 392
#define IDC_DEMO_PICTURE 1014
#define IDC_DEMO_LIST 1478
#define IDC_DEMO_EDIT 1480
#define IDC_DEMO_HELP 1009

// The demo edit dialog.
#define IDD_DEMO_EDIT 384
#define IDI_DEMO_ADD 386
#define IDI_DEMO_DELETE 387
#define IDI_DEMO_UP 388
#define IDI_DEMO_DOWN 389
#define IDC_DEMO_DATA_FILE 1484
#define IDC_DEMO_ICON_FILE 1485
#define IDC_DEMO_SELECT_DATA 1486
#define IDC_DEMO_SELECT_ICON 1487
#define IDC_DEMO_TEXT 1488
#define IDC_DEMO_FORMAT 1489
#define IDC_DEMO_EQUIPMENT_NUMBER 1490
#define IDC_DEMO_EQUIPMENT 1491
#define IDC_DEMO_OUTPUT_NAME 1492
#define IDC_DEMO_ADD 1482
#define IDC_DEMO_DELETE 1483
#define IDC_DEMO_UP 1133
#define IDC_DEMO_DOWN 1131
