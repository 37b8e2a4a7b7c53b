// The measurement views' layout files: which view kinds are open, where each child frame sits and
// the numeric list's split, as little-endian 32-bit words. The user saves and loads them from the
// view setup menu; the assistant and the instrument choice keep the file beside the program.
#include "shell/MainFrame.h"

#include <vector>

#include "core/PrivateMessages.h"
#include "core/Types.h"
#include "framework/Archive.h"
#include "framework/CommonDialogs.h"
#include "framework/Exceptions.h"
#include "framework/MDIChildWnd.h"
#include "framework/SplitterWnd.h"
#include "framework/View.h"
#include "shell/VoltaryxApp.h"

namespace
{
// Writes the arrangement of the measurement views to a file and applies such a file to the frame.
// A file holds one record for each view kind, the open ones first, and then the two rows of the
// numeric list's splitter if there is one. Nothing marks the splitter part, so LoadLayoutFile
// works out from the records whether to read it. Saving and loading must therefore agree on the
// order and size of every word. Loading opens and places views as it reads, but puts off closing
// any until the whole file has been read.
constexpr DWORD kOpenRecord = 0x80000000;
// The low byte is the kind and the top bit tells that a placement follows. An open view of kind 2
// is stored as 0x80000002, and masking with 0xFF gives 2 back; a closed one is stored as plain 2.
constexpr DWORD kKindBits = 0xFF;
// Ten stored words of 4 bytes make 40, and the length field adds 4. An open record also takes 44
// bytes in the file, its kind word and those 40, while a closed record takes 4.
constexpr int kPlacementLength = 44;  // the structure's length field is not stored
constexpr int kArchiveBuffer = 4096;
constexpr UINT kLayoutFileFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
const wchar_t kLayoutExtension[] = L"mvl";
const wchar_t kLayoutFilter[] = L"Measure View Layout(*.mvl)|*.mvl|All Files (*.*)|*.*||";
// The views a master without harmonics does not show.
const int kHarmonicsOnlyKinds[] = {eMeasureViewKind_NumericList, eMeasureViewKind_Bar, eMeasureViewKind_Wave};

// The numeric list's splitter: the parent of its first view when that is a split window.
CSplitterWnd* numericListSplitter()
{
    // The result is null when the list is not open. The window is asked by message first, so a
    // parent that is no split frame is turned away before the cast.
    CView* pView = VxGetShellApp()->GetView(eAssistStep_Measure, eMeasureViewKind_NumericList, 0);
    CWnd* pParent = pView ? pView->GetParent() : nullptr;
    if (!pParent || pParent->SendMessage(eMessage_IsSplitFrame) != 1)
        return nullptr;
    return dynamic_cast<CSplitterWnd*>(pParent);
}

// The order of the fields is the file format; loadPlacement has to read them in the same order.
void storePlacement(CArchive& ar, const WINDOWPLACEMENT& placement)
{
    ar << placement.flags << placement.showCmd << placement.ptMinPosition.x << placement.ptMinPosition.y
       << placement.ptMaxPosition.x << placement.ptMaxPosition.y << placement.rcNormalPosition.left
       << placement.rcNormalPosition.top << placement.rcNormalPosition.right << placement.rcNormalPosition.bottom;
}

WINDOWPLACEMENT loadPlacement(CArchive& ar)
{
    WINDOWPLACEMENT placement = {};
    // Windows checks this field when the placement is applied, so it is filled in here rather than
    // read.
    placement.length = kPlacementLength;
    ar >> placement.flags >> placement.showCmd >> placement.ptMinPosition.x >> placement.ptMinPosition.y >>
        placement.ptMaxPosition.x >> placement.ptMaxPosition.y >> placement.rcNormalPosition.left >>
        placement.rcNormalPosition.top >> placement.rcNormalPosition.right >> placement.rcNormalPosition.bottom;
    return placement;
}

// Moves the frames to the bottom of the Z order, the last one first, so that the first ends on top.
void stackFrames(const std::vector<CWnd*>& frames)
{
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        ::SetWindowPos((*it)->GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
}

CWnd* CMainFrame::measureViewFrame(int nKind) const
{
    CView* pView = VxGetShellApp()->GetView(eAssistStep_Measure, nKind, 0);
    return pView ? MeasureViewFrame(pView) : nullptr;
}

void CMainFrame::SaveLayoutFile(const CString& strPath)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeCreate | CFile::modeWrite))
        return;
    try
    {
        // The archive lives inside the try block, so it is gone before the file under it is
        // closed.
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        std::vector<DWORD> closedKinds;
        for (int k = 0; k < MEASURE_VIEW_KIND_COUNT; ++k)
        {
            if (!measureViewFrame(k))
                closedKinds.push_back(static_cast<DWORD>(k));
        }
        // The open views from the active child down through the Z order.
        CWnd* pChild = MDIGetActive();
        // Each child window is matched by handle with the kinds' frames; a child that belongs to
        // none of them is passed over.
        for (HWND hChild = pChild ? pChild->GetSafeHwnd() : nullptr; hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        {
            for (int k = 0; k < MEASURE_VIEW_KIND_COUNT; ++k)
            {
                CWnd* pFrame = measureViewFrame(k);
                if (!pFrame || pFrame->GetSafeHwnd() != hChild)
                    continue;
                // GetWindowPlacement needs the length set beforehand.
                WINDOWPLACEMENT placement = {sizeof(placement)};
                ::GetWindowPlacement(hChild, &placement);
                ar << (static_cast<DWORD>(k) | kOpenRecord);
                storePlacement(ar, placement);
                break;
            }
        }
        // Closed kinds follow the open ones to complete the count, as the loader reads a fixed
        // number of records. With four of six views open the records take 4 * 44 + 2 * 4 = 184
        // bytes, and a splitter adds 16.
        for (DWORD dwKind : closedKinds)
            ar << dwKind;
        if (CSplitterWnd* pSplitter = numericListSplitter())
        {
            for (int nRow = 0; nRow < 2; ++nRow)
            {
                int cyCur = 0;
                int cyMin = 0;
                pSplitter->GetRowInfo(nRow, cyCur, cyMin);
                ar << cyCur << cyMin;
            }
        }
        // Closing flushes the buffer, so a write error that shows up only now is still caught
        // below.
        ar.Close();
    }
    catch (CException* e)
    {
        // What was written stays; the file is closed below.
        e->Delete();
    }
    file.Close();
}

