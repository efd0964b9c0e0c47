#pragma once
// Two ways to get help, both of which end the program: the local documentation and the online
// help page on the maker's web server, which the window shell opens once the program has shut
// down. Without a configured web server the online button is disabled.
#include "frontend/screens/ContextMenu.h"

class UrlButton;

class ContextHelp : public ContextMenu {
public:
    static constexpr const char* DOCUMENTATION_FILE = "./readme.htm";
    static constexpr const char* ONLINE_HELP_PATH = "/zk4/onlinehelp.php";

    ContextHelp();

    UrlButton* pDocumentation;
    UrlButton* pOnlineHelp;
};
