// The program ini: SYSTEM and DEBUG keys, and the EQUIPMENT sections of the configured instruments.
#include <winsock2.h>

#include "core/ConfigData.h"
#include "core/Constants.h"
#include "core/IniNames.h"
#include "core/Profile.h"
#include "core/AppServices.h"
#include "vexlink/Login.h"

namespace
{
const CString kKeyMaintenanceUser = L"MaintenanceUser";
const CString kDefaultMaintenanceUser = L"qorstech";
const CString kKeySimUser = L"SimUser";
const CString kDefaultSimUser = kVxlShippedUser;
const CString kKeySimPassword = L"SimPassword";
const CString kDefaultSimPassword = kVxlShippedPassword;
constexpr int kEquipmentSectionCount = 4;
constexpr int kSearchOptionSimulator = 3;

// Section numbers start at 1 while the slots of the equipment table start at 0, so section n
// belongs to slot n - 1 when loading.
CString equipmentSection(int nNumber)
{
    CString strSection;
    strSection.Format(L"%s%d", kSectionEquipment.GetString(), nNumber);
    return strSection;
}

// Dotted IPv4 text to a host-order address: empty gives 0, unparsable text 0xFFFFFFFF.
DWORD parseAddress(const CString& strText)
{
    // An empty IP key means that no address is set. It is handled here so that it stays apart from
    // bad text, which inet_addr reports as INADDR_NONE.
    if (strText.IsEmpty())
        return 0;
    // inet_addr returns network byte order. The byte swap is the same in both directions, so htonl
    // serves here to reach host order and in formatAddress to go back.
    return htonl(inet_addr(ToAnsi(strText).c_str()));
}

CString formatAddress(DWORD dwAddress)
{
    // Address 0 becomes four zeros with dots, not empty text. parseAddress turns that back into 0,
    // so an unset address survives a save and a load.
    in_addr address = {};
    address.s_addr = htonl(dwAddress);
    // inet_ntoa returns a buffer that Winsock reuses within the thread, so the text is put into a
    // CString at once.
    return CString(inet_ntoa(address));
}
}

// The order matters: LoadViewSetting checks slot numbers against the equipment table and asks the
// driver of slot 0, so the instruments have to be loaded before the view settings.
void CConfigData::LoadSystem()
{
    EnumLanguageFile();

    CString strUser = ProfileGetText(kSectionSystem, kKeyUser, kDefaultUser, m_strIniPath);
    CString strMaintenanceUser =
        ProfileGetText(kSectionSystem, kKeyMaintenanceUser, kDefaultMaintenanceUser, m_strIniPath);
    m_bMaintenance = (strUser == strMaintenanceUser) ? 1 : 0;
    m_strVersion = ProfileGetText(kSectionSystem, kKeyVersion, kIniVersion, m_strIniPath);
    m_nLogLevel = ProfileGetInt(kSectionSystem, kKeyLogLevel, 5, m_strIniPath);
    // Only the lowest bit counts: a stored 3 gives 1, a stored 2 gives 0.
    m_bConnectMsg = ProfileGetInt(kSectionSystem, kKeyConnectMsg, 0, m_strIniPath) & 1;
    m_bCreateBinary = ProfileGetInt(kSectionSystem, kKeyCreateBinary, 0, m_strIniPath);
    if (m_bMaintenance)
    {
        m_bStartDemo = ProfileGetInt(kSectionSystem, kKeyStartDemo, 0, m_strIniPath);
        m_nWarningRange = ProfileGetInt(kSectionSystem, kKeyMeasureWarningRange, 10, m_strIniPath);
        m_bWarningMessage = ProfileGetInt(kSectionSystem, kKeyMeasureWarningMessage, 1, m_strIniPath);
        m_nWarningMask = ProfileGetInt(kSectionSystem, kKeyMeasureWarningMessageMask, 3, m_strIniPath);
    }
    else
    {
        // These repeat the defaults of the branch above, so a default changed there has to be
        // changed here as well.
        m_bStartDemo = 0;
        m_nWarningRange = 10;
        m_bWarningMessage = 1;
        m_nWarningMask = 3;
    }
    m_nGetWaveDataTime = ProfileGetInt(kSectionSystem, kKeyGetWaveDataTime, 40, m_strIniPath);
    m_bDemo = m_bStartDemo;
    m_nSearchOption = ProfileGetInt(kSectionSystem, kKeySearchOption, 1, m_strIniPath);
    // A demo start overrides the search option of the ini, so m_bStartDemo has to be settled
    // before this point.
    if (m_bStartDemo)
        m_nSearchOption = kSearchOptionSimulator;
    m_nGetWaveType = ProfileGetInt(kSectionDebug, kKeyGetWaveType, 0, m_strIniPath);
    m_strSimUser = ProfileGetText(kSectionSystem, kKeySimUser, kDefaultSimUser, m_strIniPath);
    m_strSimPassword = ProfileGetText(kSectionSystem, kKeySimPassword, kDefaultSimPassword, m_strIniPath);

    SelectLanguage();

    CAppServices* pApp = VxGetApp();
    if (pApp)
        pApp->m_bNoLastEquipment = 1;
    LoadEquipment(CString());
    if (pApp && !m_mapEquipment.empty())
        pApp->m_bNoLastEquipment = 0;

    // A program ini of another version keeps none of its view settings; once the user has been
    // told, the program takes its own version and the defaults, which the exit writes, so that the
    // next start is clean.
    if (!LoadViewSetting(CString()))
    {
        m_strVersion = kIniVersion;
        LoadViewSetting(kViewDefaultsFile);
    }
}

