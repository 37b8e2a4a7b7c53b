// One reading of an instrument, held by value in the queues and the history of its CMeasure.
#pragma once

#include <windows.h>

#include <vector>

class CMeasureData
{
public:
    CMeasureData() = default;
    CMeasureData(const CMeasureData&) = default;
    CMeasureData(CMeasureData&&) = default;
    CMeasureData& operator=(const CMeasureData&) = default;
    CMeasureData& operator=(CMeasureData&&) = default;
    virtual ~CMeasureData() = default;

    // The values become a copy of the source's, as many as it holds.
    void setValues(const std::vector<float>& source) { m_vecValue.assign(source.begin(), source.end()); }

    std::vector<float> m_vecValue;  // the values in the order the instrument sent them
    SYSTEMTIME m_stTime = {};       // local time at which the reading was queued

    // Prime readings only: the worker loop's statistics at the time of the reading.
    int m_nSampleCount = 0;     // loop passes completed before this reading
    int m_nMaskCount = 0;       // the warning-mask countdown
    UINT m_nWarningCount = 0;   // passes counted as late so far
    UINT m_nWarningCountMax = 0;
    UINT m_nWarningCountMin = 0;
    UINT m_nWaitTime = 0;       // ms the last wait for the instrument's reading took
    UINT m_nWaitTimeMax = 0;
    UINT m_nWaitTimeMin = 0;

    // Waveform readings only: the trace 0..5 (U1, I1, U2, I2, U3, I3) the samples belong to.
    // The worker may skip a trace, so the hand-over files a record by this, never by its place
    // in the queue.
    int m_nTrace = -1;
};
