// Short forms for the setting list's row tables: a mark field, a model
// switch test, a value text.
#pragma once

#include "setting_list_rows.h"

#define SL_MARK(expr) [](const OEMDEV& s) -> LONG { return LONG(expr); }
#define SL_WHEN(expr) [](const ::vx::dproc::setting_list::FillContext& c) -> bool { \
  [[maybe_unused]] const OEMDEV& s = c.s;                                          \
  return (expr);                                                                    \
}
#define SL_SWITCH(field) SL_WHEN(c.model->field != 0)
#define SL_VALUE(body) [](const ::vx::dproc::setting_list::FillContext& c, LPWSTR out) { \
  [[maybe_unused]] const OEMDEV& s = c.s;                                                \
  body;                                                                                   \
}
