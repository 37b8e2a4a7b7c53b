// What the measurement views share when they show a slot's readings and write their files: the
// newest reading of a history and checked reads of a reading's values at the engine's positions.
// The engine leaves a position unset (-1) until it laid out a run, and a reading may be shorter
// than its layout; a value that is not there is shown as kNoValueText (core/Constants.h) or left
// out.
#pragma once

#include <windows.h>

#include "framework/String.h"

class CMeasure;
class CMeasureData;
struct ValueFormatItem;

// The newest reading of a slot's history; null when the history holds none.
const CMeasureData* NewestReading(const CMeasure& measure);

// The value at nPos + nOffset of a reading; false, with fValue untouched, when the position is
// unset (negative) or the reading holds no value there.
bool ReadingValue(const CMeasureData& reading, int nPos, int nOffset, float& fValue);
// Whether the reading holds the nCount values from nPos on (an unset position holds none).
bool ReadingHoldsBlock(const CMeasureData& reading, int nPos, int nCount);

// The slot's measurement object, or null.
CMeasure* SlotMeasure(int nSlot);

// The voltage range, the external-sensor flag and the current range of a formatting context,
// from the range groups of a reading; a field whose value the reading lacks keeps its value.
void SetRangeContext(ValueFormatItem& item, const CMeasure& measure, const CMeasureData& reading);

// The message for a file that could not be created for writing: 614 ("Specified folder does not
// exist.") when it cannot be opened for reading either, else 615 ("Specified file is read-only.").
UINT FileCreateFailureMessage(const CString& strPath);
