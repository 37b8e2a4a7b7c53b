// What the measurement views share when they read a slot's readings: the newest reading, a value
// at one of the engine's positions checked against the reading, and the ranges that the
// driver's formatting needs. Positions are unset (negative) until a run laid out the readings,
// and a reading can be shorter than its layout: neither may read outside the values.
#pragma once

#include "drivers/DriverRows.h"
#include "measure/Measure.h"

// The slot's measurement object, or null.
CMeasure* SlotMeasure(int nSlot);

// The newest reading of the object's history, or null when it holds none.
const CMeasureData* NewestReading(const CMeasure* pMeasure);

// The value nOffset places after a group's position in a reading: false (fValue untouched) when
// the position is unset or the place lies outside the reading.
bool ReadingValue(const CMeasureData& reading, int nPosition, int nOffset, float& fValue);

// The voltage range, the external-sensor flag and the current range of a formatting context,
// from the range groups of a reading; a field whose value the reading lacks keeps its value.
void SetRangeContext(ValueFormatItem& item, const CMeasure& measure, const CMeasureData& reading);
