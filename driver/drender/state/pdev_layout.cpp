// Compiles the device-state records once, so that their layout checks run
// with every build of the renderer.
#include <vx/page_settings.h>
#include <vx/pdev.h>
#include <vx/pdev_defaults.h>
