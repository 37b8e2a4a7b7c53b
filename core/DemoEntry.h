// One demo recording as the program holds it in memory: where its package and working files are,
// its icon, the text and alignment of its entry button, and what the simulator imitates. A value
// type, copied into lists kept in ascending order of m_nTextNo.
//
// A package file (".demo" in the demo folder) holds, little-endian and without gaps: the data
// file path, the icon file path and the text as archive strings; the text number, format,
// instrument count and model as 32-bit integers; the record block (the measurement archive's
// numeric and wave records, then the end mark); the icon file and the settings copy, each as a
// 64-bit length and the file's bytes. DemoPackage.h reads it.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "framework/String.h"

class CArchive;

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

    // Writes the package m_strPackageFile from the three source files. The package is written
    // under a temporary name that replaces the old package only once it is complete, so a
    // number out of its range or a source that cannot be read leaves the old package as it was
    // (false then).
    bool WritePackage() const;
    // Reads the fields before the blocks from a package. False, with the entry unchanged, when
    // the package cannot be opened or a field is cut short or out of its range.
    bool ReadHeader(const CString& strPackage);
    // The settings copy that belongs to a measurement archive: its path with "ini" in place of
    // the last three characters.
    static CString SettingsFileOf(const CString& strDataFile);

    // Implementation; both throw the framework's file and archive exceptions.
    // The complete records of a measurement archive, then the end mark; a record cut short by
    // the end of the archive is left out, as are words that are no record tag.
    static void writeRecordBlock(const CString& strDataFile, CArchive& ar);
    // A file's length as 64 bits, then its bytes.
    static void writeFileBlock(CArchive& ar, const CString& strFile);
};

// Calls fn with the name of each file of the folder matching the pattern that the demo scans
// take: no folder, and no name that is empty or begins with "." or "[".
void ForEachDemoFile(const CString& strFolder, LPCWSTR pszPattern, const std::function<void(const CString&)>& fn);
// Orders entries by ascending text number (as unsigned numbers), keeping the order of equals.
void SortDemoEntries(std::vector<DemoEntry>& entries);
