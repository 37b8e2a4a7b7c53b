#pragma once
// CDialog: a dialog from a template resource of AfxGetResourceHandle().
//
// DoModal runs the framework's own modal loop: the owner is disabled, every message goes
// through the pre-translate walk (the dialog's own step is the dialog manager: Tab, Enter
// for the default button, Esc for Cancel), and the close box sends IDCANCEL. Create makes
// a modeless dialog, or a child dialog when the template has WS_CHILD.
// OnInitDialog exchanges the data into the controls; OnOK exchanges it back, validating,
// and ends the dialog only when that succeeded. Commands the dialog does not handle go on
// to its parent and then the application.

#include "framework/Wnd.h"

class CDialog : public CWnd {
public:
    // Construction
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // IDOK, IDCANCEL or the value given to EndDialog; -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Operations
    // Ends a modal dialog with nResult; hides a modeless one.
    void EndDialog(int nResult);
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT nID);
    DWORD GetDefID() const;

    // Overridables
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

    // Implementation
    // Creates the window from the template, bound to this object.
    BOOL createFromTemplate(HWND hWndParent);
    // The modal loop until EndDialog; nothing else may end it but WM_QUIT (reposted).
    void runModalLoop();

    BOOL m_bModal = FALSE;
    BOOL m_bEndModal = FALSE;
    INT_PTR m_nModalResult = -1;
};

// Creates the window of dialog template nIDTemplate (AfxGetResourceHandle) bound to pWnd,
// which does the dialog's work; the dialog manager gives only the default processing.
// FALSE when the template is missing or the creation failed (pWnd's PostNcDestroy has run).
BOOL AfxCreateDlgWindow(CWnd* pWnd, UINT nIDTemplate, HWND hWndParent);
// Keyboard navigation of a dialog-like child window (form view, dialog bar) for a key
// message aimed at it or its controls: the frames it lies in translate their accelerators
// first, then the dialog manager moves between the controls. TRUE when the message was used.
BOOL AfxPreTranslateDlgInput(CWnd* pDlgWnd, MSG* pMsg);

// The font a dialog template of AfxGetResourceHandle() names (DS_SETFONT): its face and its size
// in points. FALSE when the template is missing or names no font.
BOOL AfxGetDialogTemplateFont(LPCWSTR lpszTemplate, CString& strFaceName, WORD& wPointSize);

// The window a modal dialog or box is owned by: the top-level parent of pParent, else the
// application's main window, else the active window of this thread.
HWND AfxGetModalOwner(CWnd* pParent);
