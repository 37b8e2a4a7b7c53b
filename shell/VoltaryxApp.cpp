#include "shell/VoltaryxApp.h"

#include "controls/ProgressCtrlEx.h"

std::unique_ptr<CLoadProgress> CVoltaryxApp::CreateLoadProgress(const RECT& rect, HWND hParent, UINT nId)
{
    return CProgressCtrlEx::CreateLoadProgress(rect, hParent, nId);
}
