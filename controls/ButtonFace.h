// The face of a push button as the system draws it, for owner-drawn buttons: the visual style's
// push-button part when a theme for "BUTTON" is active, else the classic push-button frame.
#pragma once

#include "framework/DC.h"
#include "framework/Geometry.h"

class CWnd;

// Draws the face of pButton over rc in the state the drawing record's nItemState gives:
// disabled, pressed (selected), defaulted (focused or the dialog's default button) or normal.
void DrawPushButtonFace(CWnd* pButton, CDC& dc, const CRect& rc, UINT nItemState);
