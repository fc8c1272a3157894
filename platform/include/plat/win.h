// Everything of the platform that module code includes, in one header.
#pragma once

#include <plat/base.h>
#include <plat/kernel.h>
#include <plat/actctx.h>
#include <plat/winnls.h>
#include <plat/nb30.h>
#include <plat/resources.h>

#include <plat/registry.h>
#include <plat/security.h>
#include <plat/winspool.h>


#include <plat/wingdi.h>
#include <plat/winuser.h>
#include <plat/commctrl.h>
#include <plat/shellapi.h>
#include <plat/commdlg.h>
#include <plat/oemui.h>
#include <plat/prsht.h>
#include <plat/compstui.h>
#include <plat/winddi.h>
#include <plat/printdc.h>
