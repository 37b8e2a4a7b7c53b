// What the tests of the views' setup dialogs, the range configuration and the integration setup
// share: message boxes of the application recorded instead of shown, the system's own dialogs
// (the framework's data-exchange messages, the colour dialog) answered as a user would, an owner
// view that counts the Apply notices it gets, and the input a user makes in a dialog.
#pragma once

#include <string>
#include <vector>

#include "DisplayTest.h"
#include "framework/ListCtrl.h"
#include "framework/PropertySheet.h"

class SetupDialogTest : public DisplayTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The view that opens a dialog; it counts the eMessage_ApplySetup it was sent or posted.
    CWnd& Owner();
    // The posts the owner got so far (after running this thread's pending messages).
    int ApplyNotices();
    // Adds a language text to the configuration store.
    void SetLanguageText(LanguageGroup group, int nText, LPCWSTR pszText);

private:
    std::unique_ptr<CWnd> m_pOwner;
};

// While it lives, every dialog of the system that this thread activates (the framework's message
// boxes, the colour dialog) is answered with the next button of the list (IDOK when the list has
// run out) as soon as it shows; the texts of message boxes are kept.
class SystemDialogAnswerer
{
public:
    explicit SystemDialogAnswerer(std::vector<int> buttons = {});
    ~SystemDialogAnswerer();
    SystemDialogAnswerer(const SystemDialogAnswerer&) = delete;
    SystemDialogAnswerer& operator=(const SystemDialogAnswerer&) = delete;

    std::vector<std::wstring> m_texts;  // a message box's text, "" for another dialog
    std::vector<int> m_buttons;

private:
    static LRESULT CALLBACK hook(int nCode, WPARAM wParam, LPARAM lParam);
    HHOOK m_hHook;
    size_t m_nAnswered = 0;
};

// Runs a property sheet modally; steps run inside its loop once it shows and must end it.
INT_PTR RunModalSheet(CPropertySheet& sheet, const std::function<void(CPropertySheet&)>& steps);

// What a user's input makes: a typed edit text (with its change notice), typed text in an
// editable combo box.
void TypeText(CWnd& dialog, int nId, LPCWSTR pszText);
void TypeComboText(CWnd& dialog, int nId, LPCWSTR pszText);
CString ItemText(CWnd& dialog, int nId);
bool IsEnabled(CWnd& dialog, int nId);

// A user's click on a row's tick in a range list (column 1): the row is selected first, as a
// first click would, and the click on its tick cell toggles it.
void ClickRangeTick(CListCtrl& list, int nRow);

