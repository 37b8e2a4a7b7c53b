// The modeless note that an instrument exchange needed retries while measuring and that the
// measurement goes on. The application holds at most one (ShowNote); OK only hides it.
#pragma once

#include <memory>

#include "framework/Controls.h"
#include "framework/Dialog.h"

class CCommFailDlg : public CDialog
{
public:
    // It shows the warning icon: the measurement goes on.
    CCommFailDlg(CWnd* pOwner, const CString& strMessage, const CString& strCaption);
    // The system icon it shows is shared: it is never destroyed.
    ~CCommFailDlg() override = default;

    // Creates the note modeless from its template, owned by the window given at construction.
    BOOL Create();

    // Destroys the held note; for a text number other than 0 then shows a new one with that
    // message text, the program's title as caption and the main window (else the desktop) as
    // owner, and holds it.
    static void ShowNote(std::unique_ptr<CWnd>& pHeld, UINT nTextId);

    HWND m_hOwner;
    UINT m_nTemplate;
    CString m_strMessage;
    CString m_strCaption;
    HICON m_hIcon = nullptr;
    CStatic m_staticIcon;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
