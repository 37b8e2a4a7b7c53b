// What each document template of the program makes: the pages and views built so far, and
// placeholders for the rest.
#pragma once

#include "shell/VoltaryxApp.h"

const DocTemplateClassTable& ProgramDocTemplateClasses();
