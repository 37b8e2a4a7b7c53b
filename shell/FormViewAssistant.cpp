#include "shell/FormViewAssistant.h"

#include "core/ConfigData.h"
#include "shell/VoltaryxApp.h"

namespace
{
constexpr UINT kLastLanguageCommand = ID_LANGUAGE_BASE + 100;
}

BEGIN_MESSAGE_MAP(CFormViewAssistant, CDialog)
    ON_COMMAND_RANGE(ID_LANGUAGE_BASE, kLastLanguageCommand, &CFormViewAssistant::OnSelectLanguage)
END_MESSAGE_MAP()

void CFormViewAssistant::OnSelectLanguage(UINT nId)
{
    CVoltaryxApp* pApp = VxGetShellApp();
    CConfigData& config = pApp->m_ConfigData;
    const int nLanguage = static_cast<int>(nId) - ID_LANGUAGE_BASE;
    auto it = config.m_mapLanguage.find(nLanguage);
    if (it == config.m_mapLanguage.end())
        return;
    config.m_nLanguageSelected = nLanguage;
    config.m_strLanguageFile = it->second.m_strFile;
    config.LoadLanguageFile(config.m_strLanguageFile, FALSE);
    pApp->UpdateLanguageText(FALSE);
}
