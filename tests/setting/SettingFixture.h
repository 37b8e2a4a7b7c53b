// The program's frame with the Setting step open on simulated instruments: the instruments are
// put into the equipment table and connected as the Connect page does, then the assistant opens
// the Setting step (which starts the auto-range thread). Queries on a connection of their own
// read what the simulator holds.
#pragma once

#include "pages/AssistantSetting.h"
#include "tests/pages/PagesFixture.h"

class SettingFixture : public PagesFixture
{
protected:
    // The auto-range thread holds the equipment table: it ends first.
    void TearDown() override;
    // nCount instruments of the model connected, the Setting step open on slot 0.
    void OpenSetting(LPCWSTR pszModel, int nEquipmentKind, int nCount = 1);
    CAssistantSetting* Page() const;
    // The simulator's answer to a query on instrument n.
    CString SimQuery(LPCWSTR pszQuery, int nInstrument = 0);
    CEquipment* Driver(UINT nSlot = 0);
    // The message numbers shown since the last look.
    std::vector<UINT> TakeMessages();
    // Chooses entry nIndex of a drop list as the user does, with its selection notice.
    void Choose(int nId, int nIndex);
    // Types a text into an edit (with its change notice) and moves the focus away.
    void TypeAndLeave(int nId, LPCWSTR pszText);
    bool Enabled(int nId) const;
    std::wstring Text(int nId) const;

    int m_nEquipmentKind = 0;
};
