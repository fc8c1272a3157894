// The net-snmp side of the manager. The library is used without its
// initialisation of applications: the transport is made here for the agent's
// address (so nothing parses the agent text as a transport specification),
// and the library is told to read no configuration and to keep no state.
// The library itself stays in the process once loaded: it cannot be
// unloaded without losing what its constructors allocated.
#include "agent_session.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <net-snmp/library/snmpIPBaseDomain.h>
#include <net-snmp/library/snmpUDPDomain.h>

#include <arpa/inet.h>
#include <dlfcn.h>

#include <cstring>
#include <mutex>

namespace vxsnmp {
namespace {

std::mutex g_open_mutex;
bool g_set_up = false;

void SetUpOnce() {
  if (g_set_up) return;
  for (int flag : {NETSNMP_DS_LIB_DONT_READ_CONFIGS, NETSNMP_DS_LIB_DONT_PERSIST_STATE,
                   NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE,
                   NETSNMP_DS_LIB_DONT_LOAD_HOST_FILES})
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, flag, 1);
  g_set_up = true;
}

}  // namespace

void* OpenAgent(std::uint32_t address, std::uint16_t port, const std::string& community, int timeout_ms,
                int retries) {
  std::lock_guard lock(g_open_mutex);
  SetUpOnce();
  netsnmp_ep endpoint;
  std::memset(&endpoint, 0, sizeof(endpoint));
  endpoint.a.sin.sin_family = AF_INET;
  endpoint.a.sin.sin_port = htons(port);
  endpoint.a.sin.sin_addr.s_addr = htonl(address);
  netsnmp_transport* transport = netsnmp_udp_transport(&endpoint, 0);
  if (transport == nullptr) return nullptr;
  netsnmp_session settings;
  snmp_sess_init(&settings);
  settings.version = SNMP_VERSION_1;
  std::string text = community;
  settings.community = reinterpret_cast<u_char*>(text.data());
  settings.community_len = text.size();
  settings.timeout = long(timeout_ms < 0 ? 0 : timeout_ms) * 1000L;
  settings.retries = retries < 0 ? 0 : retries;
  // The session takes the transport, also when it fails.
  return snmp_sess_add(&settings, transport, nullptr, nullptr);
}

void CloseAgent(void* agent) {
  if (agent != nullptr) snmp_sess_close(agent);
}

AgentResult AskAgent(void* agent, const std::vector<std::vector<std::uint32_t>>& names, AgentAnswer& answer) {
  netsnmp_pdu* request = snmp_pdu_create(SNMP_MSG_GET);
  if (request == nullptr) return AgentResult::Failed;
  for (const auto& name : names) {
    std::vector<oid> ids(name.begin(), name.end());
    if (snmp_add_null_var(request, ids.data(), ids.size()) == nullptr) {
      snmp_free_pdu(request);
      return AgentResult::Failed;
    }
  }
  netsnmp_pdu* response = nullptr;
  const int status = snmp_sess_synch_response(agent, request, &response);  // takes the request
  if (status != STAT_SUCCESS || response == nullptr) {
    if (response != nullptr) snmp_free_pdu(response);
    return status == STAT_TIMEOUT ? AgentResult::TimedOut : AgentResult::Failed;
  }
  answer.error_status = response->errstat;
  answer.error_index = response->errindex;
  for (netsnmp_variable_list* variable = response->variables; variable; variable = variable->next_variable) {
    AgentValue value;
    value.name.assign(variable->name, variable->name + variable->name_length);
    value.type = variable->type;
    switch (variable->type) {
      case ASN_INTEGER:
      case ASN_COUNTER:
      case ASN_GAUGE:
      case ASN_TIMETICKS:
      case ASN_UINTEGER:
        value.integer = variable->val.integer ? *variable->val.integer : 0;
        break;
      case ASN_OBJECT_ID:
        value.ids.assign(variable->val.objid, variable->val.objid + variable->val_len / sizeof(oid));
        break;
      case ASN_NULL:
        break;
      default:
        if (variable->val.string != nullptr)
          value.octets.assign(variable->val.string, variable->val.string + variable->val_len);
        break;
    }
    answer.values.push_back(std::move(value));
  }
  snmp_free_pdu(response);
  return AgentResult::Answered;
}

void PinAgentLibrary() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&snmp_sess_init), &info) != 0 && info.dli_fname != nullptr)
    dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

void ReleaseAgentLibrary() {
  std::lock_guard lock(g_open_mutex);
  if (!g_set_up) return;
  netsnmp_clear_default_target();
  netsnmp_clear_default_domain();
  netsnmp_ds_shutdown();
  g_set_up = false;
}

}  // namespace vxsnmp
