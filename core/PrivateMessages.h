// The program's private window messages: the one list of their ids. Windows and worker threads
// talk through them; a worker thread only ever posts, with two numbers, and the measured values
// themselves travel in the measurement queues.
#pragma once

#include <windows.h>

// Page-internal.
constexpr UINT eMessage_ReshowPage = WM_USER + 1;

// List controls, step changes, measurement notices to the views, equipment changes.
constexpr UINT eMessage_ListEditEnd = WM_USER + 1000;
constexpr UINT eMessage_ListLabelEditEnd = WM_USER + 1001;
constexpr UINT eMessage_ListCheckChanged = WM_USER + 1002;
constexpr UINT eMessage_ListItemChanged = WM_USER + 1003;
constexpr UINT eMessage_QueryStepChange = WM_USER + 1004;
constexpr UINT eMessage_UpdateAssist = WM_USER + 1005;
constexpr UINT eMessage_NotifyMeasureStart = WM_USER + 1006;
constexpr UINT eMessage_MeasureStopped = WM_USER + 1007;
constexpr UINT eMessage_AutoRangeUpdate = WM_USER + 1008;
constexpr UINT eMessage_ChangeEquipment = WM_USER + 1009;
constexpr UINT eMessage_ApplySetup = WM_USER + 1010;
constexpr UINT eMessage_CopyEquipmentSetting = WM_USER + 1011;

// Dialog bars, screen capture, view commands, data refresh of the views.
constexpr UINT eMessage_DialogBarActivate = WM_USER + 2000;
constexpr UINT eMessage_DialogBarDeactivate = WM_USER + 2001;
constexpr UINT eMessage_SaveScreen = WM_USER + 2002;
constexpr UINT eMessage_OpenSetupDialog = WM_USER + 2004;
constexpr UINT eMessage_SaveViewScreen = WM_USER + 2005;
constexpr UINT eMessage_UpdateData = WM_USER + 2006;
constexpr UINT eMessage_SaveWaveCsv = WM_USER + 2007;
constexpr UINT eMessage_StoreViewSetting = WM_USER + 2008;
constexpr UINT eMessage_LoadViewSetting = WM_USER + 2009;

// Worker threads and instrument exchanges to the main frame.
constexpr UINT eMessage_ThreadEnd = WM_USER + 3000;
constexpr UINT eMessage_ThreadError = WM_USER + 3001;
constexpr UINT eMessage_ThreadFail = WM_USER + 3002;
constexpr UINT eMessage_ThreadException = WM_USER + 3003;
// After the last failed attempt of an exchange: wParam 0, lParam the number of attempts made.
constexpr UINT eMessage_ThreadRetry = WM_USER + 3004;
constexpr UINT eMessage_ThreadUpdateNumeric = WM_USER + 3005;
constexpr UINT eMessage_ThreadUpdateWave = WM_USER + 3009;
constexpr UINT eMessage_MeasureWarning = WM_USER + 3013;
// The measurement archive could not be opened or written; the run goes on without recording:
// 0, 0. The frame tells the user (message 608).
constexpr UINT eMessage_DataFileError = WM_USER + 3014;

// Asked of an MDI child frame: 1 from a split frame.
constexpr UINT eMessage_IsSplitFrame = WM_USER + 4000;

// Language change; the connect worker's result.
constexpr UINT eMessage_ChangeLanguage = WM_USER + 5000;
constexpr UINT eMessage_ConnectFinished = WM_USER + 5001;

// The simulator program's start notice, posted from its process to the window named on its
// command line.
constexpr UINT eMessage_StartDemo = WM_USER + 6000;

static_assert(eMessage_ThreadUpdateWave == 4033 && eMessage_MeasureWarning == 4037 && eMessage_StartDemo == 7024);
