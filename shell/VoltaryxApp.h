// The application object.
#pragma once

#include "core/AppServices.h"
#include "core/ConfigData.h"

class CVoltaryxApp : public CAppServices
{
public:
    CConfigData& GetConfigData() override { return m_ConfigData; }
    // The loading progress bar is the program's own progress control.
    std::unique_ptr<CLoadProgress> CreateLoadProgress(const RECT& rect, HWND hParent, UINT nId) override;

    CConfigData m_ConfigData;
};
