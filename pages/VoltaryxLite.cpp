// The program: the application object with the program's pages and views.
#include "pages/ProgramClasses.h"

CVoltaryxApp theApp(ProgramDocTemplateClasses());
