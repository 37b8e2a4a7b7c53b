// What the layers below the shell need of the application object: the configuration store and the
// few run-time values the drivers and the configuration share, the message boxes by message
// number, the serial port list and the loading progress bar. The application object derives from
// it; tests of the lower layers use it as it is.
#pragma once

#include <windows.h>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "core/ConfigData.h"
#include "core/LoadProgress.h"
#include "framework/Geometry.h"
#include "framework/String.h"

class CAutoRangeThread;
class CWnd;

// Shows a message box; tests install a recorder instead of a window.
using VX_MESSAGE_BOX = int(WINAPI*)(HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT nType);

class CAppServices
{
public:
    // Construction
    CAppServices();
    CAppServices(const CAppServices&) = delete;
    CAppServices& operator=(const CAppServices&) = delete;
    virtual ~CAppServices();

    // Attributes
    // The configuration store, which the application object owns for the whole run.
    virtual CConfigData& GetConfigData() = 0;
    // The main frame's measurement state (0 idle, 1 measuring, 2 stopping, 3 single update);
    // 0 while there is no main frame.
    virtual int GetMeasureState() const;

    // Operations
    // The message text of a number: the language text it maps to, else the string resource.
    BOOL LoadMessageText(CString& strText, UINT nId) const;
    int ShowMessage(UINT nId, UINT nType);
    // Owned by hOwner, or by the main frame (the desktop before there is one) when it is null.
    int ShowMessageText(const CString& strText, UINT nType, HWND hOwner = nullptr);
    // Appends the COM port numbers 1..3 that the system lists.
    void GetSerialPortList(std::vector<int>& ports);
    // Rebuilds the message texts from the current language; the application also refreshes
    // its windows.
    virtual void UpdateLanguageText(BOOL bStartup);
    // A progress bar for one slot's loading, a child window of hParent; null where nothing can
    // show one (a program without the window layer).
    virtual std::unique_ptr<CLoadProgress> CreateLoadProgress(const RECT& rect, HWND hParent, UINT nId);
    // Where the voltage- and the current-range group lie in the prime blocks of a slot's
    // readings, as the measurement engine laid out the slot's run; false while they are unset
    // (the default, for a program without the measurement engine).
    virtual bool GetRangePositions(int nSlot, int& nVoltagePos, int& nCurrentPos);
    // The folder chooser, starting at strPath; true and strPath replaced when the user chose a
    // folder. A program without the shell has none: false.
    virtual bool BrowseFolder(HWND hOwner, CString& strPath);

    BYTE m_bNoLastEquipment = 0;
    int m_nMeasureEquipment = 0;
    int m_nSettingEquipment = 0;  // the slot the Setting step shows
    int m_nEquipmentCount = 0;    // instruments connected by the Connect page
    int m_bCommSetting = 0;
    int m_nBaudIndex = 0;
    CLoadProgress* m_pLoadProgress = nullptr;  // while a slot is being loaded
    CRect m_rcLoadProgress[4];
    HWND m_hMainWnd = nullptr;  // workers post their notices here
    int m_nConnectKind = eConnectKind_None;   // the interface chosen on the Connect page
    int m_nOpenMeasureViews = 0;              // bit MeasureViewKind: a view of that kind is open
    CWnd* m_pActiveDialogBar = nullptr;       // the step dialog bar on screen
    CAutoRangeThread* m_pAutoRangeThread = nullptr;
    // Shared with the worker threads.
    std::atomic<int> m_nIntegState{eIntegState_Reset};
    std::atomic<int> m_nWarningMaskCount{0};  // passes still counted late without a warning
    std::atomic<bool> m_bWarningShown{false}; // a measurement warning is pending or shown
    std::map<UINT, CString> m_mapMessageText;
    // The version of Windows the program runs on, read by the application at start (zero before).
    OSVERSIONINFOW m_OSVersionInfo = {};
};

// The one application object; null before it is built and after it is destroyed.
CAppServices* VxGetApp();

// Returns the previous function; null restores the system message box.
VX_MESSAGE_BOX VxSetMessageBox(VX_MESSAGE_BOX pfnMessageBox);
