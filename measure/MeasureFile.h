// The measurement archive (".fdt"): a sequence of records, no header, no trailer, every word
// 4 bytes little-endian:
//   numeric record: 0x11111111, the item-group mask of the reading, N, N floats (a prime block
//                   as the instrument returned it, its final extra value included);
//   wave record:    0x22222222, the trace 0..5, N, N floats (N = 0 for a trace not fetched); six
//                   per completed waveform cycle, traces in order.
// CMeasure writes it (Measure.h); the reader serves the demo packages and the checks of a run.
#pragma once

#include <windows.h>

#include <vector>

constexpr UINT MEASURE_FILE_NUMERIC_TAG = 0x11111111;
constexpr UINT MEASURE_FILE_WAVE_TAG = 0x22222222;

struct MeasureFileRecord
{
    UINT m_nTag = 0;
    UINT m_nWord = 0;  // the item-group mask of a numeric record, the trace of a wave record
    std::vector<float> m_vecValue;
};

// Reads the records of an archive in file order. A word that is no tag is taken as the next tag;
// a record cut short by the end of the file is left out. False when the file cannot be opened.
bool ReadMeasureFile(LPCWSTR pszPath, std::vector<MeasureFileRecord>& records);
