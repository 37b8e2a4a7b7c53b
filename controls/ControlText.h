// What the custom controls read of the language: texts by group and number, the name of the
// current language, and the label font that depends on it. Without an application object (or
// its store) every text is empty and the language has no name.
#pragma once

#include <windows.h>

#include "core/Types.h"
#include "framework/String.h"

class CConfigData;
class CFont;

// The application's configuration store, or null when there is no application object.
CConfigData* ControlConfigData();

// The language text of (group, number); empty when the language has none.
CString ControlLanguageText(LanguageGroup group, int nId);

// The name of the current user-interface language; empty when there is none.
CString CurrentLanguageName();

// The label font of the controls: the system's default GUI font, with the face "MS Shell Dlg 2"
// when the current language is named exactly "Russian", at the given logical height (0 keeps
// the GUI font's height), width 0 and weight. FALSE when no font could be made.
BOOL CreateLabelFont(CFont& font, int nHeight, int nWeight);
