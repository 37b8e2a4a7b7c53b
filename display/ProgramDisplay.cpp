/*
 * Fills the DisplayServices table with functions that open the display layer's dialogs and handle
 * readouts, so the caller works with plain CWnd pointers and needs no window class from here.
 */
#include "display/ProgramDisplay.h"

#include <memory>

#include "display/CommFailDlg.h"
#include "display/DigitalWindow.h"
#include "display/IntegSetupDlg.h"

namespace
{
void runIntegSetupDlg(CWnd* pOwner)
{
    CIntegSetupDlg dialog(pOwner);
    dialog.DoModal();
}

CWnd* createReadout(CWnd* pParent, const ReadoutDescription& readout)
{
    // The unique_ptr deletes the readout if Create fails; on success the raw pointer passes to the
    // caller.
    auto pReadout = std::make_unique<CDigitalWindow>();
    pReadout->m_nLayout = readout.m_nLayout;
    pReadout->m_mapGlyph = readout.m_mapGlyph;
    pReadout->m_mapIndicator1 = readout.m_mapIndicator1;
    pReadout->m_mapIndicator2 = readout.m_mapIndicator2;
    if (!pReadout->Create(WS_VISIBLE, readout.m_rect, pParent, readout.m_nId))
        return nullptr;
    return pReadout.release();
}

void setReadout(CWnd* pReadout, const CString& strText, BYTE nIndicator1, BYTE nIndicator2)
{
    // The cast is unchecked: pass only windows made by createReadout.
    static_cast<CDigitalWindow*>(pReadout)->SetDisplay(strText, nIndicator1, nIndicator2);
}
}

DisplayServices ProgramDisplayServices()
{
    DisplayServices display;
    display.pfnShowCommFailNote = CCommFailDlg::ShowNote;
    display.pfnRunIntegSetupDlg = runIntegSetupDlg;
    display.pfnCreateReadout = createReadout;
    display.pfnSetReadout = setReadout;
    return display;
}
