/* Command, window and resource ids of the framework, shared by code and resource scripts
   (a .rc file may include this header: it holds only #define lines). */
#ifndef VX_FRAMEWORK_IDS_H
#define VX_FRAMEWORK_IDS_H

/* Standard commands the application object's map may route to CWinApp's handlers. */
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141

/* Control ids of the bars a frame lays out (RecalcLayout). */
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_REBAR 0xE804
#define AFX_IDW_DIALOGBAR 0xE805
/* Bars are laid out straight in their frame; no dock bar windows with these ids exist. */
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E

/* The frame's client window (view, splitter or MDI client) takes what the bars leave.
   Splitter panes are AFX_IDW_PANE_FIRST + 16 * row + column. */
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF

/* The first window-menu id the MDI client gives its children. */
#define AFX_IDM_FIRST_MDICHILD 0xFF00

/* Resource type of a toolbar: WORD version (1), image width, image height, item count,
   then one WORD command id per item, 0 for a separator. The bitmap of the same id holds
   the images of the non-separator items, left to right. */
#define RT_TOOLBAR 241

#endif
