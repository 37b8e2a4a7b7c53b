// The program's configuration store: folder layout, program ini, the table of configured
// instruments, the language texts and the help manuals. One instance, a member of the
// application object. No lock: it changes only on the user-interface thread and the connect
// worker while the measurement threads are stopped.
#pragma once

#include <windows.h>

#include <map>

#include "core/EquipmentParam.h"
#include "core/LanguageTable.h"
#include "core/Types.h"
#include "core/ViewSetting.h"
#include "framework/String.h"

struct EquipmentRecord;

constexpr int ID_LANGUAGE_BASE = 29000;        // menu command of language list entry 0
constexpr int DEMO_ITEM_ID_BASE = 350;         // DEMO text id of demo item n is this + n
constexpr int DEMO_ITEM_MAX = 100;
constexpr int LANGUAGE_MENU_FIRST_ID = 352;    // HELPMENU text id of language list entry 0
constexpr int LANGUAGE_TEXT_CHARS = 2052;      // read buffer of one language text
constexpr int MANUAL_FILE_COUNT = 6;
constexpr int MANUAL_PAGE_COUNT = 5;

// One text of the text map.
struct LanguageText
{
    CString m_strDefault;  // built-in default, language name or file text
    CString m_strText;     // current text; the editor writes here and the saver writes this
};

// One entry of the language list.
struct LanguageInfo
{
    int m_nDefault = 0;    // LanguageDefault of the file; 0 for the custom entry
    int m_nCommandId = 0;  // ID_LANGUAGE_BASE + index when the entry was made
    CString m_strName;
    CString m_strSign;
    CString m_strFile;     // full path; empty for the custom entry until a user file is registered
};

class CConfigData
{
public:
    // Construction
    CConfigData();
    CConfigData(const CConfigData&) = delete;
    CConfigData& operator=(const CConfigData&) = delete;
    virtual ~CConfigData();

    // Folders and program ini
    void InitializePath();
    void LoadSystem();
    void SaveSystem();
    void LoadEquipment(const CString& strPath);
    void SaveEquipment(const CString& strPath);
    void LoadManualPage(const CString& strPath);
    // False when a value could not be written.
    bool SaveManualPage(const CString& strPath);
    float getProfileFloat(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszDefault, LPCWSTR pszPath);
    double getProfileDouble(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszDefault, LPCWSTR pszPath);
    int GetIndexMapValue(int nKey);

    // Equipment table
    bool GetEquipmentParam(UINT nSlot, EquipmentParam& out);
    bool GetEquipmentRecord(UINT nSlot, EquipmentRecord* pOut);
    bool SetEquipmentParam(UINT nSlot, const EquipmentRecord* pRecord, bool bCreate);
    static bool MakeEquipmentParam(EquipmentParam* pOut, const EquipmentRecord* pRecord);
    void ClearEquipmentParam();

    // Language texts
    CString GetLanguageText(LanguageGroup group, int nId);
    bool LoadLanguageFile(const CString& strPath, BOOL bHeaderOnly);
    bool SaveLanguageFile(const CString& strPath);
    void SelectLanguage();
    void EnumLanguageFile();
    void AddLanguage(const CString& strPath);
    int FindLanguage(const CString& strPath);
    void RegisterLanguageFile(const CString& strPath);
    void SaveLanguageSelect(const CString& strIniPath);
    void LoadLanguageSelect(const CString& strIniPath);

    CString m_strAppPath;       // ends with a backslash
    CString m_strIniPath;
    CString m_strDataPath;      // no trailing backslash
    CString m_strLogPath;
    CString m_strLanguagePath;
    CString m_strManualPath;
    CString m_strLayoutPath;
    CString m_strSimDataPath;
    BOOL m_bMaintenance = 0;
    CString m_strVersion;
    CString m_strLanguageFile;
    int m_nLanguageSelected = 0;
    int m_nLogLevel = 0;
    BOOL m_bConnectMsg = 0;
    BOOL m_bDemo = 0;
    int m_nSearchOption = 0;
    BOOL m_bCreateBinary = 0;
    BOOL m_bStartDemo = 0;
    int m_nWarningRange = 0;
    BOOL m_bWarningMessage = 0;
    int m_nWarningMask = 0;
    int m_nGetWaveDataTime = 0;
    int m_nGetWaveType = 0;
    // Login of the simulator's Ethernet wire: settings of the installation, never logged.
    CString m_strSimUser;
    CString m_strSimPassword;
    std::map<UINT, EquipmentParam> m_mapEquipment;
    CString m_strManualFile[MANUAL_FILE_COUNT];
    int m_nManualPage[MANUAL_PAGE_COUNT] = {};
    std::map<LanguageTextKey, LanguageText> m_mapLanguageText;
    std::map<int, LanguageInfo> m_mapLanguage;
    std::map<int, int> m_mapNumericItemEquipment;
    std::map<int, int> m_mapTrendChannelEquipment;

    // View settings, window layouts and range values (kept apart from the store's own members).
    // An empty path names the program ini; "dummy" names no file, so every value takes its default.
    bool LoadViewSetting(const CString& strFile);
    void SaveViewSetting(const CString& strFile);
    // The live layout file to and from the VIEWLAYOUT sections of one instrument slot.
    bool SaveViewLayout(const CString& strIniPath, int nSlot);
    bool LoadViewLayout(const CString& strIniPath, int nSlot);
    static void ClearViewLayout(const CString& strIniPath);
    // The folder as stored when it exists, else the data folder: what a save into the numeric
    // auto-save folder or the File page's folder uses.
    CString UsableFolder(const CString& strFolder) const;
    void SaveViewLayoutAll(const CString& strTargetPath);
    void LoadViewLayoutAll(const CString& strSourcePath);
    // Full-scale value of an element's present range on the instrument the views show.
    bool GetVoltageRangeValue(int nElement, float* pfValue);
    bool GetCurrentRangeValue(int nElement, float* pfValue, double* pdScalingFactor);
    ViewSetting m_ViewSetting;
    FileSetupSetting m_FileSetup;
    // End of the view settings block.

    // Instrument setting files: the settings of the configured instruments and the two equipment
    // maps. An empty path names the program ini, which then gets or gives the two maps only.
    void EquipmentToFile(int nSlot, const CString& strFile);
    // True when the file was applied completely; the maps are taken over only then.
    bool FileToEquipment(int nSlot, int nIndex, const CString& strFile, bool bShowMessages);
    static CString ReadFileEqModel(const CString& strFile, int nIndex);
    static CString ReadFileEqOption(const CString& strFile, int nIndex);
    static CString ReadFileEqSerial(const CString& strFile, int nIndex);
    // The stored comment, not decoded.
    static CString ReadFileComment(const CString& strFile);
    // A stored comment with every TAB back as CR LF, or as one blank.
    static CString DecodeNewLine(const CString& strText);
    static CString DecodeNewLineToSpace(const CString& strText);
    // End of the instrument setting file block.

private:
    // m_nLanguageSelected when it names an entry of the list, else the first entry.
    int selectedLanguageIndex() const;
};
