// One demo recording as the program holds it in memory: where its package and working files are,
// its icon, the text and alignment of its entry button, and what the simulator imitates. A value
// type, copied into lists kept in ascending order of m_nTextNo.
#pragma once

#include <windows.h>

#include "framework/String.h"

struct DemoEntry
{
    CString m_strDataFile;     // the source measurement archive, as recorded in the package
    CString m_strIconFile;     // the source icon file, as recorded in the package
    CString m_strText;         // the entry's text as chosen when the package was written
    CString m_strPackageFile;  // full path of the package file
    CString m_strWorkData;     // full path of the entry's working measurement archive
    HICON m_hIcon = nullptr;   // loaded from the working icon file
    int m_nTextNo = 0;         // the text is language text DEMO 351 + this number (0 to 99)
    int m_nFormat = 1;         // alignment of the text: 0 left, 1 centred, 2 right
    int m_nEquipmentCount = 1; // simulated instruments, 1 to 4
    int m_nEquipmentKind = 0;  // simulated model: 0 VQ51, 1 VQ51X, 2 VQ57, 3 VQ58
};
