// The program's application object and frame in this process with its real pages and views, and
// either simulated VQ51 instruments connected as the Connect page connects them (VQSim on
// loopback, the real vexlink.dll) or instruments in memory; then the Measure step, whose numeric
// view is the program's own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pages/AssistantMeasureNumeric.h"
#include "tests/numeric/MemoryVQ58.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/SimProcess.h"

class NumericFixture : public FrameFixture
{
protected:
    // The program started; no instrument yet.
    void SetUp() override;
    void TearDown() override;

    // Connects the simulated instruments and opens the Measure step; the NUMERIC row may be set
    // up before.
    void Connect(int nInstruments = 2);
    // Instruments in memory (VQ58 with the harmonics option unless told otherwise) in slots
    // 0..n-1, then the Measure step; the NUMERIC row may be set up before.
    void OpenWithMemory(int nInstruments, bool bHarmonics = true);
    CMemoryVQ58* Memory(int nSlot) const;
    // Slot n's measurement object with one reading of nValues values (value k = k + 1) as the
    // engine lays out a VQ51-family run, at the given time and sample number.
    void PutReading(int nSlot, int nValues, const SYSTEMTIME& time, int nSample);
    CAssistantMeasureNumeric* View() const;
    CEquipment* Driver(int nSlot) const;
    CConfigData& Config() { return m_pApp->m_ConfigData; }
    ViewSetting& Row() { return Config().m_ViewSetting; }
    std::wstring Cell(int nRow, int nColumn) const;
    // Pumps until the condition holds; false when 30 s went by first.
    bool PumpUntil(const std::function<bool()>& done);
    // The answer of simulated instrument n to a query, on a connection of its own.
    CString Ask(int nInstrument, LPCWSTR pszQuery);
    // Lays items out as the item page's OK would: the functions of the rows' masks (row 0..7),
    // element 1 only, the instruments of the mask, from the start position.
    void AssignItems(const int (&functionColumns)[NUMERIC_COLUMN_COUNT], int nInstrumentMask, int nStart);
    // A folder of this test below the test program's folder, empty.
    CString Folder(LPCWSTR pszName);

    // The message boxes shown since the last call; they are answered with m_pBoxes->m_nAnswer.
    std::vector<RecordedBox> TakeBoxes();

    SimProcess m_simulator;
    std::unique_ptr<BoxRecorder> m_pBoxes;
};
