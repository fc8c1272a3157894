// Finding the provider of a placeholder name, and the providers of the job's
// identity: user, document, host, job identifier, date, copy count, e-mail
// address, access number and the secure print password.
#include <cstring>

#include <vx/credential_text.h>
#include <vx/oemdev_access.h>
#include <vx/pdev.h>

#include "pjl/job_value_sources.h"
#include "pjl_header/pjl_value_forms.h"

namespace {

// Maps a placeholder name to the provider that writes its value, and supplies the providers of the
// job's identity. FindPjlValueProvider walks the groups in order and returns a pointer into a
// provider table; the caller then runs that entry's source with a request. The identity providers
// read the PDEV and its settings and leave the writing to the shared forms, except that user and
// host names come from job queries that write to the destination themselves.
LPCWSTR g_user_name_for_testing = nullptr;

using Kind = PjlSourceKind;
using Origin = PjlValueOrigin;

int UserName(const PjlRequest& r) {
  if (g_user_name_for_testing != nullptr) return PjlConverted(r, g_user_name_for_testing);
  // A zero dwJobId means no current job number, so the last job's number is used for the query.
  const DWORD job = r.pdev->dwJobId != 0 ? r.pdev->dwJobId : r.pdev->dwLastJobId;
  const int kind = r.use_utf8 ? kPjlTextUtf8 : kPjlTextAnsi;
  return GetJobUserName(r.pdev->hPrinter, r.destination, r.n, kind, job) ? 1 : 0;
}

int DateStamp(const PjlRequest& r) {
  return PjlOutsideText(r, r.pdev->szDateStamp, sizeof r.pdev->szDateStamp);
}
// An empty document name makes PjlConverted return 0, which fails the line instead of leaving an
// empty value.
int JobName(const PjlRequest& r) { return PjlConverted(r, r.pdev->szDocName); }
int JobNameCustom(const PjlRequest& r) { return PjlConverted(r, PjlJob(r).szJobName); }
int HostName(const PjlRequest& r) {
  return GetJobHostName(r.pdev, r.n, r.destination, r.use_utf8 ? kPjlTextUtf8 : kPjlTextAnsi) ? 1 : 0;
}
int DriverJobId(const PjlRequest& r) {
  return PjlOutsideText(r, r.pdev->szDriverJobId, sizeof r.pdev->szDriverJobId);
}
int Copies(const PjlRequest& r) { return PjlDecimal(r, "%ld", PjlJob(r).nCopies); }
int EmailAddress(const PjlRequest& r) {
  return PjlOutsideText(r, PjlJob(r).szEmailAddress, sizeof PjlJob(r).szEmailAddress);
}
int AccessNumber(const PjlRequest& r) {
  const DevDMode& area = r.pdev->DevMode.DevDMode;
  return PjlOutsideText(r, area.szAccessNumber, sizeof area.szAccessNumber);
}
int Password(const PjlRequest& r) {
  return PjlCredential(r, PjlJob(r).SecurePrintPass, PjlJob(r).nSecurePrintPassLen);
}
// Names listed with this source fail their line. Removing such an entry would change the result,
// as an unknown name gives an empty value.
int Fails(const PjlRequest&) { return 0; }

constexpr PjlValueProvider kProviders[] = {
    {"UserName", Kind::kApi, Origin::kOutside, UserName},
    {"DateStamp", Kind::kApi, Origin::kOutside, DateStamp},
    {"JobName", Kind::kApi, Origin::kOutside, JobName},
    {"JobNameCustom", Kind::kOther, Origin::kOutside, JobNameCustom},
    {"HostName", Kind::kOther, Origin::kOutside, HostName},
    {"DriverJobId", Kind::kOther, Origin::kOutside, DriverJobId},
    {"Copies", Kind::kOther, Origin::kDataFile, Copies},
    {"EmailAddress", Kind::kOther, Origin::kOutside, EmailAddress},
    {"AccessNumber", Kind::kOther, Origin::kOutside, AccessNumber},
    {"SecurePrintId", Kind::kAny, Origin::kOutside, Fails},
    {"Password", Kind::kOther, Origin::kOutside, Password},
    {"BoxNum", Kind::kAny, Origin::kOutside, Fails},
    {"BoxFileName", Kind::kAny, Origin::kOutside, Fails},
};

using Group = std::span<const PjlValueProvider> (*)();
// The order matters for a name present in two groups: the earlier group wins.
constexpr Group kGroups[] = {PjlIdentityValueProviders, PjlPaperValueProviders,  PjlFinishingValueProviders,
                             PjlStampValueProviders,    PjlAuthValueProviders,   PjlPerPageValueProviders};

}  // namespace

std::span<const PjlValueProvider> PjlIdentityValueProviders() { return kProviders; }

// Matching is case-sensitive and exact, apart from the numbered names. "PPSIndex3" matches no
// entry, then its first eight characters lead to a second search for plain "PPSIndex". That search
// must find an exact entry, since the prefix test would match again.
const PjlValueProvider* FindPjlValueProvider(LPCSTR name) {
  if (name == nullptr) return nullptr;
  for (Group group : kGroups) {
    for (const PjlValueProvider& p : group())
      if (std::strcmp(p.name, name) == 0) return &p;
  }
  // "PPSIndex" followed by a number: matched by its first eight characters.
  if (std::strncmp(name, "PPSIndex", 8) == 0) return FindPjlValueProvider("PPSIndex");
  return nullptr;
}

// The pointer is stored, not the text, so the string must outlive its use.
void SetPjlUserNameForTesting(LPCWSTR name) { g_user_name_for_testing = name; }
