// NetBIOS of netapi32.dll, as much of it as tells a program the network
// adapters of this computer: the control block NCB in its 64-bit layout and
// the commands NCBENUM (the LANA numbers: the host's non-loopback network
// interfaces with a non-zero 6-byte hardware address, numbered 0, 1 ... in
// interface-index order), NCBRESET (succeeds on a listed LANA) and NCBASTAT
// with the local name "*" (an adapter status whose first six bytes are the
// interface's hardware address). Other commands answer NRC_ILLCMD.
// Programs reach Netbios by binding it from a load of "netapi32.dll".
#pragma once

#include <cstddef>

#include <plat/types.h>

#define NCBNAMSZ 16
#define MAX_LANA 254

#define NCBRESET 0x32
#define NCBASTAT 0x33
#define NCBENUM 0x37

#define NRC_GOODRET 0x00
#define NRC_BUFLEN 0x01
#define NRC_ILLCMD 0x03
#define NRC_NOWILD 0x15
#define NRC_BRIDGE 0x23
#define NRC_SYSTEM 0x40

struct NCB {
  UCHAR ncb_command;
  UCHAR ncb_retcode;
  UCHAR ncb_lsn;
  UCHAR ncb_num;
  UCHAR* ncb_buffer;
  WORD ncb_length;
  UCHAR ncb_callname[NCBNAMSZ];
  UCHAR ncb_name[NCBNAMSZ];
  UCHAR ncb_rto;
  UCHAR ncb_sto;
  void (*ncb_post)(NCB*);
  UCHAR ncb_lana_num;
  UCHAR ncb_cmd_cplt;
  UCHAR ncb_reserve[18];
  HANDLE ncb_event;
};
using PNCB = NCB*;
static_assert(sizeof(NCB) == 96 && offsetof(NCB, ncb_buffer) == 8 && offsetof(NCB, ncb_length) == 16);
static_assert(offsetof(NCB, ncb_callname) == 18 && offsetof(NCB, ncb_post) == 56);
static_assert(offsetof(NCB, ncb_lana_num) == 64 && offsetof(NCB, ncb_event) == 88);

struct LANA_ENUM {
  UCHAR length;
  UCHAR lana[MAX_LANA + 1];
};
static_assert(sizeof(LANA_ENUM) == 256);

// The fixed part of an adapter status; the name table that would follow is
// empty here.
struct ADAPTER_STATUS {
  UCHAR adapter_address[6];
  UCHAR rev_major;
  UCHAR reserved0;
  UCHAR adapter_type;
  UCHAR rev_minor;
  WORD duration;
  WORD frmr_recv;
  WORD frmr_xmit;
  WORD iframe_recv_err;
  WORD xmit_aborts;
  DWORD xmit_success;
  DWORD recv_success;
  WORD iframe_xmit_err;
  WORD recv_buff_unavail;
  WORD t1_timeouts;
  WORD ti_timeouts;
  DWORD reserved1;
  WORD free_ncbs;
  WORD max_cfg_ncbs;
  WORD max_ncbs;
  WORD xmit_buf_unavail;
  WORD max_dgram_size;
  WORD pending_sess;
  WORD max_cfg_sess;
  WORD max_sess;
  WORD max_sess_pkt_size;
  WORD name_count;
};
static_assert(sizeof(ADAPTER_STATUS) == 60);

extern "C" UCHAR Netbios(PNCB ncb);
