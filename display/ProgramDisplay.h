// The display layer's windows as the shell asks for them: the communication-failure note, the
// integration setup dialog and the LED readouts of the Measure bar.
#pragma once

#include "shell/DisplayServices.h"

DisplayServices ProgramDisplayServices();
