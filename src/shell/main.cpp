/*
 * Hands the command line to the global application object.
 */
#include "shell/CGameApp.h"

int main(int argc, char** argv)
{
    return theApp.run(argc, argv);
}
