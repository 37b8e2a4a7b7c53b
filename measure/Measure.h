// The measurement state of one instrument slot: the readings the views draw from and where the
// blocks of a reading lie. The main frame owns four, one per slot, in slot order.
#pragma once

#include <windows.h>

#include <deque>

#include "measure/MeasureData.h"

constexpr int MEASURE_SLOT_COUNT = 4;
constexpr int MEASURE_NO_POSITION = -1;  // the model's readings have no such block

class CMeasure
{
public:
    // Set at construction and by every prime reading; nothing clears it.
    BYTE m_bPrimeData = 1;
    // At most the newest 100 readings, oldest first.
    std::deque<CMeasureData> m_History;
    // Each range block holds three values. Voltage: the third is the range. Current: the second
    // is 1.0 on the external-sensor input, the third the range (volts of sensor output then,
    // else amperes). The measurement thread sets the positions when it prepares a run.
    int m_nVoltageRangePos = MEASURE_NO_POSITION;
    int m_nCurrentRangePos = MEASURE_NO_POSITION;
};

// The main frame's objects by slot, for code that cannot reach the frame (the configuration
// store's range helpers). The frame fills it when it builds the objects and clears it when it
// destroys them; tests fill it with their own objects. A null entry means no readings.
inline CMeasure* g_pMeasureSlots[MEASURE_SLOT_COUNT] = {};
