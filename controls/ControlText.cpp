/*
 * Looks up language texts, the language name and the label font through the application's
 * configuration store. Each lookup fetches the store anew and turns a null store into an empty
 * string. CreateLabelFont asks for the language name, so a language change affects only fonts made
 * afterwards.
 */
#include "controls/ControlText.h"

#include "core/AppServices.h"
#include "core/ConfigData.h"
#include "framework/Gdi.h"

CConfigData* ControlConfigData()
{
    CAppServices* pApp = VxGetApp();
    return pApp != nullptr ? &pApp->GetConfigData() : nullptr;
}

CString ControlLanguageText(LanguageGroup group, int nId)
{
    CConfigData* pConfig = ControlConfigData();
    return pConfig != nullptr ? pConfig->GetLanguageText(group, nId) : CString();
}

CString CurrentLanguageName()
{
    CConfigData* pConfig = ControlConfigData();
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
    // Width 0 lets the font mapper pick a width that suits the height.
    logFont.lfWidth = 0;
    logFont.lfWeight = nWeight;
    return font.CreateFontIndirect(&logFont);
}
