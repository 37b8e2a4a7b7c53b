// A private folder per test with the layout the configuration store expects beside the program.
#pragma once

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestApp.h"

class ConfigFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Whole file as bytes.
    // A UTF-16 file with a byte-order mark, LF turned into CR LF.
    static void WriteUnicodeFile(const CString& strPath, const std::wstring& text);
    static CString Fixture(LPCWSTR pszName);
    // The value as the profile functions return it (outer quotes removed).
    static CString ProfileText(LPCWSTR pszSection, LPCWSTR pszKey, const CString& strPath);
    // True when the UTF-16 file holds this whole line.
    static bool HasUnicodeLine(const CString& strPath, const std::wstring& line);

    CString m_strFolder;        // ends with a backslash
    CTestApp m_app;
    CConfigData& m_config = m_app.m_ConfigData;
};
