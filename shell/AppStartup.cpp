// Start-up of the application object.
#include "shell/VoltaryxApp.h"

#include "core/Log.h"

namespace
{
const wchar_t kClassName[] = L"CVoltaryxApp";
const wchar_t kBannerRule[] = L"==================================================";

void writeBanner(LPCWSTR pszFormat, int nValue)
{
    CString strLine;
    strLine.Format(pszFormat, nValue);
    WriteLog(eLogLevel_Information, L"", L"", kClassName, L"initializeAppl", strLine);
}
}

void CVoltaryxApp::initializeAppl()
{
    m_OSVersionInfo.dwOSVersionInfoSize = sizeof(m_OSVersionInfo);
    GetVersionExW(&m_OSVersionInfo);

    m_ConfigData.InitializePath();
    m_ConfigData.LoadSystem();
    m_bConfigLoaded = true;

    InitializeLog(m_ConfigData.m_nLogLevel, m_ConfigData.m_strLogPath);
    WriteLog(eLogLevel_Information, L"Start", L"", kClassName, L"initializeAppl", L"Voltaryx");
    WriteLog(eLogLevel_Information, L"", L"", kClassName, L"initializeAppl", kBannerRule);
    writeBanner(L"= OS Version[%d]", static_cast<int>(m_OSVersionInfo.dwMajorVersion));
    writeBanner(L"= CreateBinaryData[%d]", m_ConfigData.m_bCreateBinary);
    writeBanner(L"= StartDemo[%d]", m_ConfigData.m_bStartDemo);
    writeBanner(L"= MeasureWarningRange[%d]", m_ConfigData.m_nWarningRange);
    writeBanner(L"= MeasureWarningMessage[%d]", m_ConfigData.m_bWarningMessage);
    writeBanner(L"= MeasureWarningMaskCount[%d]", m_ConfigData.m_nWarningMask);
    WriteLog(eLogLevel_Information, L"", L"", kClassName, L"ReadConfigData", kBannerRule);

    UpdateLanguageText(TRUE);
}