BOOL CMainFrame::LoadLayoutFile(const CString& strPath)
{
    CVoltaryxApp* pApp = VxGetShellApp();
    const bool bHarmonics = masterHasHarmonics();
    if (!bHarmonics)
        OnWindowTile();

    // Both lists are used only after a complete read; a file that ends early closes no view
    // through its closed records.
    std::vector<CWnd*> placedFrames;
    std::vector<int> closeKinds;
    CFile file;
    bool bRead = false;
    if (file.Open(strPath, CFile::modeRead))
    {
        try
        {
            CArchive ar(&file, CArchive::load, kArchiveBuffer);
            // Tells whether the splitter's rows are to be read. The splitter's presence alone is
            // not enough, because a closed record can open the numeric list for a while.
            bool bSplitterFollows = true;
            for (int r = 0; r < MEASURE_VIEW_KIND_COUNT; ++r)
            {
                DWORD dwWord = 0;
                ar >> dwWord;
                const int nKind = static_cast<int>(dwWord & kKindBits);
                if (nKind >= MEASURE_VIEW_KIND_COUNT)
                {
                    // No view of such a kind: its placement is passed over, so the records
                    // after it are read in step.
                    if (dwWord & kOpenRecord)
                        loadPlacement(ar);
                    continue;
                }
                if (dwWord & kOpenRecord)
                {
                    if (!measureViewFrame(nKind))
                        pApp->openStepView(eAssistStep_Measure, nKind);
                    CWnd* pFrame = measureViewFrame(nKind);
                    // Read before the frame is tested, so that the next record starts at the right
                    // word even when the view could not be opened.
                    const WINDOWPLACEMENT placement = loadPlacement(ar);
                    if (!pFrame)
                        continue;
                    pFrame->SetWindowPlacement(&placement);
                    placedFrames.push_back(pFrame);
                }
                else if (!bHarmonics)
                {
                    closeKinds.push_back(nKind);
                    // Any closed record leaves the splitter rows unread here. Nothing is lost by
                    // that, since the numeric list is closed at the end for a master without
                    // harmonics.
                    bSplitterFollows = false;
                }
                else
                {
                    if (!measureViewFrame(nKind))
                        pApp->openStepView(eAssistStep_Measure, nKind);
                    CWnd* pFrame = measureViewFrame(nKind);
                    if (!pFrame)
                        continue;
                    if (nKind == eMeasureViewKind_NumericList)
                        bSplitterFollows = false;
                    // All fields but the length and the show command are zero. This takes the
                    // frame out of a maximised or minimised state before it is closed further
                    // down.
                    WINDOWPLACEMENT placement = {kPlacementLength};
                    placement.showCmd = SW_SHOWNORMAL;
                    pFrame->SetWindowPlacement(&placement);
                    closeKinds.push_back(nKind);
                }
            }
            CSplitterWnd* pSplitter = numericListSplitter();
            if (pSplitter && bSplitterFollows)
            {
                for (int nRow = 0; nRow < 2; ++nRow)
                {
                    int cyCur = 0;
                    int cyMin = 0;
                    ar >> cyCur >> cyMin;
                    pSplitter->SetRowInfo(nRow, cyCur, cyMin);
                }
                pSplitter->RecalcLayout();
            }
            ar.Close();
            // Reached only if no read threw; a file too short for its records or splitter rows
            // leaves this false.
            bRead = true;
        }
        catch (CException* e)
        {
            e->Delete();
        }
        file.Close();
    }

    if (!bRead)
    {
        // What could be read is dropped: the open views keep their places and are tiled.
        std::vector<CWnd*> frames;
        for (int k = 0; k < MEASURE_VIEW_KIND_COUNT; ++k)
        {
            const bool bHarmonicsOnly =
                std::find(std::begin(kHarmonicsOnlyKinds), std::end(kHarmonicsOnlyKinds), k) != std::end(kHarmonicsOnlyKinds);
            if (!bHarmonics && bHarmonicsOnly)
                pApp->closeMeasureView(k);
            else if (CWnd* pFrame = measureViewFrame(k))
                frames.push_back(pFrame);
        }
        stackFrames(frames);
        OnWindowTile();
        return FALSE;
    }

    // The frames are used before any view is closed, as closing could leave these pointers
    // dangling.
    stackFrames(placedFrames);
    if (!bHarmonics)
    {
        for (int nKind : kHarmonicsOnlyKinds)
            pApp->closeMeasureView(nKind);
    }
    // Without harmonics a kind such as Wave can be closed by both loops, so closeMeasureView also
    // gets kinds whose view is no longer open.
    for (int nKind : closeKinds)
        pApp->closeMeasureView(nKind);
    return TRUE;
}

void CMainFrame::OnSaveLayout()
{
    CFileDialog dialog(FALSE, kLayoutExtension, nullptr, kLayoutFileFlags, kLayoutFilter, this);
    if (dialog.DoModal() == IDOK)
        SaveLayoutFile(dialog.GetPathName());
}

void CMainFrame::OnLoadLayout()
{
    CFileDialog dialog(TRUE, kLayoutExtension, nullptr, kLayoutFileFlags, kLayoutFilter, this);
    // The result is not needed, because a failed load has already tiled the views.
    if (dialog.DoModal() == IDOK)
        LoadLayoutFile(dialog.GetPathName());
}
