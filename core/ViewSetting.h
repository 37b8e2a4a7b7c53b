// The settings of the six measurement views and of the File page's list, kept by the
// configuration store and stored in the program ini and in setting files. Colours are Windows
// colour values (0x00BBGGRR). A font value holds the size in points in its upper 16 bits and the
// older size index in its lower 16 bits (points = 2 x index + 6). Run-time words belong to the
// views while they run and are never stored.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/String.h"

constexpr int VIEW_SLOT_COUNT = 4;          // one row per instrument slot
constexpr int VIEW_COLUMN_COUNT = 10;       // stored column widths of a list; -1 = not set
constexpr int NUMERIC_COLUMN_COUNT = 8;     // function columns of the numeric item selection
constexpr int NUMERIC_ITEM_ROWS = 255;      // rows of each item list in a setting file
constexpr int NUMERIC_VIEW_ITEMS = 200;     // items the numeric view shows
constexpr int WAVE_CHANNEL_COUNT = 6;       // U1, I1, U2, I2, U3, I3
constexpr int TREND_CHANNEL_COUNT = 14;
constexpr int BAR_COUNT = 3;
constexpr int GRAPH_WINDOW_MAX = 6;         // a graph view splits into 1..6 windows

// The sixteen trace colours the graphs start with.
extern const COLORREF g_DefaultTraceColors[16];
// Default function numbers of the trend channels.
extern const int g_TrendDefaultFunctions[TREND_CHANNEL_COUNT];

// One item row of the numeric view; the view gives the four words their meaning.
struct NumericListItem
{
    int m_nValue[4] = {};
};

struct NumericListSetting
{
    int m_bChanged = 0;           // run-time: the setup dialog wrote changes the view has not taken over
    int m_bHeadFontChanged = 0;   // run-time: the head pane refits to a new font height
    int m_bItemFontChanged = 0;   // run-time: the item pane refits to a new font height
    int m_nFont = 0;
    int m_nTextColor = 0;
    int m_nBackColor = 0;
    int m_nFunction = 0;    // bit mask of the list functions (U, I, P, phase)
    int m_nElement = 0;     // bit mask of the elements
    int m_nVQID = 0;
    int m_nColWidth[VIEW_COLUMN_COUNT] = {};
};

struct NumericMatrixSetting
{
    int m_bChanged = 0;       // run-time: the setup dialog wrote changes the view has not taken over
    int m_bFontChanged = 0;   // run-time: the view refits to a new font height
    int m_nFont = 0;
    int m_nTextColor = 0;
    int m_nBackColor = 0;
    int m_nVQID = 0;
    int m_nColWidth[VIEW_COLUMN_COUNT] = {};
};

// Channels 1 and 2 belong to element 1, 3 and 4 to element 2, 5 and 6 to element 3.
struct WaveSetting
{
    int m_bChanged = 0;     // run-time: the setup dialog wrote changes the view has not taken over
    BOOL m_bAutoRange = 0;
    int m_nObserve = 0;     // run-time: observation time read from the instrument
    int m_nWindows = 0;     // windows - 1
    int m_nGraticule = 0;
    BOOL m_bYScale = 0;
    BOOL m_bOn[WAVE_CHANNEL_COUNT] = {};
    int m_nVQID[WAVE_CHANNEL_COUNT] = {};
    double m_dUpper[WAVE_CHANNEL_COUNT] = {};
    double m_dLower[WAVE_CHANNEL_COUNT] = {};
    float m_fPosition[WAVE_CHANNEL_COUNT] = {};
    int m_nColor[WAVE_CHANNEL_COUNT] = {};
    int m_nWindow[WAVE_CHANNEL_COUNT] = {};
    float m_fVZoom[WAVE_CHANNEL_COUNT] = {};
};

