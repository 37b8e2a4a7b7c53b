/*
 * Keeps the list of document templates and carries out New, Open and closing over it. OnFileOpen
 * builds its filter from the templates and passes the chosen path to OpenDocumentFile, which looks
 * for an open document before picking a template. List order matters: the first template serves
 * New, and it is the fallback for unmatched files.
 */
#include "framework/DocManager.h"

#include "framework/CommonDialogs.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"

namespace {

// The frame of the document's first view, activated; FALSE when it has none.
BOOL activateDocumentFrame(CDocument* pDoc)
{
    // A document without a view, or whose view has no frame, gives FALSE, and the search in
    // OpenDocumentFile goes on.
    POSITION pos = pDoc->GetFirstViewPosition();
    CView* pView = pos != nullptr ? pDoc->GetNextView(pos) : nullptr;
    CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr;
    if (pFrame == nullptr)
        return FALSE;
    pFrame->ActivateFrame();
    return TRUE;
}

}  // namespace

// Construction

CDocManager::~CDocManager()
{
    for (CDocTemplate* pTemplate : m_templateList)
        delete pTemplate;
}

// Attributes

POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    return AfxFirstPosition(m_templateList);
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& rPos) const
{
    return AfxNextAt(m_templateList, rPos);
}

int CDocManager::GetOpenDocumentCount() const
{
    int nCount = 0;
    for (CDocTemplate* pTemplate : m_templateList) {
        POSITION pos = pTemplate->GetFirstDocPosition();
        // GetNextDoc moves pos forward, so the condition is also the loop's step.
        while (pos != nullptr && pTemplate->GetNextDoc(pos) != nullptr)
            ++nCount;
    }
    return nCount;
}

// Operations

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    // Loaded before it is listed: if loading threw, the list would not own the template.
    pTemplate->LoadTemplate();
    m_templateList.push_back(pTemplate);
}

void CDocManager::OnFileNew()
{
    if (!m_templateList.empty())
        m_templateList.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString filter;
    for (CDocTemplate* pTemplate : m_templateList) {
        CString name, ext;
        // A template lacking either string is left out of the dialog. "Text" with ".txt" adds
        // "Text|*.txt|".
        if (pTemplate->GetDocString(name, CDocTemplate::filterName) &&
            pTemplate->GetDocString(ext, CDocTemplate::filterExt))
            filter += name + L"|*" + ext + L"|";
    }
    filter += L"All Files (*.*)|*.*||";
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter);
    if (dialog.DoModal() == IDOK)
        OpenDocumentFile(dialog.GetPathName());
}

CDocument* CDocManager::OpenDocumentFile(LPCWSTR lpszFileName)
{
    // A document keeps where its file is even when the current folder changes later.
    wchar_t szFullPath[MAX_PATH] = {};
    DWORD nLength = ::GetFullPathNameW(lpszFileName, MAX_PATH, szFullPath, nullptr);
    // When the full path cannot be formed or does not fit the buffer, the name is used as given.
    if (nLength > 0 && nLength < MAX_PATH)
        lpszFileName = szFullPath;
    CDocTemplate* pChosen = nullptr;
    for (CDocTemplate* pTemplate : m_templateList) {
        POSITION pos = pTemplate->GetFirstDocPosition();
        while (pos != nullptr) {
            CDocument* pDoc = pTemplate->GetNextDoc(pos);
            // Compared without case, as Windows file names usually are.
            if (pDoc != nullptr && pDoc->GetPathName().CompareNoCase(lpszFileName) == 0 &&
                activateDocumentFrame(pDoc))
                return pDoc;
        }
        // The first match is only remembered, not opened yet, because a later template may already
        // hold the file open.
        if (pChosen == nullptr && pTemplate->MatchesFilterExt(lpszFileName))
            pChosen = pTemplate;
    }
    if (pChosen == nullptr && !m_templateList.empty())
        pChosen = m_templateList.front();
    // Null without templates, or when the chosen template returns null.
    return pChosen != nullptr ? pChosen->OpenDocumentFile(lpszFileName) : nullptr;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    for (CDocTemplate* pTemplate : m_templateList)
        pTemplate->CloseAllDocuments(bEndSession);
}
