// Follows the instruments' automatic ranges and the integration timer while no measurement runs:
// about twice a second it lets each configured instrument's driver re-read the measured voltage
// and current range of an input on automatic range, tells the window it serves when a range was
// read, and notices when a timed integration reached its timer. The application starts it,
// retargets it and stops it; a measurement start pauses it and the stop lets it go on, so that
// only one thread talks to the instruments during a run.
//
// The set of instruments is copied when it starts and fixed for its life; the equipment table
// refuses to be rebuilt until it has ended.
#pragma once

#include <windows.h>

#include <atomic>
#include <vector>

#include "core/EquipmentParam.h"
#include "core/EquipmentTableUse.h"
#include "framework/Thread.h"

class CAutoRangeThread : public CWinThread
{
public:
    static constexpr DWORD kStopTimeoutMs = 60000;
    static constexpr DWORD kPauseTimeoutMs = 5000;

    // Construction
    CAutoRangeThread() = default;
    ~CAutoRangeThread() override = default;
    // Starts a thread that notifies hNotifyWnd (may be null) and follows both ranges; null when
    // the thread could not be created.
    static CAutoRangeThread* Begin(HWND hNotifyWnd);

    // Overridables
    // The object outlives its thread: the owner deletes it after Stop.
    BOOL InitInstance() override;
    int Run() override;

    // Operations (the starter's thread)
    // Asks the thread to pause and waits, polling every 10 ms, until it acknowledges, has ended
    // or the time given (m_dwPauseTimeoutMs without one) has passed. True unless the time ran out; a measurement start goes on
    // all the same, as if the thread had paused.
    bool Pause() { return Pause(m_dwPauseTimeoutMs); }
    bool Pause(DWORD dwTimeoutMs);
    void Resume() { m_bPauseRequest = false; }
    // Asks the thread to end and waits for it up to dwTimeoutMs. True when it has ended: only
    // then may the object be deleted.
    bool Stop(DWORD dwTimeoutMs = kStopTimeoutMs);

    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_nAutoFlags{0};           // bit 0: follow the voltage range; bit 1: the current range
    std::atomic<HWND> m_hNotifyWnd{nullptr};    // receives the thread's messages; may be retargeted
    std::atomic<bool> m_bPauseRequest{false};   // set by a measurement start, cleared by its stop
    std::atomic<bool> m_bPaused{false};         // the thread's acknowledgement
    DWORD m_dwPauseTimeoutMs = kPauseTimeoutMs;

private:
    void notify(UINT nMessage, WPARAM wParam, LPARAM lParam);
    // Sleeps in short steps so that a stop is seen soon.
    void sleepUnlessStopped(DWORD dwMs);

    std::vector<EquipmentParam> m_vecEquipment;  // the configured slots with a driver, in slot order
    CEquipmentTableUse m_tableUse;
};
