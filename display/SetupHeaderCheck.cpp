/*
 * Keeps a check-all box in step with the rows of a list. Install binds the list; ServeList routes
 * the list's notifications to listNotify, which posts row and box changes to the owner window, and
 * the owner hands them back to OnListNotice. The box state is recomputed from the rows after such
 * a change, so the rows decide what it shows.
 */
#include "display/SetupHeaderCheck.h"

#include "controls/SetupListCtrl.h"
#include "core/PrivateMessages.h"

CSetupHeaderCheck* CSetupHeaderCheck::s_pServing = nullptr;

CSetupHeaderCheck::~CSetupHeaderCheck()
{
    // A helper that took over with a later ServeList stays registered.
    if (s_pServing == this)
        s_pServing = nullptr;
}

void CSetupHeaderCheck::Install(CListCtrl* pList, RowFilter filter, Path path)
{
    m_pList = pList;
    m_filter = std::move(filter);
    const bool bSystem = path == Path::eAuto ? CHeaderCheckBox::SystemCanShowCheckBox() : path == Path::eSystem;
    m_box.Attach(pList, bSystem);
}

void CSetupHeaderCheck::setAllCheck(BOOL bCheck)
{
    if (!m_pList)
        return;
    for (int nRow = 0; nRow < m_pList->GetItemCount(); ++nRow)
    {
        if (takesPart(nRow))
            m_pList->SetCheck(nRow, bCheck);
    }
    updateHeaderCheck();
}

void CSetupHeaderCheck::updateHeaderCheck()
{
    if (!m_pList)
        return;
    // With no row taking part the box counts as checked; the first unchecked row that takes part
    // ends the loop.
    bool bAll = true;
    for (int nRow = 0; nRow < m_pList->GetItemCount() && bAll; ++nRow)
        bAll = !takesPart(nRow) || m_pList->GetCheck(nRow);
    m_box.SetChecked(bAll);
}

bool CSetupHeaderCheck::Toggle()
{
    if (!m_pList)
        return false;
    const bool bCheck = !m_box.IsChecked();
    setAllCheck(bCheck);
    return bCheck;
}

bool CSetupHeaderCheck::OnListNotice(UINT nMessage)
{
    if (nMessage == eMessage_ListCheckChanged)
        updateHeaderCheck();
    else if (nMessage == eMessage_ListItemChanged)
        Toggle();
    else
        return false;
    return true;
}

void CSetupHeaderCheck::ServeList(CSetupListCtrl& list, CWnd* pOwner, EditedProc onEdited)
{
    m_pOwner = pOwner;
    m_onEdited = std::move(onEdited);
    list.m_pfnNotify = &CSetupHeaderCheck::listNotify;
    s_pServing = this;
}

void CSetupHeaderCheck::listNotify(CSetupListCtrl*, UINT nMessage, WPARAM, LPARAM lParam)
{
    CSetupHeaderCheck* pHelper = s_pServing;
    if (!pHelper || !pHelper->m_pOwner || !pHelper->m_pOwner->GetSafeHwnd())
        return;
    // Posting lets the list finish its own handling first; onEdited below runs at once, while what
    // lParam refers to can still be read.
    if (nMessage == eMessage_ListCheckChanged || nMessage == eMessage_ListItemChanged)
        pHelper->m_pOwner->PostMessage(nMessage, 0, 0);
    if (pHelper->m_onEdited)
        pHelper->m_onEdited(nMessage, lParam);
}
