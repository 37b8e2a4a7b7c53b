// What the measurement views share when they read the engine's readings and write their files.
// The engine leaves a block's position unset (negative) until a run laid out the slot's readings,
// and a reading may be shorter than the layout says: every read goes through these checks.
#pragma once

#include <windows.h>

#include "framework/String.h"

class CMeasure;
class CMeasureData;

// The main frame's measurement object of a slot; null for a slot outside 0..3 or without one.
CMeasure* MeasureOfSlot(int nSlot);
// The newest reading of a slot's history; null when there is none.
const CMeasureData* NewestRecord(int nSlot);

// The value at a position of a reading: false, with fValue untouched, for an unset (negative)
// position or one past the reading's values.
bool ReadRecordValue(const CMeasureData& record, int nPos, float& fValue);
// Whether the reading holds the nCount values from nPos on.
bool RecordHoldsBlock(const CMeasureData& record, int nPos, int nCount);

// The message for a file that could not be created for writing: 614 ("Specified folder does not
// exist.") when it cannot be opened for reading either, else 615 ("Specified file is read-only.").
UINT FileCreateFailureMessage(const CString& strPath);
