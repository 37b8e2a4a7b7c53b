// What the custom controls read of the running program: the configuration store (language
// texts, the language list, the manual files), the main frame's measurement state and the
// Windows version the program started on. The application implements CControlHost and installs
// it at start; until then the controls see no store, an idle frame and the system's own
// version (tests install a host of their own).
#pragma once

#include <windows.h>

#include "core/Types.h"
#include "framework/String.h"

class CConfigData;
class CFont;

class CControlHost
{
public:
    virtual ~CControlHost() = default;
    // Null when the program has no configuration store.
    virtual CConfigData* GetConfigData() = 0;
    // The main frame's MeasureState: 0 idle, 1 measuring, 2 stopping, 3 single update.
    virtual int GetMeasureState() = 0;
    virtual DWORD GetWindowsMajorVersion() = 0;
};

// The installed host, or the built-in one.
CControlHost& VxGetControlHost();
// Installs pHost (null: the built-in one again) and returns the previous one.
CControlHost* VxSetControlHost(CControlHost* pHost);

// The language text of (group, number); empty without a store or when the language has none.
CString ControlLanguageText(LanguageGroup group, int nId);

// The name of the current user-interface language; empty without a store.
CString CurrentLanguageName();

// The label font of the controls: the system's default GUI font, with the face "MS Shell Dlg 2"
// when the current language is named exactly "Russian", at the given logical height (0 keeps
// the GUI font's height), width 0 and weight. FALSE when no font could be made.
BOOL CreateLabelFont(CFont& font, int nHeight, int nWeight);
