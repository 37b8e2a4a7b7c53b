// The colour buttons of the setup dialogs: a click lets the user choose the button's colour in
// the system's colour dialog.
#pragma once

#include <windows.h>

class CColorButton;
class CWnd;

// Opens the colour dialog at clrColor, owned by pOwner. On OK the chosen colour goes into
// clrColor and the button, which repaints, and the result is true; on Cancel nothing changes.
bool ChooseButtonColor(CWnd* pOwner, CColorButton& button, COLORREF& clrColor);
