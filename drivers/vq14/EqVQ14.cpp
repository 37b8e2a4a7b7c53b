// The VQ14 driver core: construction, the option flags and status set-up of Initialize, the load
// of the ten groups, the model facts, and the VQ16's own construction and initialisation.
#include "drivers/vq14/EqVQ14.h"

#include <functional>

#include "core/Constants.h"
#include "drivers/DriverHelpers.h"

namespace {

const wchar_t kClassName[] = L"CEqVQ14";
constexpr int kVQ16ModelCode = 1;  // until the identification names the type code

} // namespace

CEqVQ14::CEqVQ14()
{
    m_nModelCode = 0;
    m_nElementCount = 1;
    m_nMaxOrder = 50;
    m_nDisplayCount = 3;
    m_nFileCount = 4;
    m_nDAChannelCount = 0;
    m_nSensorOption = 0;
    m_bHarmonicsOption = false;
    m_bComparatorOption = false;
}

CEqVQ14::~CEqVQ14() = default;

void CEqVQ14::readOptions()
{
    // Keys anywhere in the text, in this order; a later hit overrides an earlier one.
    m_nSensorOption = 0;
    m_bHarmonicsOption = false;
    m_bComparatorOption = false;
    m_nDAChannelCount = 0;
    if (m_strOption.Find(L"EXT1") >= 0) m_nSensorOption = 1;
    if (m_strOption.Find(L"EXT2") >= 0) m_nSensorOption = 2;
    if (m_strOption.Find(L"HARM") >= 0) m_bHarmonicsOption = true;
    if (m_strOption.Find(L"CMP") >= 0) {
        m_bComparatorOption = true;
        m_nDAChannelCount = 4;
    }
    if (m_strOption.Find(L"DA4") >= 0) m_nDAChannelCount = 4;
    if (m_strOption.Find(L"DA12") >= 0) m_nDAChannelCount = 12;
}

int CEqVQ14::Initialize(int nResetItems)
{
    const int nBase = CEquipment::Initialize(nResetItems);
    if (nBase != 0) return nBase;
    readOptions();
    return RunLogged(kClassName, L"Initialize", [&] {
        setupStatusReporting();
        return 0;
    });
}

int CEqVQ14::Load()
{
    return RunLogged(kClassName, L"Load", [&] {
        const int nId = m_nDeviceId;
        const std::function<int()> loads[] = {
            [&] { return m_Setup.Load(this, nId); },     [&] { return m_Averaging.Load(this, nId); },
            [&] { return m_Filter.Load(this, nId); },    [&] { return m_Scaling.Load(this, nId); },
            [&] { return m_Display.Load(this, nId); },   [&] { return m_Memory.Load(this, nId); },
            [&] { return m_Harmonics.Load(this, nId); }, [&] { return m_DAOutput.Load(this, nId); },
            [&] { return m_Utility.Load(this, nId); },   [&] { return m_Range.Load(this, nId); },
        };
        // A group that fails has logged it and kept its fields; the next group is still read.
        for (const auto& load : loads) load();
        return 0;
    });
}

int CEqVQ14::Save()
{
    return 0;
}

int CEqVQ14::GetElementCount()
{
    return m_nElementCount;
}

int CEqVQ14::GetMaxHarmonicOrder()
{
    return m_nMaxOrder;
}

int CEqVQ14::GetDisplayCount()
{
    return m_nDisplayCount;
}

int CEqVQ14::GetFileCount()
{
    return m_nFileCount;
}

int CEqVQ14::GetDAChannelCount()
{
    return m_nDAChannelCount;
}

bool CEqVQ14::HasHarmonics()
{
    return m_bHarmonicsOption;
}

bool CEqVQ14::HasDAOutput()
{
    return m_nDAChannelCount != 0;
}

bool CEqVQ14::HasExternalSensor()
{
    return m_nSensorOption != 0;
}

CEqVQ16::CEqVQ16()
{
    m_nModelCode = kVQ16ModelCode;
    m_nElementCount = 3;
}

CEqVQ16::~CEqVQ16() = default;

int CEqVQ16::Initialize(int nResetItems)
{
    // A re-identification starts from the constructed model code.
    m_nModelCode = kVQ16ModelCode;
    const int nResult = CEqVQ14::Initialize(nResetItems);
    if (nResult != 0) return nResult;
    if (m_strIdn.Find(kVQ16TypeCodes[0]) >= 0) m_nModelCode = 1;
    if (m_strIdn.Find(kVQ16TypeCodes[1]) >= 0) m_nModelCode = 2;
    return 0;
}
