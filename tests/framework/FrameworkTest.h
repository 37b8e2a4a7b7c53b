#pragma once
// Shared helpers of the framework tests.

#include "framework/String.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Failure messages show a CString as its text (UTF-8).
void PrintTo(const CString& str, std::ostream* os);

// A fresh folder under the temporary path for each test, removed with what it holds.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The full path of a file in the folder.
    CString PathOf(LPCWSTR pszName) const;

    CString m_strFolder;
};

// Whole-file access that bypasses the classes under test. ReadBytes gives "<absent>"
// for a file that does not exist.
std::string ReadBytes(LPCWSTR pszPath);
void WriteBytes(LPCWSTR pszPath, const std::string& bytes);
