// The wave view: the sampled waveforms U1, I1, U2, I2, U3, I3 of the instrument the measurement
// views show, in up to six stacked graph windows, and their export as a waveform CSV file. It
// works on the shown instrument's wave row, which also tells the measurement thread which channels
// to fetch; the row's observation time is the instrument's own setting.
#pragma once

#include <string>
#include <vector>

#include "core/ViewSetting.h"
#include "pages/MeasureGraphView.h"

class CEquipment;

// The waveform CSV text of a wave cycle (record k for channel k): a title line, the names of the
// written channels, and rows 1 to 1002 of their samples ("%lf"), CR LF after each line. A channel
// is written when its element is present (bit k / 2 of nElementMask) and its record holds values;
// a sample the record lacks leaves its field empty.
std::string WaveformCsvText(const std::vector<CMeasureData>& records, int nElementMask);

class CAssistantMeasureWave : public CMeasureGraphView
{
public:
    static constexpr int kSampleCount = 1002;

    CAssistantMeasureWave();

    // bSendObserve: the row was written, so the instrument takes its observation time.
    void updateGraph(bool bSendObserve);
    // A continuous start, or a state other than the last, empties the waveforms.
    void clearWaveData(int nState);
    // Asks for a file and writes the last wave cycle into it.
    void saveWaveData();
    // The waveform CSV of the last wave cycle into strPath; a file that cannot be created is
    // logged and reported (614 or 615). Whether the file was written.
    bool writeWaveCsv(const CString& strPath);
    void OnBnClickedButtonSetup() override;

    int m_nMeasureState = 0;
    int m_bApplied = 0;

protected:
    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int lastGraph() override;
    void exchangeViewSetting(CArchive& ar) override;
    void repairLoadedSetting() override;
    void applyLoadedSetting() override;

private:
    static WaveSetting* shownRow();
    // The instrument's observation time into the shown row.
    static void readObserve(CEquipment* pDriver);
    void layoutAndDraw(bool bSendObserve);
};
