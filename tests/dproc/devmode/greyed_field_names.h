// Fields a page greys or hides whose other values still change the printed
// job, each named with its reason, for the sweeps that print them: the hand
// rows of hidden_field_job_test.cpp and the pages' own states of
// page_state_job_test.cpp. A name holds while the record holds every
// "field=value" of its `state`; each sweep fails a name once no value of its
// field changes the job any more, so a mended fault loses its name.
#pragma once

#include <vector>

namespace greyednames {

struct Named {
  const char* state;
  const char* key;
  const char* reason;
};

inline constexpr char kPatternLists[] =
    "the header's CPPATTERN and CPPATTERN2 lists name the print items whatever the switch, beside "
    "COPYPROTECT=OFF, which tells the device to print none of them";
inline constexpr char kIdentityScale[] =
    "an identity SetPageScale: the reduction scale is written whenever the margin mode is reduction, and the "
    "reduction is 1 while Binding Shift is off; the pages draw the same";

// Changes meant to show.
inline const std::vector<Named> kShownOnPurpose = {
    {"nDuplex=3", "nPageLayout",
     "a booklet takes the order of its two cells from the N-up page order, and the settings preview draws "
     "that order too (views/paper_view_numbers.cpp)"},
    {"nDuplex=3", "nBindingMode", kIdentityScale},
    {"bBinding=0", "nBindingMode", kIdentityScale},
    {"bCopyProtect=0", "nStampType", kPatternLists},
    {"bCopyProtect=0", "bTimeDate", kPatternLists},
    {"bCopyProtect=0", "bSerialNo", kPatternLists},
    {"bCopyProtect=0", "bDistributionNumber", kPatternLists},
    {"bCopyProtect=0", "bJobNumber", kPatternLists},
};

// Faults the sweeps found that their owners have still to mend: each named
// with what the job prints.
inline const std::vector<Named> kOpenFaults = {
    {"nDuplex=3", "nBinding",
     "the header's BINDING (TOP, LEFT or RIGHT for one booklet of a portrait document) follows the binding "
     "edge the booklet greys, not the booklet's opening"},
};

}  // namespace greyednames