struct TrendSetting
{
    int m_bChanged = 0;     // run-time: the setup dialog wrote changes the view has not taken over
    BOOL m_bAutoRange = 0;
    int m_nWindows = 0;     // windows - 1
    int m_nGraticule = 0;
    BOOL m_bYScale = 0;
    BOOL m_bOn[TREND_CHANNEL_COUNT] = {};
    int m_nFunction[TREND_CHANNEL_COUNT] = {};
    int m_nElement[TREND_CHANNEL_COUNT] = {};  // position in the instrument's element list
    int m_nOrder[TREND_CHANNEL_COUNT] = {};
    int m_nVQID[TREND_CHANNEL_COUNT] = {};     // instrument slot
    double m_dUpper[TREND_CHANNEL_COUNT] = {};
    double m_dLower[TREND_CHANNEL_COUNT] = {};
    int m_nColor[TREND_CHANNEL_COUNT] = {};
    int m_nWindow[TREND_CHANNEL_COUNT] = {};
};

struct BarSetting
{
    int m_bChanged = 0;                // run-time: the setup dialog wrote changes the view has not taken over
    BOOL m_bOn[BAR_COUNT] = {};
    int m_nFunction[BAR_COUNT] = {};   // row of the driver's bar item list
    int m_nElement[BAR_COUNT] = {};
    float m_fVZoom[BAR_COUNT] = {};
    int m_nYScaleType[BAR_COUNT] = {};
    int m_nColor[BAR_COUNT] = {};
    int m_nStartOrder = 0;
    int m_nEndOrder = 0;
    int m_nRunTimeEnd[3] = {};
};

// The numeric view's settings, its auto-save files, and the rows of the other views.
struct ViewSetting
{
    enum ChangeBit
    {
        eChanged_AutoSave = 0x1,
        eChanged_Items = 0x2,
    };

    BYTE m_bFontChanged = 0;  // run-time: the setup sheet changed the font height
    int m_nChangeFlags = 0;   // run-time: ChangeBit of the setup sheet's pages that saved changes
    int m_nMode = 0;        // run-time
    int m_nItems = 0;
    int m_nFont = 0;
    int m_nTextColor = 0;
    int m_nBackColor = 0;
    CString m_strSavePath;  // folder of the auto-save CSV files
    CString m_strFileName;  // base name of those files
    int m_nLineCount = 0;
    BOOL m_bAutoNaming = 0;
    int m_nAutoSaving = 0;
    int m_nSaveTiming = 0;
    int m_nSaveInterval = 0;  // seconds, at least 2
    int m_nStopTimer = 0;     // seconds
    CString m_strComment;
    int m_nFunctionMode = 0;
    int m_nFunctionColumn[NUMERIC_COLUMN_COUNT] = {};
    BOOL m_bElementMode = 0;
    int m_nElement = 0;       // bits 0..3
    BOOL m_bOrderMode = 0;
    int m_nStartOrder = 0;
    int m_nEndOrder = 0;
    BOOL m_bVQIDMode = 0;
    int m_nVQID = 0;          // bits 0..3 for slots 0..3
    int m_nStartPosition = 0;
    std::vector<NumericListItem> m_vecListNormal;
    std::vector<NumericListItem> m_vecListHarmonics;
    int m_nColWidth[VIEW_COLUMN_COUNT] = {};
    NumericListSetting m_NumericList[VIEW_SLOT_COUNT];
    NumericMatrixSetting m_NumericMatrix[VIEW_SLOT_COUNT];
    WaveSetting m_Wave[VIEW_SLOT_COUNT];
    TrendSetting m_Trend;
    BarSetting m_Bar[VIEW_SLOT_COUNT];
};

// The File page's list.
struct FileSetupSetting
{
    CString m_strLocation;  // the File page's folder
    CString m_strComment;   // the setting-file comment, stored as SYSTEM Comment
    BOOL m_bAutoNaming = 0;
    int m_nColumnWidth[VIEW_COLUMN_COUNT] = {};
};
