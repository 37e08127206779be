#pragma once

#include <QSurfaceFormat>

// The surface format every window of the app is made with, so that the coin's 3D scene renders
// in whichever window shows it: depth and stencil buffers and, with desktop OpenGL, a core
// profile of at least 4.3 where the driver gives one (3.3 where it gives no more, the least
// the 3D renderer works with). Ask for it once the application exists and before any window:
// it may make a short-lived OpenGL context to learn what the driver gives.
QSurfaceFormat coinSceneSurfaceFormat();
