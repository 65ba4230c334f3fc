// tilmera-solve as a function of its arguments: dispatches to the command and
// turns every error into one line on `err` and an exit status.
#pragma once

#include <ostream>
#include <string>
#include <vector>

int RunTilmeraSolve(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                    bool errIsTerminal);
