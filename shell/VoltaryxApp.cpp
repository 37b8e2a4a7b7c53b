#include "shell/VoltaryxApp.h"

#include "controls/ProgressCtrlEx.h"
#include "measure/Measure.h"

std::unique_ptr<CLoadProgress> CVoltaryxApp::CreateLoadProgress(const RECT& rect, HWND hParent, UINT nId)
{
    return CProgressCtrlEx::CreateLoadProgress(rect, hParent, nId);
}

bool CVoltaryxApp::GetRangePositions(int nSlot, int& nVoltagePos, int& nCurrentPos)
{
    return GetMeasureRangePositions(nSlot, nVoltagePos, nCurrentPos);
}
