/*
 * Installs both platform hooks for the object's lifetime; the fatal hook throws, so control
 * unwinds from the failing call to the nearest FatalError handler.
 */
#include "support/FatalErrorCatcher.h"

#include "platform/system/FatalExit.h"
#include "platform/system/MessageBox.h"

FatalErrorCatcher::FatalErrorCatcher()
{
    platform::setFatalExitHook([](const std::string& message) { throw FatalError(message); });
    platform::setMessageBoxHook(
        [this](const std::string& caption, const std::string& text) { boxes.push_back({caption, text}); });
}

FatalErrorCatcher::~FatalErrorCatcher()
{
    platform::setFatalExitHook(nullptr);
    platform::setMessageBoxHook(nullptr);
}
