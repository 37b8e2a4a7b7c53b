// The VQ70 driver core: construction, identification of elements and options, the status set-up,
// the group loads in their order, and the model facts.
#include "drivers/vq70/EqVQ70.h"

#include <functional>

#include "core/Constants.h"
#include "drivers/DriverHelpers.h"

namespace {

const wchar_t kClassName[] = L"CEqVQ70";
constexpr int kElements = 1;
constexpr int kMaxOrder = 50;
constexpr int kFileCount = 4;
constexpr int kNormalItemCount = 255;

} // namespace

CEqVQ70::CEqVQ70()
{
    m_nModelCode = 0;
    m_nElementCount = kElements;
    m_nMaxOrder = kMaxOrder;
    m_nFileCount = kFileCount;
    m_bHarmonicsOption = false;
    m_nSensorOption = 0;
}

CEqVQ70::~CEqVQ70() = default;

int CEqVQ70::GetElementCount()
{
    return m_nElementCount;
}

int CEqVQ70::GetMaxHarmonicOrder()
{
    return m_nMaxOrder;
}

int CEqVQ70::GetFileCount()
{
    return m_nFileCount;
}

bool CEqVQ70::HasHarmonics()
{
    return m_bHarmonicsOption;
}

bool CEqVQ70::HasExternalSensor()
{
    return m_nSensorOption != 0;
}

int CEqVQ70::Initialize(int nResetItems)
{
    // What an earlier identification found must not outlive an instrument that says otherwise.
    m_nElementCount = kElements;
    m_bHarmonicsOption = false;
    m_nSensorOption = 0;

    const int nBase = CEquipment::Initialize(nResetItems);
    if (nBase != 0) return nBase;

    for (int i = 0; i < static_cast<int>(std::size(kVQ70TypeCodes)); ++i) {
        if (m_strIdn.Find(kVQ70TypeCodes[i]) >= 0) {
            m_nElementCount = i + 1;
            break;
        }
    }
    if (m_strOption.Find(L"G5") >= 0) m_bHarmonicsOption = true;
    // Of several sensor options the last in this order counts.
    static const LPCWSTR kSensors[] = {L"EX1", L"EX2", L"EX3"};
    for (int i = 0; i < static_cast<int>(std::size(kSensors)); ++i)
        if (m_strOption.Find(kSensors[i]) >= 0) m_nSensorOption = i + 1;

    return RunLogged(kClassName, L"Initialize", [&] {
        setupStatusReporting();
        return 0;
    });
}

int CEqVQ70::InitializeSetting()
{
    m_Numeric.m_nNormNum = kNormalItemCount;
    m_Numeric.SetNormNum(this, m_nDeviceId);
    return 0;
}

int CEqVQ70::Load()
{
    return RunLogged(kClassName, L"Load", [&] {
        const int nId = m_nDeviceId;
        // The crest factor comes before the range group, which picks its rows by it.
        const std::function<int()> loads[] = {
            [&] { return m_Setup.Load(this, nId); },     [&] { return m_Averaging.Load(this, nId); },
            [&] { return m_Filter.Load(this, nId); },    [&] { return m_Scaling.Load(this, nId); },
            [&] { return m_Display.Load(this, nId); },   [&] { return m_Memory.Load(this, nId); },
            [&] { return m_Harmonics.Load(this, nId); }, [&] { return m_DAOutput.Load(this, nId); },
            [&] { return m_Utility.Load(this, nId); },   [&] { return m_Range.Load(this, nId); },
            [&] { return m_Numeric.Load(this, nId); },
        };
        for (const auto& load : loads) load();
        return 0;
    });
}

// The program changes nothing on this model that it would have to put back.
int CEqVQ70::Save()
{
    return 0;
}

int CEqVQ70::crestMask() const
{
    return m_Utility.m_nCrestFactor == 3 ? RangeFlag_CF3 : m_Utility.m_nCrestFactor == 6 ? RangeFlag_CF6 : 0;
}
