// What demo mode passes to the simulator it starts.
#pragma once

#include <windows.h>

#include "framework/String.h"

// The simulator's command line for a demo recording: its quoted path, /EQ: with the model of the
// demo kind (0 VQ51, 1 VQ51X, 2 VQ57, 3 VQ58), /DATA: with the quoted working archive, /EQCOUNT:
// for more than one instrument, /HWD: with the frame's window as 8 hexadecimal digits and, at the
// debug log level, /DEBUG. Empty for a kind outside 0..3.
CString BuildSimulatorCommandLine(const CString& strSimulator, int nKind, const CString& strData, int nCount,
                                  HWND hFrame, bool bDebug);
