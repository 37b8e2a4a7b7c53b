/*
 * Gives each test its own data folder and slot table, and plays the main window's message loop for
 * it. Pump removes posted messages, records them in m_taken and passes the two data messages on to
 * the measurement objects, while Taken filters that record. Teardown closes the data files before
 * deleting them, and empties the folder because RemoveDirectoryW only removes an empty one.
 */
#include "MeasureFixture.h"

#include <algorithm>

#include "core/PrivateMessages.h"

void MeasureFixture::SetUp()
{
    DriverFixture::SetUp();
    for (int nSlot = 0; nSlot < MEASURE_SLOT_COUNT; ++nSlot)
    {
        m_measures[nSlot].m_nSlot = nSlot;
        g_pMeasureSlots[nSlot] = &m_measures[nSlot];
    }
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // Counts across tests, so with the process id two tests never share a folder: process 4242
    // gets svxdata_4242_1, then svxdata_4242_2.
    static int s_nFolder = 0;
    m_strDataFolder.Format(L"%svxdata_%lu_%d", temp, GetCurrentProcessId(), ++s_nFolder);
    CreateDirectoryW(m_strDataFolder, nullptr);
    Config().m_strDataPath = m_strDataFolder;
    Config().m_bCreateBinary = 1;
}

void MeasureFixture::TearDown()
{
    for (CMeasure& measure : m_measures)
        measure.CloseDataFile();
    // The reference clears the global entry itself, which would otherwise point into a destroyed
    // fixture.
    for (CMeasure*& pMeasure : g_pMeasureSlots)
        pMeasure = nullptr;
    for (const std::wstring& strPath : DataFiles(L"*"))
        DeleteFileW(strPath.c_str());
    RemoveDirectoryW(m_strDataFolder);
    DriverFixture::TearDown();
}

bool MeasureFixture::Pump(const std::function<bool()>& done, DWORD dwTimeoutMs)
{
    const DWORD dwStart = GetTickCount();
    while (!done())
    {
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32
        // ms.
        if (GetTickCount() - dwStart > dwTimeoutMs)
            return false;
        MSG message;
        if (!PeekMessageW(&message, m_pApp->m_hMainWnd, 0, 0, PM_REMOVE))
        {
            // The wait is capped at 10 ms so that done() and the timeout are checked again even
            // when no message arrives.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        m_taken.push_back({message.message, message.wParam, message.lParam});
        if (message.message == eMessage_ThreadUpdateNumeric || message.message == eMessage_ThreadUpdateWave)
            for (CMeasure& measure : m_measures)
                measure.updateData(message.message);
    }
    return true;
}

std::vector<PostedMessage> MeasureFixture::Taken(UINT nMessage) const
{
    std::vector<PostedMessage> taken;
    for (const PostedMessage& message : m_taken)
        if (message.m_nMessage == nMessage)
            taken.push_back(message);
    return taken;
}

std::vector<std::wstring> MeasureFixture::DataFiles(LPCWSTR pszPattern) const
{
    std::vector<std::wstring> files;
    WIN32_FIND_DATAW found;
    const CString strFolder = m_strDataFolder + L"\\";
    const HANDLE hFind = FindFirstFileW(strFolder + pszPattern, &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return files;
    do
    {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.push_back(std::wstring(strFolder.GetString()) + found.cFileName);
    } while (FindNextFileW(hFind, &found));
    FindClose(hFind);
    // The search returns names in file system order, so sorting makes the result predictable.
    std::sort(files.begin(), files.end());
    return files;
}
