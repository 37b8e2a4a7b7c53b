// The document templates of the steps and measurement views, and the instrument slots the views
// show.
#include "shell/VoltaryxApp.h"

#include "core/Log.h"
#include "core/PrivateMessages.h"
#include "core/Types.h"
#include "framework/Document.h"
#include "framework/View.h"
#include "resources/resource.h"
#include "shell/MainFrame.h"
#include "shell/VoltaryxDoc.h"

namespace
{
constexpr int kMeasureKindCount = MEASURE_VIEW_KIND_COUNT;

void logSlotChange(LPCWSTR pszMethod, int nOld, int nNew)
{
    CString strDetail;
    strDetail.Format(L"Equipment %d -> %d", nOld, nNew);
    WriteLog(eLogLevel_Debug, strDetail, L"", L"CVoltaryxApp", pszMethod, L"EqChange");
}
}

// The row number is a shared key: m_classes holds the frame and view classes under the same index,
// so both must keep the same order. Row 0 has to stay Connect, because registerDocTemplates(true)
// registers just that row. A kind of -1 marks rows outside the Measure step.
const DocTemplateRow kDocTemplateRows[DOC_TEMPLATE_COUNT] = {
    {IDR_STEP_PAGE, eAssistStep_Connect, -1},
    {IDR_STEP_PAGE, eAssistStep_Setting, -1},
    {IDR_MEASURE_NUMERIC, eAssistStep_Measure, eMeasureViewKind_Numeric},
    {IDR_MEASURE_NUMERICLIST, eAssistStep_Measure, eMeasureViewKind_NumericList},
    {IDR_MEASURE_NUMERICMATRIX, eAssistStep_Measure, eMeasureViewKind_NumericMatrix},
    {IDR_MEASURE_TREND, eAssistStep_Measure, eMeasureViewKind_Trend},
    {IDR_MEASURE_BAR, eAssistStep_Measure, eMeasureViewKind_Bar},
    {IDR_MEASURE_WAVE, eAssistStep_Measure, eMeasureViewKind_Wave},
    {IDR_STEP_PAGE, eAssistStep_File, -1},
    {IDR_STEP_PAGE, eAssistStep_Exit, -1},
};

// The kind counts only for the Measure step. Setting with kind 0 finds row 1 although that row
// holds -1, while Measure with the trend kind passes rows 2 to 4 and returns 5. The result is -1
// when no row matches.
int DocTemplateRowOf(int nStep, int nKind)
{
    for (int nRow = 0; nRow < DOC_TEMPLATE_COUNT; ++nRow)
    {
        const DocTemplateRow& row = kDocTemplateRows[nRow];
        if (row.m_nStep == nStep && (nStep != eAssistStep_Measure || row.m_nKind == nKind))
            return nRow;
    }
    return -1;
}

// Returns a reference to the member itself, so registerDocTemplates can store through it and the
// lookups read the same place. nRow indexes the table directly and must be a valid row.
CMultiDocTemplate*& CVoltaryxApp::templateOfRow(int nRow)
{
    switch (kDocTemplateRows[nRow].m_nStep)
    {
    case eAssistStep_Connect:
        return m_pTemplateConnect;
    case eAssistStep_Setting:
        return m_pTemplateSetting;
    case eAssistStep_Measure:
        return m_pTemplateMeasure[kDocTemplateRows[nRow].m_nKind];
    case eAssistStep_File:
        return m_pTemplateFile;
    default:
        return m_pTemplateExit;
    }
}

// The cast only lets this const lookup share templateOfRow; the pointer is read and not replaced.
CMultiDocTemplate* CVoltaryxApp::templateOf(int nStep, int nKind) const
{
    const int nRow = DocTemplateRowOf(nStep, nKind);
    return nRow < 0 ? nullptr : const_cast<CVoltaryxApp*>(this)->templateOfRow(nRow);
}

