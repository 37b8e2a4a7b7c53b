// VoltaryxLite.exe installed for a demo-mode test: the program with the simulator beside it, an
// ini that asks for demo mode and a demo folder (SIMDATA) for the test to put packages into.
#pragma once

#include <string>
#include <vector>

#include "tests/shell/ProgramFolder.h"

// Names of the files in the folder that match the pattern, sorted.
std::vector<std::wstring> FolderFiles(const CString& strFolder, LPCWSTR pszPattern);

class DemoProgram : public ProgramFolder
{
public:
    // In VX_DEMO_RUN_DIR\pszName\ (emptied first).
    explicit DemoProgram(LPCWSTR pszName);

    // Files of the demo folder, sorted.
    std::vector<std::wstring> DemoFiles() const { return FolderFiles(Path(L"SIMDATA"), L"*.*"); }
};
