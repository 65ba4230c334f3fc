// Runs a command handler so that an error it raises is shown to the user and the
// program goes on, instead of the error leaving the event loop.
#pragma once

#include <functional>

void RunGuarded(const std::function<void()>& command);
