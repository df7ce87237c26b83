/*
 * Hands the arguments after the program name, with console streams, to RunCli.
 */
#include "cli/cli_commands.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return tailgate::RunCli(std::move(args), tailgate::CurrentFolderEnvironment(), std::cout, std::cerr);
}
