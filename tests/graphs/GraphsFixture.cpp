/*
 * Brings the program to its Measure step with equipment in place and then drives the views by
 * window messages. Both start methods fill the equipment slots and the count before they show the
 * step, and a test fetches its view afterwards. Stored settings pass through one temporary file
 * that StoreRecord and LoadRecord share and TearDown deletes.
 */
#include "tests/graphs/GraphsFixture.h"

#include <commctrl.h>

#include "core/PrivateMessages.h"
#include "drivers/Equipment.h"
#include "drivers/StubDrivers.h"
#include "framework/Archive.h"
#include "framework/File.h"
#include "resources/resource.h"
#include "framework/View.h"
#include "shell/VoltaryxDoc.h"
#include "tests/support/FileBytes.h"

namespace
{

constexpr DWORD kRunTimeoutMs = 30000;

CString recordPath()
{
    return BesideTest(L"graphs_record.bin");
}

} // namespace

void ClickListRowCheck(CWnd& dialog, int nListId, int nRow)
{
    CWnd* pList = dialog.GetDlgItem(nListId);
    ASSERT_NE(nullptr, pList) << "list " << nListId;
    // LVM_GETITEMRECT reads the wanted part of the row from the left field and then overwrites the
    // structure with the result.
    RECT rc = {LVIR_BOUNDS, 0, 0, 0};
    pList->SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rc));
    // Aims 8 pixels in from the row's left edge, where the check box is, at half height: a row
    // from 20 to 38 is clicked at 29.
    const LPARAM lParam = MAKELPARAM(rc.left + 8, rc.top + (rc.bottom - rc.top) / 2);
    pList->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    pList->SendMessage(WM_LBUTTONUP, 0, lParam);
    PumpMessages();
}

void GraphsFixture::TearDown()
{
    // The frame is null if the program never started. A run left going by a failed assertion is
    // stopped before the base class tears the program down.
    if (m_pFrame && m_pFrame->m_nMeasureState != 0)
    {
        m_pFrame->SendMessage(WM_COMMAND, ID_MEASURE_STOP);
        PumpUntil([&] { return m_pFrame->m_nMeasureState == 0; });
    }
    DeleteFileW(recordPath());
    PagesFixture::TearDown();
}

FakeDriver* GraphsFixture::StartWithFakeDriver()
{
    Start(eConnectKind_Ether, false);
    auto* pDriver = new FakeDriver;
    EquipmentParam& param = Config().m_mapEquipment[0];
    param.m_bEnable = 1;
    param.m_nEquipmentKind = eEquipmentKind_VQ51;
    param.m_pEquipment = pDriver;
    m_pApp->m_nEquipmentCount = 1;
    ShowStep(eAssistStep_Measure);
    return pDriver;
}

void GraphsFixture::StartWithSimulator(LPCWSTR pszModel, int nCount)
{
    ASSERT_TRUE(m_simulator.Start(pszModel, nCount));
    Start(eConnectKind_Ether, false);
    Config().m_strSimUser = L"anonymous";
    Config().m_strSimPassword = L"40962851";
    CEqStub probe;
    std::vector<EquipmentRecord> found;
    ASSERT_TRUE(CEquipment::SearchEquipment(&probe, found, eConnectKind_Ether, false, 4));
    ASSERT_EQ(static_cast<size_t>(nCount), found.size());
    for (UINT nSlot = 0; nSlot < found.size(); ++nSlot)
        Config().SetEquipmentParam(nSlot, &found[nSlot], false);
    ASSERT_TRUE(CEquipment::Connect(0, eConnectKind_Ether, m_pFrame->GetSafeHwnd()));
    m_pApp->m_nEquipmentCount = nCount;
    m_pFrame->SendMessage(eMessage_UpdateAssist);
    ShowStep(eAssistStep_Measure);
}

bool GraphsFixture::MeasureUntil(const std::function<bool()>& condition)
{
    m_pFrame->SendMessage(WM_COMMAND, ID_MEASURE_START);
    const bool bHeld = PumpUntil(condition, kRunTimeoutMs);
    m_pFrame->SendMessage(WM_COMMAND, ID_MEASURE_STOP);
    // Stopping takes effect only while messages are pumped. This wait does not alter the result,
    // which tells only whether the condition held in time.
    PumpUntil([&] { return m_pFrame->m_nMeasureState == 0; });
    return bHeld;
}

bool GraphsFixture::RunSetupDialog(CWnd* pView, const std::function<void(CWnd&)>& steps)
{
    // The send does not return until the dialog has closed, so it is passed as a function while
    // the steps work on the open dialog.
    return RunDialog([pView] { pView->SendMessage(eMessage_OpenSetupDialog); }, steps);
}

std::string GraphsFixture::StoreRecord(CWnd* pView)
{
    {
        CFile file;
        if (!file.Open(recordPath(), CFile::modeCreate | CFile::modeWrite))
            return {};
        CArchive ar(&file, CArchive::store);
        pView->SendMessage(eMessage_StoreViewSetting, 0, reinterpret_cast<LPARAM>(&ar));
        // The archive is closed before the file it writes to, and both before the bytes are read
        // back.
        ar.Close();
        file.Close();
    }
    return ReadBytes(recordPath());
}

void GraphsFixture::LoadRecord(CWnd* pView, const std::string& bytes)
{
    WriteBytes(recordPath(), bytes);
    CFile file;
    ASSERT_TRUE(file.Open(recordPath(), CFile::modeRead));
    CArchive ar(&file, CArchive::load);
    pView->SendMessage(eMessage_LoadViewSetting, 0, reinterpret_cast<LPARAM>(&ar));
    ar.Close();
    file.Close();
}

void GraphsFixture::ScreenshotView(CWnd* pView, LPCWSTR pszName)
{
    CWnd* pFrame = MeasureViewFrame(static_cast<CView*>(pView));
    ASSERT_NE(nullptr, pFrame);
    m_pFrame->MDIMaximize(pFrame);
    // Lets the maximised frame lay out and paint before its pixels are saved.
    PumpMessages();
    Screenshot(pView->GetSafeHwnd(), pszName);
}
