#pragma once
// OpenGL entry points up to the framebuffer objects, as the system's GL library exports them.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
