/*
 * Gives the controls one access point to the running program. A module-wide pointer names the
 * current host and is never null, because installing null falls back to the built-in host. The
 * text and font helpers go through that pointer on each call, so a newly installed host takes
 * effect at once, while fonts already made keep their face.
 */
#include "controls/ControlHost.h"

#include "core/ConfigData.h"
#include "framework/Gdi.h"

namespace {

// Without an application: no store, never measuring, the version this process runs on.
class CBuiltInHost : public CControlHost
{
public:
    CConfigData* GetConfigData() override { return nullptr; }
    int GetMeasureState() override { return 0; }
    DWORD GetWindowsMajorVersion() override
    {
        // The structure must carry its own size before the call; the zeroed rest makes a failed
        // call answer 0.
        OSVERSIONINFOW info = {sizeof info};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        ::GetVersionExW(&info);
#pragma GCC diagnostic pop
        return info.dwMajorVersion;
    }
};

CBuiltInHost g_builtInHost;
CControlHost* g_pHost = &g_builtInHost;

} // namespace

CControlHost& VxGetControlHost()
{
    return *g_pHost;
}

// The host is not owned, so it must outlive its installation; the returned pointer lets a caller
// put the previous one back.
CControlHost* VxSetControlHost(CControlHost* pHost)
{
    CControlHost* pPrevious = g_pHost;
    g_pHost = pHost != nullptr ? pHost : &g_builtInHost;
    return pPrevious;
}

CString ControlLanguageText(LanguageGroup group, int nId)
{
    CConfigData* pConfig = VxGetControlHost().GetConfigData();
    return pConfig != nullptr ? pConfig->GetLanguageText(group, nId) : CString();
}

CString CurrentLanguageName()
{
    CConfigData* pConfig = VxGetControlHost().GetConfigData();
    if (pConfig == nullptr)
        return CString();
    auto it = pConfig->m_mapLanguage.find(pConfig->m_nLanguageSelected);
    return it != pConfig->m_mapLanguage.end() ? it->second.m_strName : CString();
}

BOOL CreateLabelFont(CFont& font, int nHeight, int nWeight)
{
    LOGFONTW logFont = {};
    if (::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont) == 0)
        return FALSE;
    if (CurrentLanguageName() == L"Russian")
        ::lstrcpynW(logFont.lfFaceName, L"MS Shell Dlg 2", LF_FACESIZE);
    if (nHeight != 0)
        logFont.lfHeight = nHeight;
    logFont.lfWidth = 0;
    logFont.lfWeight = nWeight;
    return font.CreateFontIndirect(&logFont);
}
