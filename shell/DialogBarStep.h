// The dialog bars of the assistant steps: each carries a title banner with the step's name, and
// answers the frame's activation notices. Connect, File and Exit are nothing more; Setting and
// Measure build on the instrument choice (DialogBarEquipment.h).
#pragma once

#include "controls/StaticBitmap.h"
#include "core/Types.h"
#include "framework/DialogBar.h"

// A step's banner: bitmap, icon, and the label's language text (group, number) with its built-in
// text.
struct StepTitleRow
{
    UINT m_nImageId;
    UINT m_nIconId;
    LanguageGroup m_nGroup;
    int m_nTextId;
    LPCWSTR m_pszDefault;
};

// The language text number of every banner's label in its step's group.
constexpr int kStepTitleTextId = 13;

class CDialogBarStep : public CDialogBar
{
public:
    // Construction
    explicit CDialogBarStep(const StepTitleRow& title) : m_title(title) {}

    // Operations
    // The banner, and the bar's other texts, in the current language.
    virtual void updateTitle();

    // Overridables
    BOOL OnInitDialog() override;
    // The frame's activation notices, which these bars only acknowledge.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CStaticBitmap m_wndTitle;

protected:
    const StepTitleRow& m_title;
};

class CDialogBarConnect : public CDialogBarStep
{
public:
    CDialogBarConnect();
};

class CDialogBarFile : public CDialogBarStep
{
public:
    CDialogBarFile();
};

class CDialogBarExit : public CDialogBarStep
{
public:
    CDialogBarExit();
};
