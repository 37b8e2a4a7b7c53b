// Dialogs and controls of the controls' test programs.
#pragma once

#define IDD_EDITORS 1001
#define IDC_FLOAT 1101
#define IDC_EDITLIST 1102
#define IDC_FLOAT_LABEL 1103
