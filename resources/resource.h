// Resource ids of VoltaryxLite.exe: shared by the resource script and the code.
#pragma once

// The framework's commands (ID_FILE_NEW, ID_APP_ABOUT ...), bar ids and the toolbar resource type.
#include "framework/FrameworkIds.h"
// The display windows' and dialogs' own resources.
#include "display/DisplayResource.h"

// Strings of the start-up failures.
#define IDS_OLE_INIT_FAILED 100
#define IDS_SOCKETS_INIT_FAILED 104

// The About box.
#define IDD_ABOUTBOX 100

// The main frame: icon, menu, accelerators, title string and the framework's standard toolbar.
#define IDR_MAINFRAME 128
// Template of the step pages: child icon, menu and document string.
#define IDR_STEP_PAGE 129
// Templates of the measurement views, by view kind: child icons.
#define IDR_MEASURE_NUMERIC 200
#define IDR_MEASURE_NUMERICLIST 201
#define IDR_MEASURE_NUMERICMATRIX 202
#define IDR_MEASURE_TREND 203
#define IDR_MEASURE_BAR 204
#define IDR_MEASURE_WAVE 205

// The assistant pane and its pictures.
#define IDD_ASSISTANT 130
#define IDI_CONNECT_OFF 132
#define IDI_CONNECT 133
#define IDI_SETTING_OFF 134
#define IDI_SETTING 135
#define IDI_MEASURE_OFF 136
#define IDI_MEASURE 137
#define IDI_FILE_OFF 138
#define IDI_FILE 139
#define IDI_EXIT_OFF 140
#define IDI_EXIT 141
#define IDI_STEP_ARROW 144
#define IDI_HELP 145
#define IDC_ASSIST_CONNECT 1000
#define IDC_ASSIST_ARROW1 1001
#define IDC_ASSIST_SETTING 1002
#define IDC_ASSIST_ARROW2 1004
#define IDC_ASSIST_ARROW3 1005
#define IDC_ASSIST_MEASURE 1006
#define IDC_ASSIST_FILE 1008
#define IDC_ASSIST_HELP 1009
#define IDC_ASSIST_EXIT 1010

// The step dialog bars.
#define IDD_DIALOGBAR_CONNECT 158
#define IDD_DIALOGBAR_SETTING 159
#define IDD_DIALOGBAR_MEASURE 160
#define IDD_DIALOGBAR_FILE 162
#define IDD_DIALOGBAR_EXIT 165
#define IDC_BAR_TITLE 1014

// The measurement toolbar, its picture strips and its drop-down menus.
#define IDR_MEASURE_TOOLBAR 214
#define IDB_MEASURE_TOOLBAR_ICON 216
#define IDB_MEASURE_TOOLBAR_TEXT 217
#define IDB_MEASURE_TOOLBAR_DISABLED 293
#define IDB_MEASURE_TOOLBAR_DISABLED_HARMONICS 364
#define IDR_MENU_VIEW_SETUP 232
#define IDR_MENU_VIEW_SAVE 233

// Commands of the measurement toolbar.
#define ID_TOOLBAR_VIEW_CAPTION 32774
#define ID_VIEW_NUMERIC 32775
#define ID_VIEW_NUMERICLIST 32776
#define ID_VIEW_NUMERICMATRIX 32777
#define ID_TOOLBAR_TEXT 32778
#define ID_WINDOW_CASCADE_VIEWS 32779
#define ID_WINDOW_TILE_VIEWS 32781
#define ID_TOOLBAR_MEASURE_CAPTION 32782
#define ID_VIEW_WAVE 32783
#define ID_VIEW_TREND 32784
#define ID_VIEW_BAR 32785
#define ID_MEASURE_START 32787
#define ID_MEASURE_STOP 32788
#define ID_MEASURE_UPDATE 32789
#define ID_TOOLBAR_INTEG_CAPTION 32790
#define ID_INTEG_START 32792
#define ID_INTEG_STOP 32793
#define ID_INTEG_RESET 32794
#define ID_INTEG_SETUP 32795
#define ID_SAVE_SCREEN 32796
#define ID_VIEW_SETTING 32799

// Commands of the view setup menu.
#define ID_SETUP_NUMERIC 32807
#define ID_SETUP_NUMERIC_DETAIL 32844
#define ID_SETUP_NUMERIC_ITEM 32845
#define ID_SETUP_NUMERICLIST 32815
#define ID_SETUP_NUMERICMATRIX 32802
#define ID_SETUP_WAVE 32803
#define ID_SETUP_TREND 32804
#define ID_SETUP_BAR 32805
#define ID_SETUP_SAVE_LAYOUT 32817
#define ID_SETUP_LOAD_LAYOUT 32818

// Commands of the view save menu.
#define ID_SAVE_NUMERIC 32808
#define ID_SAVE_NUMERICLIST 32816
#define ID_SAVE_NUMERICMATRIX 32810
#define ID_SAVE_WAVE 32811
#define ID_SAVE_TREND 32812
#define ID_SAVE_BAR 32813
#define ID_SAVE_SCREEN_ALL 32814
#define ID_SAVE_WAVE_CSV 32820

// Help commands; F1 is the accelerator of ID_HELP_USER_F1.
#define ID_HELP_USER 32833
#define ID_HELP_USER_F1 32835

