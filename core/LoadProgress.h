// The progress bar of the instrument being connected: the connect routine sets it up and the
// model drivers step it while they read their setting groups. The application decides what shows it.
#pragma once

#include <windows.h>

class CLoadProgress
{
public:
    virtual ~CLoadProgress() = default;

    virtual void SetRange(short nLower, short nUpper) = 0;
    virtual int SetPos(int nPos) = 0;
    virtual int SetStep(int nStep) = 0;
    // One step on, captioned with what is being loaded now, drawn at once (the loading thread
    // gives the message loop no chance to paint).
    virtual void Step(LPCWSTR pszText) = 0;
};