// Registration takes two calls, true for row 0 and false for the rest. Repeating one would
// overwrite the stored pointers and add the same templates again.
BOOL CVoltaryxApp::registerDocTemplates(bool bConnectOnly)
{
    const int nFirst = bConnectOnly ? 0 : 1;
    const int nEnd = bConnectOnly ? 1 : DOC_TEMPLATE_COUNT;
    for (int nRow = nFirst; nRow < nEnd; ++nRow)
    {
        CMultiDocTemplate* pTemplate =
            new CMultiDocTemplate(kDocTemplateRows[nRow].m_nResourceId, AfxCreateObject<CVoltaryxDoc>,
                                  m_classes[nRow].m_pFrameClass, m_classes[nRow].m_pViewClass);
        templateOfRow(nRow) = pTemplate;
        // The application's template list owns the template from here; the member pointer only
        // refers to it.
        AddDocTemplate(pTemplate);
    }
    return TRUE;
}

// For the Measure step a negative nKind opens each registered kind, any other value just that
// kind. The dialog bar switches even if no view could be opened, but not for a step without a
// template.
void CVoltaryxApp::openStepView(int nStep, int nKind)
{
    CMainFrame* pFrame = GetMainFrame();
    if (nStep == eAssistStep_Measure)
    {
        for (int k = 0; k < kMeasureKindCount; ++k)
        {
            if (nKind >= 0 && k != nKind)
                continue;
            // A view that could not be opened is not counted as open.
            if (m_pTemplateMeasure[k] && m_pTemplateMeasure[k]->OpenDocumentFile(nullptr))
                m_nOpenMeasureViews |= 1 << k;
        }
    }
    else if (CMultiDocTemplate* pTemplate = templateOf(nStep, nKind))
    {
        pTemplate->OpenDocumentFile(nullptr);
    }
    else
    {
        return;
    }
    if (pFrame)
        pFrame->showStepDialogBar(nStep);
}

// nIndex counts from 0 again in each document, so the first document with more than nIndex views
// supplies the result. If each document has one view, index 1 gives null however many are open.
CView* CVoltaryxApp::GetView(int nStep, int nKind, int nIndex) const
{
    const CMultiDocTemplate* pTemplate = templateOf(nStep, nKind);
    if (!pTemplate)
        return nullptr;
    POSITION docPos = pTemplate->GetFirstDocPosition();
    while (docPos)
    {
        const CDocument* pDoc = pTemplate->GetNextDoc(docPos);
        POSITION viewPos = pDoc->GetFirstViewPosition();
        for (int nCount = 0; viewPos; ++nCount)
        {
            CView* pView = pDoc->GetNextView(viewPos);
            if (nCount == nIndex)
                return pView;
        }
    }
    return nullptr;
}

std::vector<CView*> CVoltaryxApp::GetMeasureViews(int nKindMask, bool bSecondPane) const
{
    std::vector<CView*> views;
    for (int k = 0; k < kMeasureKindCount; ++k)
    {
        // Bit k stands for kind k, as in m_nOpenMeasureViews: a mask of 5 selects kinds 0 and 2.
        if (!(nKindMask & (1 << k)))
            continue;
        // Only the numeric list is asked for a view at index 1; a pane that does not exist gives
        // null and is left out.
        const int nPanes = bSecondPane && k == eMeasureViewKind_NumericList ? 2 : 1;
        for (int nPane = 0; nPane < nPanes; ++nPane)
        {
            if (CView* pView = GetView(eAssistStep_Measure, k, nPane))
                views.push_back(pView);
        }
    }
    return views;
}

// The parent is asked by message whether it is a split frame. The answer 1 moves one level up, so
// that the caller gets the frame around the whole split and not one part of it.
CWnd* MeasureViewFrame(CView* pView)
{
    CWnd* pFrame = pView->GetParent();
    if (pFrame && pFrame->SendMessage(eMessage_IsSplitFrame) == 1)
        pFrame = pFrame->GetParent();
    return pFrame;
}

