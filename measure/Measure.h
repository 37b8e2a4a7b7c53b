// The measurement state of one instrument slot: the worker of a run (slot 0 only), the queues the
// worker fills, the history and wave list the views draw from, the minimum/maximum table, where
// the item groups lie in a prime block, and the run's archive. The main frame owns four, one per
// slot, in slot order.
//
// The worker appends to the incoming queues under g_csMeasureQueue and posts a data message; the
// user-interface thread answers it with updateData, which moves the readings into the history
// and the wave list under g_csMeasureQueue then g_csMeasureData and appends them to the archive
// (g_csDataFile inside). The views read the history on the user-interface thread without a lock.
#pragma once

#include <windows.h>

#include <atomic>
#include <deque>
#include <utility>
#include <vector>

#include "framework/Archive.h"
#include "framework/File.h"
#include "framework/String.h"
#include "measure/MeasureData.h"

class CMeasureThread;

constexpr int MEASURE_SLOT_COUNT = 4;
constexpr int MEASURE_NO_POSITION = -1;  // the model's readings have no such block
constexpr size_t MEASURE_HISTORY_MAX = 100;
constexpr size_t MEASURE_MINMAX_COUNT = 200;
// Readings of the normal numeric and list queries that nothing hands over keep only this many.
constexpr size_t MEASURE_UNDRAINED_MAX = 100;

// What a start or stop asks of a slot.
enum MeasureMode
{
    eMeasureMode_Idle = 0,
    eMeasureMode_Continuous = 1,
    eMeasureMode_Stop = 2,
    eMeasureMode_Single = 3,
    eMeasureMode_IntegStart = 4,
    eMeasureMode_IntegStop = 5,
};

class CMeasure
{
public:
    // Construction
    CMeasure() = default;
    CMeasure(const CMeasure&) = delete;
    CMeasure& operator=(const CMeasure&) = delete;
    // Stops a worker still running, then hands over what it queued and flushes and closes the
    // archive.
    virtual ~CMeasure();

    // Operations (user-interface thread)
    // Modes 1 and 3 start the worker (1 also opens the archive); 4 starts integration. False when
    // integration could not be started, or when a worker of an earlier run still runs.
    bool StartMeasure(int nMode);
    // Mode 2 stops the worker, hands over its last readings and closes the archive; 5 stops
    // integration and leaves the run and its archive alone; any other mode closes the archive.
    bool StopMeasure(int nMode);
    bool ResetMeasure();
    // Empties the queues, the history, the wave list and the minimum/maximum table.
    void ClearMeasureData();
    // The hand-over of a data message (eMessage_ThreadUpdateNumeric or eMessage_ThreadUpdateWave).
    void updateData(UINT nMessage);
    // Sets the program's integration state to "timer reached" when the elapsed integration time
    // reached the instrument's timer.
    void checkIntegTimer(float fElapsed);

    // The archive (g_csDataFile). Open and close run at the start and the stop of a continuous
    // run; the writers inside the hand-over.
    void OpenDataFile();
    void CloseDataFile();
    void WriteNumericRecord(const CMeasureData& record);
    void WriteWaveRecord(const CMeasureData& record, int nTrace);

    // The worker's appends; the caller holds g_csMeasureQueue.
    void addNumericData(const SYSTEMTIME& time, const std::vector<float>& values);
    void addHarmonicsData(const SYSTEMTIME& time, const std::vector<float>& values);
    void addPrimeData(const SYSTEMTIME& time, const std::vector<float>& values, int nSampleCount, int nMaskCount,
                      UINT nWarningCount, UINT nWarningCountMax, UINT nWarningCountMin, UINT nWaitTime,
                      UINT nWaitTimeMax, UINT nWaitTimeMin);
    void addWaveData(const SYSTEMTIME& time, const std::vector<float>& values, int nTrace);

    CMeasureThread* m_pThread = nullptr;  // the worker of the running or finished run; owned
    int m_nMode = eMeasureMode_Idle;      // 0, 1 or 3
    int m_nSlot = 0;
    std::deque<CMeasureData> m_dqHarmonics;
    std::deque<CMeasureData> m_dqNumeric;
    std::deque<CMeasureData> m_dqPrime;
    std::deque<CMeasureData> m_dqWave;
    std::deque<CMeasureData> m_dqHistory;  // prime readings, oldest first, at most 100
    std::vector<CMeasureData> m_vecWave;   // the last completed wave cycle, one entry per trace 0..5

    // Where each item group starts in a prime block of this slot. The range groups hold three
    // values each: voltage: auto flag, (unused), range; current: auto flag, external-sensor flag
    // (1 = sensor input), range. The worker sets them when it lays out a run.
    int m_nPosVoltageRange = MEASURE_NO_POSITION;
    int m_nPosCurrentRange = MEASURE_NO_POSITION;
    int m_nPosGroup1 = MEASURE_NO_POSITION;
    int m_nPosGroup2 = MEASURE_NO_POSITION;
    int m_nPosGroup4 = MEASURE_NO_POSITION;
    int m_nPosGroup8 = MEASURE_NO_POSITION;
    int m_nPosNumeric = MEASURE_NO_POSITION;  // normal numeric item n at m_nPosNumeric + n - 1
    int m_nPosGroup100 = MEASURE_NO_POSITION;
    int m_nPosGroup200 = MEASURE_NO_POSITION;
    int m_nPosGroup400 = MEASURE_NO_POSITION;
    int m_nPosGroup800 = MEASURE_NO_POSITION;
    int m_nPosHarmonics = MEASURE_NO_POSITION;
    int m_nItemGroups = 0;  // the group mask of the slot's prime readings

    CFile m_File;
    CArchive* m_pArchive = nullptr;  // storing on m_File while the archive is open; owned
    CString m_strDataFile;           // the open archive's path, empty when none

    // (maximum, minimum) of normal numeric items 1..200 since the last clear; empty until then.
    std::vector<std::pair<float, float>> m_vecMinMax;
    // Set at construction and by every prime or waveform reading; nothing clears them.
    std::atomic<bool> m_bPrimeData{true};
    std::atomic<bool> m_bWaveData{true};

    // How long a stop waits for the worker to end.
    DWORD m_dwStopTimeoutMs = 60000;

private:
    // Moves the queued prime and waveform readings into the history, the wave list and the
    // archive; the caller holds both data locks.
    void movePrimeData();
    void moveWaveData();
    // Integration start, stop and reset on the slot's instrument (the request mask's command bit).
    bool setIntegrate(UINT nCommand, LPCWSTR pszMethod);
    // Ends the worker: true when it ended and was deleted; a worker still running is kept.
    bool endThread();
    void writeRecord(UINT nTag, UINT nWord, const CMeasureData& record, LPCWSTR pszMethod);
    // The archive could not be written or opened: drop it, log, tell the user.
    void dropDataFile(LPCWSTR pszMethod, const CString& strDetail);
};

// The main frame's objects by slot, for code that cannot reach the frame (the worker's appends,
// the views' range helpers). The frame fills it when it builds the objects and clears it when it
// destroys them; tests fill it with their own objects. A null entry means no readings.
inline CMeasure* g_pMeasureSlots[MEASURE_SLOT_COUNT] = {};

// The range groups' places in the slot's prime blocks, for the application's answer to the
// drivers; false while the slot has no object or no layout.
bool GetMeasureRangePositions(int nSlot, int& nVoltagePos, int& nCurrentPos);

// The larger (smaller) of two values where one beyond +-9.9e36, the instrument's no-data and
// error marks, counts as absent; a tie keeps a.
float maxValidValue(float a, float b);
float minValidValue(float a, float b);
