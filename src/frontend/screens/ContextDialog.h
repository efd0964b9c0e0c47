#pragma once
// The message box: a screen drawn over the screen below it with a text and up to two buttons; the
// answer (0 first button, 1 second, -1 none) goes to an integer its opener owns. Create it, set the
// fields, call layout, then push it; the context manager deletes it when it pops it.
#include <string>
#include <string_view>

#include "core/screens/Context.h"
#include "platform/gfx/Vector3.h"

class MenuItemButton;

class ContextDialog : public Context {
public:
    ContextDialog();
    ~ContextDialog() override;
    // The first time only: the "pop" sound.
    void onEnter(bool bFirstTime) override;
    // Ticks the buttons, then answers and finishes for a clicked one (the second wins a tie).
    void tickContents(double time, double dt) override;
    // The screen below as it stands (not ticked), then the dialog's own children.
    void renderContents() override;

    // Builds the panel, the text lines and one button per label from the fields, centred on
    // position, and resets the answer; with at most one button any fire key or mouse button
    // closes the dialog. Needs the medium and large fonts.
    void layout();

    // The text as the dialog shows it: control bytes left out, colour markup kept only when it
    // reads as "{RRGGBB}" after its mark (broken markup shows as plain text).
    static std::string displayableText(std::string_view text);

    Vector3 position;
    std::string title;
    std::string text;
    std::string firstLabel;   // empty: no first button
    std::string secondLabel;  // empty: no second button
    i32* pResult = nullptr;   // not owned
    MenuItemButton* pFirstButton = nullptr;
    MenuItemButton* pSecondButton = nullptr;

private:
    void answer(i32 result);
};
