// The program: the application object with the program's pages and views; those not built yet
// are placeholders.
#include "shell/PlaceholderView.h"

CVoltaryxApp theApp(kPlaceholderClasses);
