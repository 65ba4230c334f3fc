// The options of tilmera-picture, parsed into one plain record, and its usage text.
#pragma once

#include "drawing/PackingPicture.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A mistake the user can correct (a bad option, a missing file, a solution that is
// not there): reported on one line, exit status 2.
class PictureUserError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kExitUserError = 2;

struct PictureOptions {
    enum class Action { Draw, Help, Version };

    Action action = Action::Draw;
    std::int32_t cellSize = kDefaultPictureCellSize;
    std::string solutionFile;
    std::int32_t solution = 0; // from 1
    std::string pictureFile;
};

// Raises PictureUserError for an unknown option, a bad value, or not exactly a
// solution file, a solution number and a picture file.
PictureOptions ParsePictureOptions(const std::vector<std::string>& arguments);

std::string PictureUsageText();
