#include "support/FatalErrorCatcher.h"

#include "platform/FatalExit.h"
#include "platform/MessageBox.h"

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
