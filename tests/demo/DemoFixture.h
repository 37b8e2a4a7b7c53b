// What the demo tests share: a private folder per test with a demo folder inside, the fixture
// recording's three source files copied into a folder of their own, and file helpers.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DemoEntry.h"
#include "framework/String.h"

class CConfigData;

// Runs this thread's messages as the program's loop does, through the framework's pre-translate
// walk, until none is left.
void PumpMessages();

class DemoFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The fixture sources (source.fdt, source.ico, source.ini) copied into a folder below the
    // test's; the current folder is made that folder, so the entry names them by relative paths
    // and the package's bytes do not depend on where the tests run.
    CString CopySources(LPCWSTR pszFolder);
    // An entry of the fixture recording: relative source paths, the given package name in the demo
    // folder, text number, format, count and kind as given.
    DemoEntry SourceEntry(LPCWSTR pszPackage, int nTextNo = 0) const;
    CString DemoPath(LPCWSTR pszName) const { return m_strDemoFolder + pszName; }
    // Names of the files in the demo folder, sorted.
    std::vector<std::wstring> DemoFiles() const;

    static CString Fixture(LPCWSTR pszName) { return CString(VX_DEMO_FIXTURES) + pszName; }

    // The store: the test's demo folder and ini, the language files of pszLanguageFolder (the
    // build's when null) with list entry nLanguage current, and its message texts.
    void UseLanguages(CConfigData& config, int nLanguage, LPCWSTR pszLanguageFolder = nullptr);
    // From now to the end of the test, message boxes are recorded by text in s_boxes and answered
    // with s_nBoxAnswer.
    void RecordMessageBoxes(int nAnswer);

public:
    static std::vector<std::wstring> s_boxes;
    static int s_nBoxAnswer;

protected:

    CString m_strFolder;      // the test's own, with a trailing backslash
    CString m_strDemoFolder;  // SIMDATA below it, with a trailing backslash

private:
    wchar_t m_szPreviousFolder[MAX_PATH] = {};
    bool m_bRecordingBoxes = false;
};
