// The application object: the configuration store and the few run-time values the drivers and
// the configuration share, the message boxes by message number, the serial port list.
#pragma once

#include <windows.h>

#include <map>
#include <vector>

#include "core/ConfigData.h"
#include "framework/Geometry.h"
#include "framework/String.h"

class CProgressCtrlEx;

// Retries of every exchange: 1 tries 10 times, 0 once (a device search clears it while it runs).
extern volatile BYTE g_bSendRetry;

// Shows a message box; tests install a recorder instead of a window.
using VX_MESSAGE_BOX = int(WINAPI*)(HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT nType);

class CVoltaryxApp
{
public:
    // Construction
    CVoltaryxApp();
    CVoltaryxApp(const CVoltaryxApp&) = delete;
    CVoltaryxApp& operator=(const CVoltaryxApp&) = delete;
    virtual ~CVoltaryxApp();

    // Operations
    // The message text of a number: the language text it maps to, else the string resource.
    BOOL LoadMessageText(CString& strText, UINT nId) const;
    int ShowMessage(UINT nId, UINT nType);
    int ShowMessageText(const CString& strText, UINT nType);
    // Appends the COM port numbers 1..3 that the system lists.
    void GetSerialPortList(std::vector<int>& ports);
    // Rebuilds the message texts from the current language.
    void UpdateLanguageText(BOOL bStartup);

    CConfigData m_ConfigData;
    BYTE m_bNoLastEquipment = 0;
    int m_nMeasureEquipment = 0;
    int m_bCommSetting = 0;
    int m_nBaudIndex = 0;
    CProgressCtrlEx* m_pLoadProgress = nullptr;
    CRect m_rcLoadProgress[4];
    HWND m_hMainWnd = nullptr;  // workers post their notices here
    std::map<UINT, CString> m_mapMessageText;
};

// The one application object; null before it is built and after it is destroyed.
CVoltaryxApp* VxGetApp();

// Returns the previous function; null restores the system message box.
VX_MESSAGE_BOX VxSetMessageBox(VX_MESSAGE_BOX pfnMessageBox);
