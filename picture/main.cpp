// tilmera-picture: draws one solution of a solution file as an SVG or PNG picture.
// Run with --help for the options. It makes no Qt application object: painting on
// an image or an SVG generator needs none, so it runs without a display.
#include "picture/RunPicture.h"

#include <iostream>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return RunTilmeraPicture(arguments, std::cout, std::cerr);
}
