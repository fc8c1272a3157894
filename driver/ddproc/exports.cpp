// Exports of VORMEX_D for the other modules of the driver.
#include <vx/export.h>
