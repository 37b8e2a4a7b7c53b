// A private folder per test with an application object, a program ini and a live layout file,
// a driver whose answers the test chooses, and a recorder of message boxes.
#pragma once

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/Equipment.h"
#include "tests/support/TestApp.h"

// Answers the questions the view settings and the range helpers ask of an instrument.
class FakeDriver : public CEquipment
{
public:
    int m_nElements = 3;
    bool m_bHarmonics = true;
    std::vector<ItemRow> m_functions;
    int m_nBarItems = 5;
    std::vector<int> m_trendSlots;  // TrendToNumeric calls
    RangeParam m_range;
    std::vector<RangeEntry> m_voltageRanges;
    std::vector<RangeEntry> m_currentRanges;
    std::vector<RangeEntry> m_sensorRanges;
    int m_nScalingState = 0;
    double m_dScaling[4][3] = {};  // VT ratio, CT ratio, scaling factor, sensor ratio per element

    bool HasElement(int nElement) override { return nElement >= 0 && nElement < m_nElements; }
    bool HasHarmonics() override { return m_bHarmonics; }
    void GetFunctionList(std::vector<ItemRow>& rows, int nCategoryMask) override;
    void GetBarItemList(std::vector<CString>& names, std::vector<CString>& units) override;
    int GetListIndexElement(int nPosition) override { return nPosition; }
    int GetElementListIndex(int nElement) override { return nElement; }
    int TrendToNumeric(int nSlot) override;
    int GetRange(RangeParam& param) override;
    int GetScaling(ScalingParam& param) override;
    void GetVoltageRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows) override;
    void GetCurrentRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows, int nExternal) override;
};

class ViewFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts a fake driver into a slot of the equipment table; the table owns it.
    FakeDriver* AddDriver(UINT nSlot);
    // An equipment entry without a driver object.
    void AddEmptyEntry(UINT nSlot);

    // Writes text as an ANSI file, LF turned into CR LF.
    static void WriteText(const CString& strPath, const char* pszText);
    static CString Fixture(LPCWSTR pszName);
    // Byte for byte; a difference is reported as the first line that differs.
    static void ExpectSameFile(const CString& strActual, const CString& strExpected);
    CString Path(LPCWSTR pszName) const { return m_strFolder + pszName; }

    CString m_strFolder;  // ends with a backslash
    CTestApp m_app;
    CConfigData& m_config = m_app.m_ConfigData;
    std::vector<std::wstring> m_messages;  // texts of the message boxes shown

private:
    VX_MESSAGE_BOX m_pfnPreviousBox = nullptr;
};

// gtest prints a std::wstring, not a CString.
inline std::wstring Text(const CString& str) { return str.GetString(); }
