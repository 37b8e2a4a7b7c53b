// Resource ids of the numeric view: its form template, controls and pictures. pages.rc includes
// numeric.rc, which includes this.
#pragma once

// The numeric view's form (template 153).
#define IDD_MEASURE_NUMERIC 153
#define IDC_NUMERIC_MENU 1017
#define IDC_NUMERIC_SAVING 1156
#define IDC_NUMERIC_LIST 1161
#define IDC_NUMERIC_COMMENT 1174
#define IDC_NUMERIC_EXEC 1298
#define IDC_NUMERIC_STORE_NO 1299
#define IDC_NUMERIC_HOUR 1339
#define IDC_NUMERIC_MINUTE 1340
#define IDC_NUMERIC_SECOND 1341
#define IDC_NUMERIC_SPIN_HOUR 1342
#define IDC_NUMERIC_SPIN_MINUTE 1343
#define IDC_NUMERIC_SPIN_SECOND 1344
#define IDC_NUMERIC_STOP_HOUR 1345
#define IDC_NUMERIC_STOP_MINUTE 1346
#define IDC_NUMERIC_STOP_SECOND 1347
#define IDC_NUMERIC_SPIN_STOP_HOUR 1348
#define IDC_NUMERIC_SPIN_STOP_MINUTE 1349
#define IDC_NUMERIC_SPIN_STOP_SECOND 1350
#define IDC_NUMERIC_COLON1 1351
#define IDC_NUMERIC_COLON2 1352
#define IDC_NUMERIC_STOP_COLON1 1353
#define IDC_NUMERIC_STOP_COLON2 1354
#define IDC_NUMERIC_INTERVAL 1400
#define IDC_NUMERIC_COMMENT_LABEL 1401
#define IDC_NUMERIC_STOP_LABEL 1442

// The setup menu button's picture, and the frame's mark while a CSV row is written.
#define IDI_NUMERIC_MENU 384
#define IDI_NUMERIC_SAVING 352
