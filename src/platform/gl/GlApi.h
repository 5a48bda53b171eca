#pragma once

// The OpenGL 3.3 core entry points, linked directly from Mesa's libGL (no loader needed there).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