void CConfigData::SaveSystem()
{
    // The batch object lives until the function returns and therefore also spans the writes made
    // by SaveViewSetting.
    CProfileBatch batch(m_strIniPath);
    ProfileSetText(kSectionSystem, kKeyVersion, m_strVersion, m_strIniPath);
    ProfileSetInt(kSectionSystem, kKeyConnectMsg, m_bConnectMsg, m_strIniPath);
    SaveLanguageSelect(m_strIniPath);
    SaveViewSetting(CString());
}

void CConfigData::LoadEquipment(const CString& strPath)
{
    const CString strFile = strPath.IsEmpty() ? m_strIniPath : strPath;
    // Clearing comes first because the loop only adds or replaces entries: an instrument from a
    // longer earlier list would otherwise stay.
    ClearEquipmentParam();
    for (int n = 1; n <= kEquipmentSectionCount; ++n)
    {
        const CString strSection = equipmentSection(n);
        EquipmentParam param;
        param.m_nEquipmentKind = ProfileGetInt(strSection, kKeyEqID, eEquipmentKind_None, strFile);
        param.m_nConnectKind = ProfileGetInt(strSection, kKeyKind, eConnectKind_None, strFile);
        // Entries always start enabled. The Enable key is not read, since SaveEquipment writes
        // sections for enabled entries only.
        param.m_bEnable = 1;
        if (param.m_nEquipmentKind == eEquipmentKind_None || param.m_nConnectKind == eConnectKind_None)
            break;
        param.m_strSerial = ProfileGetText(strSection, kKeySerial, L"00000", strFile);
        param.m_strModel = ProfileGetText(strSection, kKeyModel, L"VQxxxx", strFile);
        param.m_bDhcp = ProfileGetInt(strSection, kKeyDHCP, 0, strFile) != 0 ? 1 : 0;
        param.m_dwIpAddress = parseAddress(ProfileGetText(strSection, kKeyIP, L"", strFile));
        // The ini counts from 1 and the field from 0: a stored 1 becomes index 0, and
        // SaveEquipment adds the 1 again. The COM port below has no such shift.
        param.m_nGpibIndex = ProfileGetInt(strSection, kKeyGpib, 1, strFile) - 1;
        param.m_nComPortIndex = ProfileGetInt(strSection, kKeyPort, 1, strFile);
        param.m_nBaudRateIndex = ProfileGetInt(strSection, kKeyBaudRate, 0, strFile);
        param.m_nSimPort = ProfileGetInt(strSection, kKeySimPort, 0, strFile);
        m_mapEquipment[n - 1] = param;
    }
}

// Sections are numbered one after another over the enabled entries: the loader stops at the
// first missing number, so a gap would lose every later instrument.
void CConfigData::SaveEquipment(const CString& strPath)
{
    const CString strFile = strPath.IsEmpty() ? m_strIniPath : strPath;
    CProfileBatch batch(strFile);
    // A null key is the Windows profile convention for dropping a whole section. Without this
    // step, going from three instruments to one would leave sections 2 and 3 for the loader to
    // find.
    for (int n = 1; n <= kEquipmentSectionCount; ++n)
        ProfileSetText(equipmentSection(n), nullptr, nullptr, strFile);

    int nWritten = 0;
    for (const auto& [nSlot, param] : m_mapEquipment)
    {
        if (nWritten == kEquipmentSectionCount)
            break;
        if (param.m_bEnable != 1)
            continue;
        // The number rises only for entries that are written. With slots 0 and 2 enabled and slot
        // 1 disabled, slot 2 goes to section 2 and is loaded again as slot 1.
        const CString strSection = equipmentSection(++nWritten);
        ProfileSetInt(strSection, kKeyEqID, param.m_nEquipmentKind, strFile);
        ProfileSetInt(strSection, kKeyKind, param.m_nConnectKind, strFile);
        ProfileSetInt(strSection, kKeyEnable, param.m_bEnable, strFile);
        ProfileSetText(strSection, kKeySerial, param.m_strSerial, strFile);
        ProfileSetText(strSection, kKeyModel, param.m_strModel, strFile);
        ProfileSetInt(strSection, kKeyDHCP, param.m_bDhcp, strFile);
        ProfileSetText(strSection, kKeyIP, formatAddress(param.m_dwIpAddress), strFile);
        ProfileSetInt(strSection, kKeyGpib, param.m_nGpibIndex + 1, strFile);
        ProfileSetInt(strSection, kKeyPort, param.m_nComPortIndex, strFile);
        ProfileSetInt(strSection, kKeyBaudRate, param.m_nBaudRateIndex, strFile);
        ProfileSetInt(strSection, kKeySimPort, param.m_nSimPort, strFile);
    }
}
