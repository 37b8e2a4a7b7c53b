// The worker of one measurement run. Slot 0's CMeasure starts it; it serves every configured
// instrument in slot order: it prepares each one's data output, then loops, waiting for the
// master instrument's next reading and fetching the readings of every instrument, until it is
// told to stop, a single update is done, or an error ends it. It also fetches the waveform cycles
// of the instrument the views show, spread over the passes, and checks the measurement interval
// in maintenance mode. Every event reaches the main frame as a posted message (messageProc).
//
// The object does not delete itself: the owner stops it (m_bStop, a bounded wait) and deletes it
// once the thread has ended.
#pragma once

#include <windows.h>

#include <atomic>
#include <vector>

#include "core/EquipmentParam.h"
#include "core/EquipmentTableUse.h"
#include "framework/Thread.h"
#include "measure/MeasureData.h"

class CMeasure;

using MEASURE_CALLBACK = void(CALLBACK*)(UINT nMessage, WPARAM wParam, LPARAM lParam);

constexpr int MEASURE_WAVE_SLOT_NONE = 4;

class CMeasureThread : public CWinThread
{
public:
    // Construction
    CMeasureThread() = default;
    ~CMeasureThread() override = default;

    // Overridables
    // The object outlives its thread: the owner deletes it.
    BOOL InitInstance() override;
    int Run() override;

    // Operations
    // On the starter's thread, before the thread is resumed: copies the configuration entries,
    // lays out each instrument's prime block and prepares its data output, and takes the
    // interval from the master instrument's update rate.
    void InitializeMeasure();
    // The callback: logs the error kinds and posts every message to the main window.
    static void CALLBACK messageProc(UINT nMessage, WPARAM wParam, LPARAM lParam);

    CMeasure* m_pMeasure = nullptr;  // slot 0's; not owned
    MEASURE_CALLBACK m_pfnCallback = nullptr;
    std::atomic<bool> m_bStop{false};  // set by the owner; also ends the driver's wait early
    std::vector<int> m_vecWaveTrace;   // traces of the waveform cycle, ascending
    int m_nWaveTraceCount = 0;
    int m_nWavePos = 0;                // next position of m_vecWaveTrace to fetch
    DWORD m_dwWaveCycleStart = 0;
    int m_nWaveStep = 1;               // traces fetched at most per pass
    bool m_bWaveCycle = false;         // a waveform cycle is in progress
    // Per slot: the prime item groups to request and the block's value count; groups 0 read the
    // slot with the normal numeric (and list) queries.
    int m_nItemGroups[4] = {};
    int m_nItemCount[4] = {};
    bool m_bWaveRequest = false;       // the Wave view was open at the start
    UINT m_nWarningCountMax = 0;
    UINT m_nWarningCountMin = 0;
    DWORD m_nWaitTime = 0;             // written by the driver's wait
    UINT m_nWaitTimeMax = 0;
    UINT m_nWaitTimeMin = 0;
    std::vector<EquipmentParam> m_vecEquipment;  // slots 0..3; an empty slot has no driver
    bool m_bHarmonics[4] = {};         // per slot: the instrument has the harmonics option
    int m_nInterval = 100;             // ms expected between readings
    int m_nTimeoutBase = 20000;        // ms the library timeout is derived from
    int m_nWaveSlot = MEASURE_WAVE_SLOT_NONE;
    float m_fLastVoltageRange[4] = {};
    float m_fLastCurrentRange[4] = {};

protected:
    void checkMeasureWarning(int nSampleCount, DWORD dwPrevious, DWORD dwNow, UINT* pnWarningCount);
    void prepareWave(int nInterval);
    int getWaveDataReq(bool bFinal);
    void setCommTimeout(int nTimeout);

    // Extraction: lay out a slot's prime block; fetch a block and queue its record. 0 when the
    // block was read and queued, 1 after a logged failure.
    void calcItemPosition(const EquipmentParam& entry, CMeasure& measure);
    int getMeasureData(const EquipmentParam& entry, int nSlot);
    int getHarmonicsMeasureData(const EquipmentParam& entry, int nSlot);
    int getPrimeData(int nSlot, int nSampleCount, UINT nWarningCount);
    int getWaveData(int nPosition);
    int getWaveDataElement(int nSlot, int nTrace);

private:
    // The slot's CMeasure, null when there is none.
    CMeasure* slotMeasure(int nSlot) const;
    CEquipment* slotDriver(int nSlot) const;
    // Hands the staged records of a completed waveform cycle to the wave slot and announces it.
    void completeWaveCycle();
    void notify(UINT nMessage, WPARAM wParam, LPARAM lParam);

    // The records of the running waveform cycle: they reach the slot's queue only once the cycle
    // is complete, so that an abandoned cycle never mixes with the next one.
    std::vector<CMeasureData> m_vecWaveCycle;
    // Held from the copy of the configuration entries until the loop ends.
    CEquipmentTableUse m_tableUse;
};
