// The program's frame with the File or Exit page open, the instruments simulated by VQSim.exe on
// loopback and connected through the Connect page; message boxes recorded and answered, the
// questions with the answer the test chose.
#pragma once

#include <string>
#include <vector>

#include "pages/AssistantFile.h"
#include "tests/pages/PagesFixture.h"

class FilePageFixture : public PagesFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The program with nCount simulated instruments of the model connected.
    void StartConnected(LPCWSTR pszModel, int nCount);
    // Opens the File step on the test's folder and waits for the list's first filling.
    void OpenFilePage();
    CAssistantFile* Page() const;
    CListCtrlEx& List() const { return Page()->m_listFile; }
    int RowCount() const { return List().GetItemCount(); }
    std::wstring Cell(int nRow, int nColumn) const { return List().GetItemText(nRow, nColumn).GetString(); }
    // The file names of the rows, each followed by a blank; a row drawn dark red in brackets.
    std::wstring Rows() const;
    void SelectRow(int nRow);
    // A control's text, and typing one (as the page's own data exchange reads it).
    std::wstring Text(int nId) const;
    void SetText(int nId, LPCWSTR pszText);

    // A file of the test folder.
    std::wstring FilePath(LPCWSTR pszName) const { return m_strFolder + pszName; }
    // A setting file header: [SYSTEM] and the [EQVERSIONn] of each instrument {model, option, serial}.
    void WriteHeader(LPCWSTR pszName, int nConfigType, int nEquipmentNum,
                     const std::vector<std::vector<std::wstring>>& instruments, LPCWSTR pszComment = L"");
    // The option key ("%s,%s,%s") and serial of a connected slot's instrument.
    std::wstring OptionKey(UINT nSlot);
    std::wstring Serial(UINT nSlot);

    // What the recorder answers to a Yes/No question.
    static int s_nQuestionAnswer;
    static int WINAPI AnswerBox(HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT nType);

    std::wstring m_strFolder;  // ends with a backslash
};
