#include "platform/core/Application.h"

// Decided in one place, so that every file agrees on what kind of build this is.
#ifdef NDEBUG
bool Application::_developmentBuild = false;
#else
bool Application::_developmentBuild = true;
#endif
