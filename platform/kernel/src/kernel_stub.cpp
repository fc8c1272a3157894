// Placeholder until the kernel area's files land.
#include <plat/kernel.h>
