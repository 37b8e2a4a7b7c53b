#pragma once
// CDocument: the data a document template opens, shown by one or more views.
//
// Views register themselves when they are created with the document in their creation
// context (AddView) and leave when they are destroyed (RemoveView); a document whose last
// view leaves closes itself and, with m_bAutoDelete, deletes itself. OnCloseDocument
// destroys the frames of all its views. Titles go to the frames of the views
// (UpdateFrameCounts). There is no modified flag: closing never asks to save.

#include "framework/CmdTarget.h"
#include "framework/Position.h"
#include "framework/String.h"

#include <vector>

class CArchive;
class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
public:
    // Construction
    CDocument() = default;
    // Leaves its template's list.
    ~CDocument() override;

    // Attributes
    const CString& GetTitle() const { return m_strTitle; }
    // Sets the title and shows it in the frames of the views.
    virtual void SetTitle(LPCWSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Also sets the title to the file name and, with bAddToMRU, puts the path first in
    // the application's recent-file list.
    virtual void SetPathName(LPCWSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // Operations: the views in the order they were added.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPos) const;
    // OnUpdate of every view but pSender.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0);
    // Numbers the frames when several show this document (title ":1", ":2") and updates
    // their titles.
    void UpdateFrameCounts();

    // Overridables
    // A new, empty document: DeleteContents.
    virtual BOOL OnNewDocument();
    // Reads the file through Serialize; FALSE (with a message) when it cannot be read.
    virtual BOOL OnOpenDocument(LPCWSTR lpszPathName);
    // Destroys the frames of all views, DeleteContents, then deletes this with m_bAutoDelete.
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    virtual void Serialize(CArchive& ar);
    // After AddView or RemoveView: with no view left, the document closes.
    virtual void OnChangedViewList();

    BOOL m_bAutoDelete = TRUE;
    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;

    // Implementation
    std::vector<CView*> m_viewList;
};
