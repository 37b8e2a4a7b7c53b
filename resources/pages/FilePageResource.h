// Resource ids of the File page (form template 151) and the Exit page (form template 146): their
// controls, pictures and the File page's popup menu.
#pragma once

// The File page and its controls.
#define IDD_ASSISTANT_FILE 151
#define IDC_CAPTION_FILE_METHOD 1005
#define IDC_CAPTION_FILE_INFO 1007
#define IDC_PANEL_FILE_LIST 1055
#define IDC_BUTTON_SAVE 1110
#define IDC_BUTTON_LOAD 1111
#define IDC_CHECK_FILE_AUTO_NAMING 1150
#define IDC_EDIT_FILE_COMMENT 1174
#define IDC_RADIO_APP_AND_EQUIPMENT 1280
#define IDC_RADIO_APP 1282
#define IDC_RADIO_EQUIPMENT 1284
#define IDC_BUTTON_SAVE_FOLDER 1369
#define IDC_BUTTON_LOAD_FOLDER 1370
#define IDC_EDIT_SAVE_FOLDER 1371
#define IDC_EDIT_SETTING_FILE_NAME 1372
#define IDC_EDIT_LOAD_FOLDER 1373
#define IDC_LIST_FILE 1374
#define IDC_LABEL_LOAD_FOLDER 1375
#define IDC_GROUP_FILE_PICTURES 1379
#define IDC_PICTURE_EQUIPMENT 1381
#define IDC_PICTURE_APP 1383
#define IDC_LABEL_FILE_COMMENT 1401
#define IDC_LABEL_SAVE_FOLDER 1403
#define IDC_LABEL_FILE_NAME 1404
#define IDC_GROUP_FILE_METHOD 1471
#define IDC_GROUP_FILE_INFO 1473

// The File page's popup menu over the list and its one command.
#define IDR_MENU_FILE_POPUP 358
#define ID_FILE_LOAD 32834

// Pictures of the File page: the application, the front panel of the VQ57 and VQ58 family and of
// the other models, each with its greyed form.
#define IDI_FILE_APP 299
#define IDI_FILE_APP_OFF 300
#define IDI_FILE_PANEL_SINGLE 353
#define IDI_FILE_PANEL_SINGLE_OFF 355
#define IDI_FILE_PANEL_MULTI 356
#define IDI_FILE_PANEL_MULTI_OFF 357

// The Exit page and its controls.
#define IDD_ASSISTANT_EXIT 146
#define IDC_BUTTON_YES 1003
#define IDC_EXIT_QUESTION 1402
