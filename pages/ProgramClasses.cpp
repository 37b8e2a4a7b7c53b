#include "pages/ProgramClasses.h"

#include "pages/AssistantConnect.h"
#include "pages/AssistantSetting.h"
#include "pages/AssistantMeasureNumeric.h"
#include "shell/PlaceholderView.h"

namespace
{

DocTemplateClassTable programClasses()
{
    DocTemplateClassTable classes = kPlaceholderClasses;
    classes[DocTemplateRowOf(eAssistStep_Connect, -1)].m_pViewClass = AfxCreateObject<CAssistantConnect>;
    classes[DocTemplateRowOf(eAssistStep_Setting, -1)].m_pViewClass = AfxCreateObject<CAssistantSetting>;
    classes[DocTemplateRowOf(eAssistStep_Measure, eMeasureViewKind_Numeric)].m_pViewClass =
        AfxCreateObject<CAssistantMeasureNumeric>;
    return classes;
}

} // namespace

const DocTemplateClassTable& ProgramDocTemplateClasses()
{
    static const DocTemplateClassTable classes = programClasses();
    return classes;
}
