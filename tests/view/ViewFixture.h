// A private folder per test with an application object, a program ini and a live layout file,
// a driver whose answers the test chooses, and a recorder of message boxes.
#pragma once

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FakeDriver.h"
#include "tests/support/TestApp.h"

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