// The close is sent, not posted, so the document may already be gone when this returns; callers
// must not use pDoc afterwards.
void CVoltaryxApp::closeFirstView(CDocument* pDoc)
{
    POSITION viewPos = pDoc->GetFirstViewPosition();
    if (!viewPos)
        return;
    if (CWnd* pFrame = MeasureViewFrame(pDoc->GetNextView(viewPos)))
        pFrame->SendMessage(WM_CLOSE);
}

void CVoltaryxApp::closeMeasureView(int nKind)
{
    if (nKind < 0 || nKind >= kMeasureKindCount || !m_pTemplateMeasure[nKind])
        return;
    // The walk stands on the next document before this one closes and leaves the list.
    POSITION docPos = m_pTemplateMeasure[nKind]->GetFirstDocPosition();
    while (docPos)
    {
        closeFirstView(m_pTemplateMeasure[nKind]->GetNextDoc(docPos));
        // Clears only this kind's bit: for kind 3, 13 becomes 5.
        m_nOpenMeasureViews &= ~(1 << nKind);
    }
}

void CVoltaryxApp::CloseOtherGraphView(int nKeepStep)
{
    CWaitCursor wait;
    for (int nRow = 0; nRow < DOC_TEMPLATE_COUNT; ++nRow)
    {
        CMultiDocTemplate* pTemplate = templateOfRow(nRow);
        if (kDocTemplateRows[nRow].m_nStep == nKeepStep || !pTemplate)
            continue;
        POSITION docPos = pTemplate->GetFirstDocPosition();
        // GetNextDoc advances docPos before the document closes, so the walk does not depend on
        // the closed one.
        while (docPos)
            closeFirstView(pTemplate->GetNextDoc(docPos));
    }
}

// Choosing the current slot again still notifies the view, unlike SetMeasureEquipment, which
// returns early.
void CVoltaryxApp::SetSettingEquipment(int nSlot)
{
    logSlotChange(L"SetSettingEquipment", m_nSettingEquipment, nSlot);
    m_nSettingEquipment = nSlot;
    if (CView* pView = GetView(eAssistStep_Setting, 0, 0))
        pView->SendMessage(eMessage_ChangeEquipment, 0, nSlot);
}

void CVoltaryxApp::SetMeasureEquipment(int nSlot)
{
    logSlotChange(L"SetMeasureEquipment", m_nMeasureEquipment, nSlot);
    if (nSlot == m_nMeasureEquipment)
        return;
    const int nOldSlot = m_nMeasureEquipment;
    const std::vector<CView*> views = GetMeasureViews();
    // Without shown views (off the Measure step) the old instrument's layout was stored when the
    // step was left; storing now would replace it with one of no open view.
    const bool bViewsShown = !views.empty() || m_nAssistStep == eAssistStep_Measure;
    if (bViewsShown)
        StoreMeasureLayout(nOldSlot);
    m_nMeasureEquipment = nSlot;
    // Posted, so this method does not wait for the views. The old slot travels along because
    // m_nMeasureEquipment already holds the new one.
    for (CView* pView : views)
        pView->PostMessage(eMessage_ChangeEquipment, nOldSlot, nSlot);
    if (bViewsShown)
        ApplyMeasureLayout(nSlot);
}

// A layout has two parts: the frame's layout file and the view values kept in the ini for the
// slot. Without a main frame neither is written.
void CVoltaryxApp::StoreMeasureLayout(int nSlot)
{
    CMainFrame* pFrame = GetMainFrame();
    if (!pFrame)
        return;
    pFrame->SaveLayoutFile(m_ConfigData.m_strLayoutPath);
    m_ConfigData.SaveViewLayout(m_ConfigData.m_strIniPath, nSlot);
}

void CVoltaryxApp::ApplyMeasureLayout(int nSlot)
{
    CMainFrame* pFrame = GetMainFrame();
    if (!pFrame)
        return;
    // Runs in the reverse order of StoreMeasureLayout: the slot's ini values first, then the
    // frame's layout file.
    m_ConfigData.LoadViewLayout(m_ConfigData.m_strIniPath, nSlot);
    pFrame->LoadLayoutFile(m_ConfigData.m_strLayoutPath);
}
