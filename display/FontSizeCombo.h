// The font height box of the numeric views' setup dialogs: an editable drop-down list of the
// heights 6 to 40 in steps of 2, into which at most three characters can be typed. A view row
// keeps a height as its font word: height << 16 (an older form keeps an index in the low word).
#pragma once

#include "framework/Controls.h"

class CFontSizeCombo : public CComboBox
{
public:
    // Fills the list and limits the typed text; the box must exist.
    void Initialize();

    // The height a font word stands for: its high 16 bits, or, when they are 0 (the older
    // form), its low 16 bits x 2 + 6.
    static int HeightOfFontWord(int nFontWord);
    static int FontWordOfHeight(int nHeight) { return nHeight << 16; }
    // The height a text stands for: its leading decimal number when that is above 0, else 12.
    static int HeightOfText(const CString& strText);

    // The height strText stands for; a text that stands for no positive number becomes "12",
    // in strText and in the box.
    int CommitHeight(CString& strText);

    static constexpr int kDefaultHeight = 12;
};
