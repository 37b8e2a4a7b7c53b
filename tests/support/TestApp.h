// The application services as the tests of the layers below the shell need them: a configuration
// store of its own and no window layer, unless a test hands in how to make a loading progress bar.
#pragma once

#include <functional>

#include "core/AppServices.h"
#include "core/ConfigData.h"

class CTestApp : public CAppServices
{
public:
    using ProgressFactory = std::function<std::unique_ptr<CLoadProgress>(const RECT&, HWND, UINT)>;

    CConfigData& GetConfigData() override { return m_ConfigData; }
    std::unique_ptr<CLoadProgress> CreateLoadProgress(const RECT& rect, HWND hParent, UINT nId) override
    {
        return m_createProgress ? m_createProgress(rect, hParent, nId) : nullptr;
    }

    // What a test laid out as the measurement engine would: per slot the positions of the voltage-
    // and the current-range group in the prime blocks; a negative position is unset.
    bool GetRangePositions(int nSlot, int& nVoltagePos, int& nCurrentPos) override
    {
        if (nSlot < 0 || nSlot >= 4 || m_rangePositions[nSlot][0] < 0 || m_rangePositions[nSlot][1] < 0)
            return false;
        nVoltagePos = m_rangePositions[nSlot][0];
        nCurrentPos = m_rangePositions[nSlot][1];
        return true;
    }
    int GetMeasureState() const override { return m_nMeasureState; }

    CConfigData m_ConfigData;
    ProgressFactory m_createProgress;
    int m_rangePositions[4][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    int m_nMeasureState = 0;
};
