// Rules of the special items that live in their own sources.
#pragma once

#include "pjl_header/pjl_job_header.h"

void UserAuthenticationItem(PjlHeaderWalk& walk);
void AccountTrackItem(PjlHeaderWalk& walk);
