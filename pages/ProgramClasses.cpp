/*
 * Builds the table that tells which frame and view class each document template creates. It starts
 * from the placeholder table and overwrites the rows that have a real page, so the remaining rows
 * still open a placeholder. The table is built on first use and shared from then on.
 */
#include "pages/ProgramClasses.h"

#include "controls/SplitterFrame.h"
#include "pages/AssistantConnect.h"
#include "pages/AssistantSetting.h"
#include "pages/AssistantExit.h"
#include "pages/AssistantFile.h"
#include "pages/AssistantMeasureNumeric.h"
#include "pages/AssistantMeasureNumericMatrix.h"
#include "pages/MeasureNumlist.h"
#include "pages/AssistantMeasureBar.h"
#include "pages/AssistantMeasureTrend.h"
#include "pages/AssistantMeasureWave.h"
#include "shell/PlaceholderView.h"

namespace
{

DocTemplateClassTable programClasses()
{
    // A copy, so kPlaceholderClasses itself stays unchanged. The entries are pointers to creating
    // functions; no page is made here.
    DocTemplateClassTable classes = kPlaceholderClasses;
    classes[DocTemplateRowOf(eAssistStep_Connect, -1)].m_pViewClass = AfxCreateObject<CAssistantConnect>;
    classes[DocTemplateRowOf(eAssistStep_Setting, -1)].m_pViewClass = AfxCreateObject<CAssistantSetting>;
    // The numeric list lies in the split frame, which makes both panes itself.
    CSplitterFrame::SetPaneViews(AfxCreateObject<CMeasureNumlistHead>, AfxCreateObject<CMeasureNumlistItem>);
    // This row replaces the frame class as well as the view class. The others set m_pViewClass
    // alone and keep the frame of the placeholder row.
    classes[DocTemplateRowOf(eAssistStep_Measure, eMeasureViewKind_NumericList)] = {
        AfxCreateObject<CSplitterFrame>, AfxCreateObject<CMeasureNumlistHead>};
    classes[DocTemplateRowOf(eAssistStep_Measure, eMeasureViewKind_NumericMatrix)].m_pViewClass =
        AfxCreateObject<CAssistantMeasureNumericMatrix>;
    classes[DocTemplateRowOf(eAssistStep_Measure, eMeasureViewKind_Numeric)].m_pViewClass =
        AfxCreateObject<CAssistantMeasureNumeric>;
    classes[DocTemplateRowOf(eAssistStep_File, -1)].m_pViewClass = AfxCreateObject<CAssistantFile>;
    classes[DocTemplateRowOf(eAssistStep_Exit, -1)].m_pViewClass = AfxCreateObject<CAssistantExit>;
    classes[DocTemplateRowOf(eAssistStep_Measure, eMeasureViewKind_Trend)].m_pViewClass = AfxCreateObject<CAssistantMeasureTrend>;
    classes[DocTemplateRowOf(eAssistStep_Measure, eMeasureViewKind_Bar)].m_pViewClass = AfxCreateObject<CAssistantMeasureBar>;
    classes[DocTemplateRowOf(eAssistStep_Measure, eMeasureViewKind_Wave)].m_pViewClass = AfxCreateObject<CAssistantMeasureWave>;
    return classes;
}

} // namespace

const DocTemplateClassTable& ProgramDocTemplateClasses()
{
    // Initialised once, on the first call, and kept until the program ends, so callers may hold on
    // to the reference.
    static const DocTemplateClassTable classes = programClasses();
    return classes;
}
