#pragma once
// A one-line text field: while the mouse is over it, typed characters of an allowed set are
// appended up to a length, Backspace removes the last one, a cursor blinks, and the text is copied
// with its terminating zero into a character buffer that its owner provides.
#include <string>

#include "frontend/widgets/MenuItem.h"

class TextEditBox : public MenuItem {
public:
    // The buffer holds at least maxLength + 1 bytes; its zero-terminated content, cut to
    // maxLength, is the first text.
    TextEditBox(float x, float y, float z, const std::string& caption, const std::string& hint, char* buffer,
                i32 maxLength);
    ~TextEditBox() override;
    void tick(double time, double dt) override;
    // The text, with the cursor while it shows, starting left of the point so that it stays put.
    void renderValue(float x, float y, float z) override;
    // After every typed character but Backspace, whether it was taken or not.
    virtual void onTyped();

    // The blank and "!" to "}" but the grave accent.
    static std::string defaultAllowedChars();

    std::string allowedChars;
    std::string text;
    i32 maxLength;
    char* pBuffer;  // not owned
    u8 bCursorOn = 0;

private:
    void type(char c);
};
