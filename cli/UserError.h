// A mistake the user can correct (a missing file, a bad option, a box of the wrong
// size, a file that is not a solution file): reported on one line, exit status 2.
#pragma once

#include <stdexcept>

class UserError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int EXIT_USER_ERROR = 2;
