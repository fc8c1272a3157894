// One GetRequest of one variable through the module's call table, inside the
// session of one export: the binding list is built from the OID text and
// released with the object, and the reply is judged against the question.
#pragma once

#include <ddproc/device_queries.h>
#include <ddproc/snmp.h>

namespace vx::ddproc {

// The common start of a query export: the SNMP layer is ready and the caller
// gave a host and, where the export takes a list, the list. A missing
// argument sets ERROR_INVALID_PARAMETER.
bool QueryMayStart(LPCSTR host, bool list_given = true);

// A session of one export: Open with the device's host and the module's
// community, Close when it goes. All its requests share one time limit, the
// time-out once for every send (1 + the retries), counted from Open: a
// request once the limit has passed, or answered after it, fails as a
// time-out, and so does every request after one that timed out.
class SnmpSession {
 public:
  SnmpSession(LPCSTR host, INT timeout, INT retries);
  ~SnmpSession();
  SnmpSession(const SnmpSession&) = delete;
  SnmpSession& operator=(const SnmpSession&) = delete;
  explicit operator bool() const { return session_ != nullptr; }

  // The table's Request within the session's limit; FALSE with the last
  // error set.
  BOOL Request(SnmpVarBindList* list, AsnInteger32* status, AsnInteger32* index);
  // A request was made in the session, and whether the device answered any
  // (within the limit): a device asked that never answered did not take part.
  bool asked() const { return asked_; }
  bool answered() const { return answered_; }

 private:
  BOOL TimedOut();

  LPSNMP_MGR_SESSION session_ = nullptr;
  ULONGLONG deadline_ = 0;
  bool spent_ = false;
  bool asked_ = false;
  bool answered_ = false;
};

// The type of value a question reads.
enum class SnmpValueKind { kAny, kInteger, kString, kOid };

// What the reply to one variable tells: its value; that the device does not
// have the variable (noSuchName at the variable, an answer without value);
// or nothing (no reply, another error, an error index elsewhere, a value of
// another type than the question reads), which fails the request.
enum class SnmpReply { kValue, kAbsent, kFailed };

class SnmpGet {
 public:
  // Asks base + suffix; the name is cut to 255 characters.
  SnmpGet(SnmpSession& session, LPCSTR base, LPCSTR suffix, SnmpValueKind kind = SnmpValueKind::kAny);
  ~SnmpGet();
  SnmpGet(const SnmpGet&) = delete;
  SnmpGet& operator=(const SnmpGet&) = delete;

  // A reply came back (whatever it says).
  bool answered() const { return answered_; }
  SnmpReply reply() const { return reply_; }
  const SnmpVarBind& binding() const { return list_.list[0]; }
  AsnInteger32 status() const { return status_; }
  AsnInteger32 index() const { return index_; }

 private:
  SnmpVarBindList list_{};
  bool answered_ = false;
  SnmpReply reply_ = SnmpReply::kFailed;
  AsnInteger32 status_ = 0;
  AsnInteger32 index_ = 0;
};

}  // namespace vx::ddproc
