// Setup.exe: a window program without windows; everything it does is in RunDriverSetup.
#include "setup/driversetup/DriverSetup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    return RunDriverSetup();
}
