// The main frame's instrument choice from the keyboard and its two copy buttons: instrument 1's
// settings to the instrument of the Setting step, and instrument 1's view settings to the
// measured instrument's views.
#include "shell/MainFrame.h"

#include "core/Log.h"
#include "core/PrivateMessages.h"
#include "core/Types.h"
#include "framework/CmdUI.h"
#include "framework/View.h"
#include "resources/resource.h"
#include "shell/VoltaryxApp.h"

namespace
{
const wchar_t kClassName[] = L"CMainFrame";
// The instrument setting file that carries instrument 1's settings to another slot, in the log
// folder.
const wchar_t kCopyFileName[] = L"EquipmentSetting";
const wchar_t kCopyFileExtension[] = L"cfg";

bool keyHeld(int nKey)
{
    return (GetKeyState(nKey) & 0x8000) != 0;
}

// The target slot's entry with a driver; logs and fails without one.
bool copyTarget(int nSlot, LPCWSTR pszMethod)
{
    CString strDetail;
    strDetail.Format(L"Copy Equipment 1 -> %d", nSlot);
    WriteLog(eLogLevel_Debug, strDetail, L"", kClassName, pszMethod, L"");
    EquipmentParam entry;
    if (VxGetShellApp()->m_ConfigData.GetEquipmentParam(static_cast<UINT>(nSlot), entry) && entry.m_pEquipment)
        return true;
    WriteLog(eLogLevel_Error, L"GetEquipmentParam", L"", kClassName, pszMethod, L"Error");
    return false;
}
}

int EquipmentKeyIndex(const MSG& msg, bool bCtrl, bool bAlt)
{
    // Only key presses: timers, key releases and other messages may carry the same values.
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return -1;
    if (bCtrl && msg.wParam >= VK_F1 && msg.wParam <= VK_F4)
        return static_cast<int>(msg.wParam - VK_F1);
    if (bAlt && msg.wParam >= '1' && msg.wParam <= '4')
        return static_cast<int>(msg.wParam - '1');
    return -1;
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    const int nIndex = EquipmentKeyIndex(*pMsg, keyHeld(VK_CONTROL), keyHeld(VK_MENU));
    if (nIndex >= 0)
    {
        selectEquipmentByKey(nIndex);
        return TRUE;
    }
    // The frame is left through the Exit step only: F4 and Alt+F4 do nothing.
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && pMsg->wParam == VK_F4)
        return TRUE;
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

void CMainFrame::selectEquipmentByKey(int nIndex)
{
    const int nStep = VxGetShellApp()->m_nAssistStep;
    if (nStep == eAssistStep_Setting && m_wndDialogBarSetting.GetSafeHwnd())
        m_wndDialogBarSetting.selectEquipment(nIndex);
    else if (nStep == eAssistStep_Measure && m_wndDialogBarMeasure.GetSafeHwnd())
        m_wndDialogBarMeasure.selectEquipment(nIndex);
}

void CMainFrame::OnBnClickedButtonCopy()
{
    CWaitCursor wait;
    CVoltaryxApp* pApp = VxGetShellApp();
    const int nTarget = pApp->m_nSettingEquipment;
    if (!copyTarget(nTarget, L"OnBnClickedButtonCopy"))
        return;
    CString strFile;
    strFile.Format(L"%s%s.%s", pApp->m_ConfigData.m_strLogPath.GetString(), kCopyFileName, kCopyFileExtension);
    pApp->m_ConfigData.EquipmentToFile(0, strFile);
    pApp->m_ConfigData.FileToEquipment(nTarget, 0, strFile, true);
    // The file only carries the settings across: it goes whatever the load did.
    DeleteFileW(strFile);
    if (CView* pView = pApp->GetView(eAssistStep_Setting, 0, 0))
        pView->SendMessage(eMessage_ChangeEquipment, 1, nTarget);
}

void CMainFrame::OnUpdateButtonCopy(CCmdUI* pCmdUI)
{
    CVoltaryxApp* pApp = VxGetShellApp();
    const bool bFirst = pApp->m_nSettingEquipment == 0;
    pCmdUI->Enable(!bFirst);
    if (CWnd* pButton = pCmdUI->m_pOther)
        pButton->ShowWindow(pApp->m_OSVersionInfo.dwMajorVersion < 5 && bFirst ? SW_HIDE : SW_SHOW);
}

void CMainFrame::OnBnClickedButtonMeasCopy()
{
    CWaitCursor wait;
    CVoltaryxApp* pApp = VxGetShellApp();
    const int nTarget = pApp->m_nMeasureEquipment;
    if (!copyTarget(nTarget, L"OnBnClickedButtonMeasCopy"))
        return;
    const int nKinds = (1 << eMeasureViewKind_NumericList) | (1 << eMeasureViewKind_NumericMatrix) |
                       (1 << eMeasureViewKind_Bar) | (1 << eMeasureViewKind_Wave);
    for (CView* pView : pApp->GetMeasureViews(nKinds, true))
        pView->SendMessage(eMessage_CopyEquipmentSetting, 0, nTarget);
}

void CMainFrame::OnUpdateButtonMeasCopy(CCmdUI* pCmdUI)
{
    CVoltaryxApp* pApp = VxGetShellApp();
    if (pApp->m_ConfigData.m_mapEquipment.size() <= 1)
        return;
    pCmdUI->Enable(pApp->m_nMeasureEquipment != 0 && m_nMeasureState != eMeasureState_Measuring &&
                   m_nIntegState != eIntegState_Running);
}
