// What the display tests share: fresh application services with a configuration store per test,
// fake drivers in its equipment table, a host window for child windows, and the comparison of a
// drawn picture with a picture fixture.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/Dialog.h"
#include "framework/ListCtrl.h"
#include "framework/Wnd.h"
#include "controls/SetupListCtrl.h"
#include "tests/support/FakeDriver.h"
#include "tests/support/TestApp.h"
#include "tests/support/WindowPicture.h"

// Exceptions reported at window entry points since the test began.
extern std::vector<std::wstring> g_reported;

class DisplayTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts a fake driver into a slot of the equipment table, which owns it.
    FakeDriver* AddDriver(UINT nSlot);
    CConfigData& Config() { return m_app.m_ConfigData; }
    // A visible top-level window to hold the child windows under test.
    CWnd& Host();

    CTestApp m_app;
    // The message boxes shown: text and type.
    struct Box
    {
        std::wstring text;
        UINT nType;
    };
    static std::vector<Box> s_boxes;

private:
    static int WINAPI recordBox(HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT nType);
    std::unique_ptr<CWnd> m_pHost;
    VX_MESSAGE_BOX m_pfnPreviousBox = nullptr;
};

// A character of a picture fixture and the colours a pixel shown by it may have: one colour, or
// either of two where the exact pattern is the system's (dotted lines).
struct PixelKey
{
    char ch;
    COLORREF clr;
    COLORREF alt;
};
inline PixelKey Solid(char ch, COLORREF clr) { return {ch, clr, clr}; }
inline PixelKey Either(char ch, COLORREF clr, COLORREF alt) { return {ch, clr, alt}; }

// The rows of a picture fixture in tests/fixtures/display (lines starting with '#' left out).
std::vector<std::string> ReadPictureFixture(LPCWSTR pszName);
// Every pixel must have a colour its fixture character allows; a failure shows the picture drawn.
void ExpectPicture(const WindowPicture& picture, LPCWSTR pszFixture, std::initializer_list<PixelKey> keys);

// Runs the dialog modally. Once its window is shown, steps run on this thread inside the modal
// loop (from a timer) as a user's input would, and must end the dialog; without steps it must end
// by itself. One that does not end within a few seconds fails the test and is ended with -2.
// The result of DoModal.
INT_PTR RunModal(CDialog& dialog, const std::function<void(CDialog&)>& steps);

// A user's click on a button of a dialog, as BM_CLICK makes it; a disabled one takes none.
void ClickButton(CWnd& dialog, int nId);

// A user's choice in a drop-down list: the selection and its notification.
void ChooseEntry(CWnd& dialog, int nId, int nEntry);
// A user's click on a row's check box (column 0) of a setup list, and on the check box in the
// header of its column 0 (the list places that click by the mouse position).
void ClickRowCheck(CListCtrl& list, int nRow);
void ClickHeaderBox(CListCtrl& list);
// A click on a setup-list cell that opens its choices, and the choice of that text; false when no
// editor opened or the text is not among the choices.
bool ChooseInCell(CSetupListCtrl& list, int nRow, int nColumn, const CString& strChoice);

// Saves a window's picture as <name>.bmp in the current folder, for someone to look at.
void SaveScreenshot(HWND hWnd, LPCWSTR pszName);

// gtest prints a std::wstring, not a CString.
inline std::wstring Text(const CString& str) { return str.GetString(); }
