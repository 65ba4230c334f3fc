// tilmera-solve: packs a piece set into a box given as a text picture, or shows what
// a solution file holds. Run with --help for the options.
#include "Run.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return RunTilmeraSolve(arguments, std::cout, std::cerr,
                           Terminals{isatty(STDOUT_FILENO) != 0, isatty(STDERR_FILENO) != 0});
}
