// Runs a command handler so that an error it raises is shown to the user and the
// program goes on, instead of the error leaving the event loop. A file's error is
// shown with its reason after its own text.
#pragma once

#include <functional>

void RunGuarded(const std::function<void()>& command);
