// The program: the application object with the program's pages and views (those not built yet
// are placeholders) and the display layer's windows.
#include "display/ProgramDisplay.h"
#include "shell/PlaceholderView.h"

CVoltaryxApp theApp(kPlaceholderClasses, ProgramDisplayServices());
