// The built-in SNMPv1 client over the platform's sockets: one connected UDP
// socket per session, GetRequests to port 161, a bounded wait for each
// answer.
#include <plat/kernel.h>
#include <plat/winsock.h>

#include <algorithm>
#include <cstring>

#include <ddproc/snmp.h>

#include "ber_decode.h"
#include "ber_encode.h"

namespace vx::ddproc {
namespace {

// Ties a session to one agent, then encodes, sends and decodes one request at a time over it.
// Snmp_Request builds the message, Exchange resends it and sorts incoming datagrams by request-id,
// and Receive does each timed wait. The requests of a session share its receive buffer, deadline
// and no-answer flag. A decoded answer may point into that buffer, so its value must be stored
// before the next receive. Failures return FALSE or null, with the reason in the last error.
constexpr USHORT kSnmpPort = 161;
constexpr int kMaxSends = 5;
constexpr int kMaxForeignDatagrams = 5;
constexpr DWORD kReceiveFailed = 0xFFFFFFFF;

struct SnmpSession {
  SOCKET hSocket;
  sockaddr_in addrAgent;
  LPCSTR pszCommunity;  // the caller's, kept alive until Close
  INT nTimeout;
  INT nRetries;
  ULONGLONG ullDeadline;  // tick count: the session's requests share one limit
  DWORD dwRequestId;
  BOOL fNoAnswer;  // a request timed out: later ones fail at once
  BYTE abReceive[kSnmpReceiveBuffer];
};

// Ends what Open made so far; the last error stays as it was.
void Abandon(SnmpSession* session, bool started) {
  const DWORD error = GetLastError();
  if (session->hSocket != INVALID_SOCKET) closesocket(session->hSocket);
  if (started) WSACleanup();
  LocalFree(session);
  SetLastError(error);
}

bool AgentAddress(LPCSTR host, in_addr& out) {
  out.s_addr = ULONG(inet_addr(host));
  // INADDR_NONE means the text is not a dotted address. It is also the value of the broadcast
  // address, which therefore goes on to the name lookup.
  if (out.s_addr != INADDR_NONE) return true;
  const hostent* found = gethostbyname(host);
  if (found == nullptr || found->h_addr_list[0] == nullptr) return false;
  std::memcpy(&out.s_addr, found->h_addr_list[0], sizeof(out.s_addr));
  return true;
}

enum class Wait { Datagram, TimedOut, Failed };

// Waits until `deadline` (tick count) for a datagram and reads it.
Wait Receive(SnmpSession& session, ULONGLONG deadline, DWORD& size) {
  const ULONGLONG now = GetTickCount64();
  if (now >= deadline) return Wait::TimedOut;
  WSAPOLLFD wait{session.hSocket, POLLRDNORM, 0};
  // The cap keeps the remaining time positive as an INT, since a negative timeout would make
  // WSAPoll wait without end.
  const int ready = WSAPoll(&wait, 1, INT(std::min<ULONGLONG>(deadline - now, 0x7FFFFFFF)));
  if (ready == 0) return Wait::TimedOut;
  const int got = ready < 0 ? SOCKET_ERROR
                            : recv(session.hSocket, reinterpret_cast<char*>(session.abReceive), kSnmpReceiveBuffer, 0);
  if (got == SOCKET_ERROR) {
    SetLastError(kReceiveFailed);
    return Wait::Failed;
  }
  size = DWORD(got);
  return Wait::Datagram;
}

// Retries come on top of the first send: -1 gives 1 send, 3 gives 4, and 10 is cut to 5.
int Sends(const SnmpSession& session) { return std::clamp(1 + std::max(session.nRetries, 0), 1, kMaxSends); }

// Sends the request and waits for the answer carrying `id`, which must name
// the request's variables. TRUE with the answer; FALSE with the last error
// set.
BOOL Exchange(SnmpSession& session, const BerTlv& message, INT id, const SnmpVarBindList& list, SnmpAnswer& answer) {
  const ULONGLONG timeout = ULONGLONG(std::max(session.nTimeout, 0));
  // Counted across all attempts, so a resend does not renew the allowance: the fifth datagram with
  // another id ends the request.
  int foreign = 0;
  // Each attempt sends the same bytes and id, so a late answer to an earlier send still matches.
  for (int attempt = 0; attempt < Sends(session) && GetTickCount64() < session.ullDeadline; ++attempt) {
    if (send(session.hSocket, reinterpret_cast<const char*>(message.pbData), int(message.cbData), 0) !=
        int(message.cbData))
      return FALSE;
    const ULONGLONG deadline = std::min(GetTickCount64() + timeout, session.ullDeadline);
    for (;;) {
      DWORD size = 0;
      const Wait wait = Receive(session, deadline, size);
      if (wait == Wait::Failed) return FALSE;
      if (wait == Wait::TimedOut) break;
      const DWORD error = DecodeGetResponse(session.abReceive, size, session.pszCommunity, &answer);
      if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
      }
      if (answer.request_id == id) {
        if (AnswerFitsRequest(session.abReceive, answer, list)) return TRUE;
        SetLastError(ERROR_BAD_FORMAT);
        return FALSE;
      }
      if (++foreign == kMaxForeignDatagrams) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
      }
    }
  }
  // Reached when the sends are used up or the session deadline has passed, which can be before the
  // first send of this request.
  session.fNoAnswer = TRUE;
  SetLastError(kSnmpNoAnswer);
  return FALSE;
}

}  // namespace

