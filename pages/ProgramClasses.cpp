#include "pages/ProgramClasses.h"

#include "pages/AssistantConnect.h"
#include "pages/AssistantSetting.h"
#include "shell/PlaceholderView.h"

namespace
{

DocTemplateClassTable programClasses()
{
    DocTemplateClassTable classes = kPlaceholderClasses;
    classes[DocTemplateRowOf(eAssistStep_Connect, -1)].m_pViewClass = AfxCreateObject<CAssistantConnect>;
    classes[DocTemplateRowOf(eAssistStep_Setting, -1)].m_pViewClass = AfxCreateObject<CAssistantSetting>;
    return classes;
}

} // namespace

const DocTemplateClassTable& ProgramDocTemplateClasses()
{
    static const DocTemplateClassTable classes = programClasses();
    return classes;
}
