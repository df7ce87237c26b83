// Writes the bash completion file of tailgate-cli, made from its table of
// commands, to the path given: the build runs it, the package installs it.
#include "cli/cli_table.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: tailgate-cli-completion FILE\n";
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << tailgate::cli::BashCompletion();
    file.close();
    if (!file) {
        std::cerr << "tailgate-cli-completion: could not write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