LPSNMP_MGR_SESSION Snmp_Open(LPSTR host, LPSTR community, INT timeout, INT retries) {
  auto* session = static_cast<SnmpSession*>(LocalAlloc(LPTR, sizeof(SnmpSession)));
  if (session == nullptr) {
    SetLastError(ERROR_INVALID_FUNCTION);
    return nullptr;
  }
  // The zeroed block would pass 0 off as a socket, and Abandon closes anything but INVALID_SOCKET.
  session->hSocket = INVALID_SOCKET;
  WSADATA data;
  if (const int error = WSAStartup(MAKEWORD(1, 1), &data); error != 0) {
    SetLastError(DWORD(error));
    Abandon(session, false);
    return nullptr;
  }
  if (data.wVersion != MAKEWORD(1, 1)) {
    SetLastError(ERROR_READ_FAULT);
    Abandon(session, true);
    return nullptr;
  }
  session->hSocket = socket(AF_INET, SOCK_DGRAM, 0);
  in_addr address{};
  if (host == nullptr) SetLastError(WSAHOST_NOT_FOUND);
  if (session->hSocket == INVALID_SOCKET || host == nullptr || !AgentAddress(host, address)) {
    Abandon(session, true);
    return nullptr;
  }
  session->addrAgent.sin_family = AF_INET;
  session->addrAgent.sin_port = htons(kSnmpPort);
  session->addrAgent.sin_addr = address;
  // Connecting a UDP socket sends nothing. It fixes the peer, so send needs no address and
  // datagrams from other senders are not delivered.
  if (connect(session->hSocket, reinterpret_cast<const sockaddr*>(&session->addrAgent), sizeof(sockaddr_in)) != 0) {
    Abandon(session, true);
    return nullptr;
  }
  session->pszCommunity = community;
  session->nTimeout = timeout;
  session->nRetries = retries;
  session->dwRequestId = 256;
  // Sends reads nRetries, so that must be set first. A timeout of 2000 with 3 retries gives 2000 *
  // 4 = 8000 ms, counted from this open and not from each request.
  session->ullDeadline = GetTickCount64() + ULONGLONG(std::max(timeout, 0)) * ULONGLONG(Sends(*session));
  return session;
}

BOOL Snmp_Close(LPSNMP_MGR_SESSION handle) {
  auto* session = static_cast<SnmpSession*>(handle);
  if (session == nullptr) return TRUE;
  if (session->hSocket != INVALID_SOCKET) closesocket(session->hSocket);
  WSACleanup();
  LocalFree(session);
  return TRUE;
}

INT Snmp_Request(LPSNMP_MGR_SESSION handle, BYTE pdu_type, SnmpVarBindList* list, AsnInteger32* error_status,
                 AsnInteger32* error_index) {
  auto* session = static_cast<SnmpSession*>(handle);
  if (session == nullptr || list == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (session->fNoAnswer) {
    SetLastError(kSnmpNoAnswer);
    return FALSE;
  }
  // Incremented before use, so the first request carries 257, and a late answer to an earlier
  // request no longer matches.
  const INT id = INT(++session->dwRequestId);
  BerTlv message;
  if (const DWORD error = BerEncodeRequest(&message, session->pszCommunity, pdu_type, id, *list); error != ERROR_SUCCESS) {
    SetLastError(error);
    return FALSE;
  }
  SnmpAnswer answer;
  const BOOL answered = Exchange(*session, message, id, *list, answer);
  BerTlv_Free(&message);
  if (!answered) return FALSE;
  if (list->len > 0 && list->list != nullptr) {
    SnmpVarBind* first = list->list;
    // Only the first binding receives a value; the others keep what the caller put there.
    if (const DWORD error = StoreAnswerValue(answer, &first->value); error != ERROR_SUCCESS) {
      SetLastError(error);
      return FALSE;
    }
  }
  if (error_status != nullptr) *error_status = answer.error_status;
  if (error_index != nullptr) *error_index = answer.error_index;
  // This is still a success: TRUE, with ERROR_ACCESS_DENIED as the last error. An error reported
  // by the agent likewise returns TRUE and shows only in error_status and error_index.
  if (answer.community_differs) SetLastError(ERROR_ACCESS_DENIED);
  return TRUE;
}

}  // namespace vx::ddproc
