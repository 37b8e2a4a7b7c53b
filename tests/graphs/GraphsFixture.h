// The trend, bar and wave views in the program's frame under Wine: the program started in this
// process in demo mode, its Measure step open with every measurement view, and the instruments
// either simulated by VQSim.exe on loopback (live readings through the real engine) or a fake
// driver with readings the test lays into the engine's history (for the faults).
#pragma once

#include <functional>
#include <string>

#include "tests/pages/PagesFixture.h"
#include "tests/support/FakeDriver.h"

class GraphsFixture : public PagesFixture
{
protected:
    void TearDown() override;

    // The program on the Measure step with a fake three-element driver with harmonics in slot 0.
    FakeDriver* StartWithFakeDriver();
    // The program on the Measure step with nCount simulated instruments of the model connected.
    void StartWithSimulator(LPCWSTR pszModel, int nCount);
    // A measurement run until the condition holds (or a time-out), then stopped; whether it held.
    bool MeasureUntil(const std::function<bool()>& condition);

    template <class View>
    View* MeasureView(int nKind)
    {
        return dynamic_cast<View*>(m_pApp->GetView(eAssistStep_Measure, nKind, 0));
    }
    CMeasure& Measure(int nSlot) { return m_pFrame->m_Measure[nSlot]; }

    // Runs the view's setup dialog as the frame's request does; the steps run once the dialog
    // shows and must end it. Whether the dialog showed.
    bool RunSetupDialog(CWnd* pView, const std::function<void(CWnd& dialog)>& steps);

    // The view's stored settings record, and a record loaded into it.
    std::string StoreRecord(CWnd* pView);
    void LoadRecord(CWnd* pView, const std::string& bytes);

    // Saves the view's child frame as screens/<name>.bmp, the frame maximised.
    void ScreenshotView(CWnd* pView, LPCWSTR pszName);
};

// Little-endian bytes of a value, as the stored records hold it.
template <class T>
std::string Bytes(T value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// A click on a row's check box (column 0) of a dialog's setup list.
void ClickListRowCheck(CWnd& dialog, int nListId, int nRow);
