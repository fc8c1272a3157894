// The value providers the job header composer has so far: the job's identity,
// its copy count and the user and department of its authentication. Further
// names join this table; a name it lacks gives an empty value.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include <plat/win.h>
#include <vx/pdev.h>

#include "pjl/job_value_sources.h"
#include "pjl_header/pjl_template_line.h"
#include "pjl_header/pjl_value_provider.h"

namespace {

LPCWSTR g_user_name_for_testing = nullptr;

using Request = PjlValueRequest;
using Kind = PjlSourceKind;
using Origin = PjlValueOrigin;

const OEMDEV& Job(const Request& r) { return r.pdev->DevMode.devmode.oem; }

// A UTF-16 text of the job in UTF-8 or the ANSI code page, cut at n bytes;
// fails when it is empty, and in UTF-8 also when n is 0.
int Converted(const Request& r, LPCWSTR text) {
  if (text == nullptr || text[0] == 0 || (r.use_utf8 && r.n == 0)) return 0;
  if (r.use_utf8) return WideToUtf8Text(text, -1, r.destination, r.n) ? 1 : 0;
  WideToCodePageText(text, -1, r.destination, r.n, CP_ACP);
  return 1;
}

// An 8-bit text field of `size` bytes, not necessarily terminated.
int OutsideField(const Request& r, const char* field, size_t size) {
  char text[kPjlValueCapacity] = {};
  std::memcpy(text, field, std::min(size, sizeof text - 1));
  return CopyPjlOutsideValue(text, r.use_utf8, r.destination, r.n);
}

int Decimal(const Request& r, long value) {
  char text[24] = {};
  std::snprintf(text, sizeof text, "%ld", value);
  return CopyPjlValue(text, r.use_utf8, r.destination, r.n);
}

int UserName(const Request& r) {
  if (g_user_name_for_testing != nullptr) return Converted(r, g_user_name_for_testing);
  const DWORD job = r.pdev->dwJobId != 0 ? r.pdev->dwJobId : r.pdev->dwLastJobId;
  const int kind = r.use_utf8 ? kPjlTextUtf8 : kPjlTextAnsi;
  return GetJobUserName(r.pdev->hPrinter, r.destination, r.n, kind, job) ? 1 : 0;
}

int DateStamp(const Request& r) {
  return OutsideField(r, r.pdev->szDateStamp, sizeof r.pdev->szDateStamp);
}
int JobName(const Request& r) { return Converted(r, r.pdev->szDocName); }
int JobNameCustom(const Request& r) { return Converted(r, Job(r).szJobName); }
int HostName(const Request& r) {
  return GetJobHostName(r.pdev, r.n, r.destination, r.use_utf8 ? kPjlTextUtf8 : kPjlTextAnsi) ? 1 : 0;
}
int DriverJobId(const Request& r) {
  return OutsideField(r, r.pdev->szDriverJobId, sizeof r.pdev->szDriverJobId);
}
int Copies(const Request& r) { return Decimal(r, Job(r).nCopies); }
int Fails(const Request&) { return 0; }
int PublicUser(const Request& r) { return CopyPjlValue("Public", r.use_utf8, r.destination, r.n); }
int RecipientUserName(const Request& r) { return Converted(r, Job(r).szUserName); }
int DepartmentName(const Request& r) {
  return OutsideField(r, Job(r).szDepartmentName, sizeof Job(r).szDepartmentName);
}
int ServerSetting(const Request& r) { return Decimal(r, Job(r).nServerSetting); }

constexpr PjlValueProvider kProviders[] = {
    {"UserName", Kind::kApi, Origin::kOutside, UserName},
    {"DateStamp", Kind::kApi, Origin::kOutside, DateStamp},
    {"JobName", Kind::kApi, Origin::kOutside, JobName},
    {"JobNameCustom", Kind::kOther, Origin::kOutside, JobNameCustom},
    {"HostName", Kind::kOther, Origin::kOutside, HostName},
    {"DriverJobId", Kind::kOther, Origin::kOutside, DriverJobId},
    {"Copies", Kind::kOther, Origin::kDataFile, Copies},
    {"SecurePrintId", Kind::kAny, Origin::kOutside, Fails},
    {"BoxNum", Kind::kAny, Origin::kOutside, Fails},
    {"BoxFileName", Kind::kAny, Origin::kOutside, Fails},
    {"PublicUser", Kind::kOther, Origin::kDataFile, PublicUser},
    {"RecipientUserName", Kind::kOther, Origin::kOutside, RecipientUserName},
    {"DepartmentName", Kind::kOther, Origin::kOutside, DepartmentName},
    {"ServerSetting", Kind::kOther, Origin::kDataFile, ServerSetting},
};

}  // namespace

std::span<const PjlValueProvider> PjlValueProviders() { return kProviders; }

const PjlValueProvider* FindPjlValueProvider(LPCSTR name) {
  if (name == nullptr) return nullptr;
  for (const PjlValueProvider& p : kProviders)
    if (std::strcmp(p.name, name) == 0) return &p;
  return nullptr;
}

void SetPjlUserNameForTesting(LPCWSTR name) { g_user_name_for_testing = name; }
