// One GetRequest of one variable through the module's call table: the
// binding list is built from the OID text and released with the object.
#pragma once

#include <ddproc/device_queries.h>
#include <ddproc/snmp.h>

namespace vx::ddproc {

class SnmpGet {
 public:
  // Asks base + suffix; the name is cut to 255 characters.
  SnmpGet(LPSNMP_MGR_SESSION session, LPCSTR base, LPCSTR suffix);
  ~SnmpGet();
  SnmpGet(const SnmpGet&) = delete;
  SnmpGet& operator=(const SnmpGet&) = delete;

  // An answer came back (its error status may still be set).
  bool answered() const { return answered_; }
  const SnmpVarBind& binding() const { return list_.list[0]; }
  AsnInteger32 status() const { return status_; }
  AsnInteger32 index() const { return index_; }

 private:
  SnmpVarBindList list_{};
  bool answered_ = false;
  AsnInteger32 status_ = 0;
  AsnInteger32 index_ = 0;
};

// The common start of a query export: the SNMP layer is ready and the caller
// gave a host and, where the export takes a list, the list. A missing
// argument sets ERROR_INVALID_PARAMETER.
bool QueryMayStart(LPCSTR host, bool list_given = true);

// A session of one export: Open with the device's host and the module's
// community, Close when it goes.
class SnmpSession {
 public:
  SnmpSession(LPCSTR host, INT timeout, INT retries);
  ~SnmpSession();
  SnmpSession(const SnmpSession&) = delete;
  SnmpSession& operator=(const SnmpSession&) = delete;
  LPSNMP_MGR_SESSION get() const { return session_; }
  explicit operator bool() const { return session_ != nullptr; }

 private:
  LPSNMP_MGR_SESSION session_ = nullptr;
};

}  // namespace vx::ddproc
