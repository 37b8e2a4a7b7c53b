/*
 * Links a document to its views and its template, and decides when the document ends. AddView and
 * RemoveView keep the view list and each view's m_pDocument in step, then call OnChangedViewList,
 * which either renumbers the frames or, once no view is left, closes the document. Closing also
 * works from the other side: OnCloseDocument destroys the frames, which makes the views leave.
 * m_bAutoDelete keeps these two paths from running into each other.
 */
#include "framework/Document.h"

#include "framework/Archive.h"
#include "framework/DocTemplate.h"
#include "framework/Exceptions.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"
#include "framework/WinApp.h"

#include <algorithm>

namespace {

// Shows why a document could not be read.
void reportOpenFailure(LPCWSTR lpszPathName, const CString& reason)
{
    CString text;
    text.Format(L"Failed to open document %s.", lpszPathName);
    if (!reason.IsEmpty())
        text += L"\n" + reason;
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// Construction

CDocument::~CDocument()
{
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

// Attributes

void CDocument::SetTitle(LPCWSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCWSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName;
    // The later of the two separators wins: in "C:\a/b.txt" they are at 2 and 4, so the title is
    // Mid(5), "b.txt". With neither, both searches give -1 and the whole path is the title.
    int nSlash = std::max(m_strPathName.ReverseFind(L'\\'), m_strPathName.ReverseFind(L'/'));
    SetTitle(m_strPathName.Mid(nSlash + 1));
    CWinApp* pApp = AfxGetApp();
    if (bAddToMRU && pApp != nullptr)
        pApp->AddToRecentFileList(m_strPathName);
}

// Operations

void CDocument::AddView(CView* pView)
{
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    // Makes a second removal harmless. The pointer is only compared up to here, so OnCloseDocument
    // may pass a view that has already left.
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    pView->m_pDocument = nullptr;
    // This may delete the document when the last view has left, so no member may be used after it.
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const
{
    return AfxFirstPosition(m_viewList);
}

CView* CDocument::GetNextView(POSITION& rPos) const
{
    return AfxNextAt(m_viewList, rPos);
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint);
    }
}

void CDocument::UpdateFrameCounts()
{
    // Collects each frame once, however many views it holds, and skips views without a window.
    // Views in frames A, A and B number A as 1 and B as 2; a single frame gets 0.
    std::vector<CFrameWnd*> frames;
    for (CView* pView : m_viewList) {
        CFrameWnd* pFrame = pView->GetSafeHwnd() != nullptr ? pView->GetParentFrame() : nullptr;
        if (pFrame != nullptr && std::find(frames.begin(), frames.end(), pFrame) == frames.end())
            frames.push_back(pFrame);
    }
    int nWindow = 1;
    for (CFrameWnd* pFrame : frames) {
        pFrame->m_nWindow = frames.size() > 1 ? nWindow++ : 0;
        pFrame->OnUpdateFrameTitle(TRUE);
    }
}

// Overridables

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCWSTR lpszPathName)
{
    CFile file;
    CFileException error;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        reportOpenFailure(lpszPathName, error.GetErrorMessage());
        return FALSE;
    }
    // Done only after the file is open, so a wrong path does not cost the current contents.
    DeleteContents();
    try {
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        // Drops what was read before the failure, so no half-loaded document remains.
        DeleteContents();
        reportOpenFailure(lpszPathName, e->GetErrorMessage());
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // The views leave while their frames go; the document must outlive that.
    BOOL bAutoDelete = m_bAutoDelete;
    // With the flag off, OnChangedViewList does not start a second close when the last view goes.
    m_bAutoDelete = FALSE;
    while (!m_viewList.empty()) {
        CView* pView = m_viewList.front();
        CFrameWnd* pFrame = pView->GetSafeHwnd() != nullptr ? pView->GetParentFrame() : nullptr;
        if (pFrame != nullptr)
            pFrame->DestroyWindow();
        else
            pView->DestroyWindow();
        // A view whose window was already gone is dropped here.
        RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

void CDocument::DeleteContents()
{
}

void CDocument::Serialize(CArchive&)
{
}

void CDocument::OnChangedViewList()
{
    if (m_viewList.empty() && m_bAutoDelete) {
        OnCloseDocument();
        // The document may have deleted itself in the call above.
        return;
    }
    UpdateFrameCounts();
}
