// Resource ids of the custom controls' own pictures and menus; the program's resource script
// includes controls.rc, and so do the test programs of the controls.
#pragma once

#define IDB_LIST_UNCHECKED 270   // 16 x 16 tick box, empty (magenta transparent)
#define IDB_LIST_CHECKED 271     // 16 x 16 tick box, ticked
#define IDI_PAIR_ARROW 343       // arrow pointing right, between the icons of a pair
#define IDR_MENU_NUMERIC_SETUP 359
#define IDR_MENU_DEMO_HELP 360
#define IDI_CAPTION_CONNECT 361  // caption bullet of the Connect page
#define IDI_CAPTION_FILE 362     // caption bullet of the File page
#define IDB_HEADER_CHECK 363     // two 15 x 15 header check images: empty, ticked
#define IDI_DEMO_DEFAULT 385     // demo entry without an icon of its own
#define IDR_MENU_HELP 294

// Commands of the menus above.
#define ID_HELP_USERS_MANUAL 32821
#define ID_HELP_ALTERATIONS 32822
#define ID_HELP_GETTING_STARTED 32825
#define ID_HELP_EQUIPMENT 32827
#define ID_HELP_COMMUNICATION 32831
#define ID_HELP_ABOUT 32832
#define ID_HELP_LANGUAGE_EDITOR 32836
#define ID_NUMERIC_DETAIL 32842
#define ID_NUMERIC_ITEM_SETTING 32843
#define ID_HELP_DEMO 32846
#define ID_LANGUAGE_FIRST 29000  // the first language of the language list
