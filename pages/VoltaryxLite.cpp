// The program: the application object with the program's pages and views and the display layer's
// windows.
#include "display/ProgramDisplay.h"
#include "pages/ProgramClasses.h"

CVoltaryxApp theApp(ProgramDocTemplateClasses(), ProgramDisplayServices());
