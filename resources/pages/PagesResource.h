// Resource ids of the instrument pages: their form templates, controls and pictures. The
// program's resource script includes pages.rc, and so do the test programs of the pages.
#pragma once

// The Connect page (form template 147) and its controls.
#define IDD_ASSISTANT_CONNECT 147
#define IDC_CAPTION_CONDITION 1005
#define IDC_CAPTION_EQUIPMENT 1011
#define IDC_CAPTION_CONNECTION 1012
#define IDC_CONNECT_GRAPH 1013
#define IDC_RADIO_NEW_CONNECTION 1015
#define IDC_RADIO_SAME_CONDITION 1016
#define IDC_BUTTON_COMM_SETTING 1017
#define IDC_LIST_EQUIPMENT 1018
#define IDC_RADIO_USBTMC 1019
#define IDC_RADIO_ETHER 1020
#define IDC_RADIO_GPIB 1021
#define IDC_RADIO_RS232 1022
#define IDC_BUTTON_ONLINE 1023
#define IDC_BUTTON_SEARCH 1025
#define IDC_GROUP_EQUIPMENT 1031
#define IDC_GROUP_CONNECTION 1032
#define IDC_BUTTON_UP 1131
#define IDC_BUTTON_DOWN 1133
#define IDC_GROUP_CONDITION 1470

// The note after a USB-TMC search (template 233).
#define IDD_CONNECT_MESSAGE 233
#define IDC_NOTE_ICON 1301
#define IDC_NOTE_DONT_SHOW 1302
#define IDC_NOTE_TEXT 1469

// Pictures of the connection diagram and of the Connect page.
#define IDI_DIAGRAM_PC 168
#define IDI_DIAGRAM_INSTRUMENT 170
#define IDI_ARROW_UP 230
#define IDI_ARROW_DOWN 231
#define IDI_PANEL_SINGLE 310
#define IDI_PANEL_MULTI 311
#define IDI_SWITCH_OPEN 321
#define IDI_WIRE_RED_H1 322
#define IDI_WIRE_RED_H2 323
#define IDI_WIRE_RED_H3 324
#define IDI_WIRE_RED_V1 325
#define IDI_WIRE_RED_V2 326
#define IDI_WIRE_RED_V3 327
#define IDI_SWITCH_CLOSED 328
#define IDI_WIRE_BLUE_H1 329
#define IDI_WIRE_BLUE_H2 330
#define IDI_WIRE_BLUE_H3 331
#define IDI_WIRE_BLUE_V1 332
#define IDI_WIRE_BLUE_V2 333
#define IDI_WIRE_BLUE_V3 334
