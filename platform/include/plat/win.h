// Everything of the platform that module code includes, in one header.
#pragma once

#include <plat/base.h>
#include <plat/kernel.h>
#include <plat/registry.h>
#include <plat/security.h>
#include <plat/winspool.h>
