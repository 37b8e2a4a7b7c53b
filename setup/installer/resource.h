#pragma once
// Resource ids of Installer.exe.

#define IDC_STATIC (-1)
#define IDD_ABOUTBOX 100
// The frame's title, menu, toolbar and icon, and the single-document template.
#define IDR_MAINFRAME 128
// "OLE initialization failed" (the framework's text).
#define IDP_OLE_INIT_FAILED 100
// A package or Setup.exe that could not be installed or started: "%s" is its path.
#define IDS_INSTALL_NOT_STARTED 200
