// The built-in client's encoder and decoder, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <ddproc/snmp.h>

#include "ber_decode.h"
#include "answers.h"
#include "ber_encode.h"

namespace {

using namespace vx::ddproc;
using namespace snmptest;

// A list of one binding named `oid`, taken from the built-in allocator.
SnmpVarBindList OneBinding(const char* oid) {
  // The array comes from Snmp_MemAlloc because Snmp_VarBindListFree later gives it back; memory
  // from new or the stack must not go into such a list. The value is set to NULL, the form a GET
  // request sends. The caller frees the list.
  SnmpVarBindList list{static_cast<SnmpVarBind*>(Snmp_MemAlloc(sizeof(SnmpVarBind))), 1};
  list.list[0].value.asnType = ASN_NULL;
  EXPECT_TRUE(Snmp_StrToOid(const_cast<char*>(oid), &list.list[0].name)) << oid;
  return list;
}

// The octets are copied out before BerTlv_Free releases the message, so callers only handle a
// plain vector.
Bytes Encode(const char* community, INT id, const SnmpVarBindList& list) {
  BerTlv message;
  EXPECT_EQ(BerEncodeRequest(&message, community, SNMP_PDU_GET, id, list), DWORD(ERROR_SUCCESS));
  Bytes out(message.pbData, message.pbData + message.cbData);
  BerTlv_Free(&message);
  return out;
}

// The outer length 27 hex is 39: 3 octets of version, 8 of community and 28 of PDU. Without the
// community 8 octets go and the length becomes 31, hex 1F. The name starts with 2B because the
// first two numbers share one octet, 1 × 40 + 3 = 43.
TEST(BerEncoder, TheFirstGetRequestOfASession) {
  SnmpVarBindList list = OneBinding(".1.3.6.1.2.1.1.2.0");
  EXPECT_EQ(Encode("public", 257, list),
            Hex("30 27 02 01 00 04 06 70 75 62 6C 69 63 A0 1A 02 02 01 01 02 01 00 02 01 00 30 0E 30 0C 06 08 2B 06 "
                "01 02 01 01 02 00 05 00"));
  // Without a community the element is left out.
  EXPECT_EQ(Encode(nullptr, 258, list),
            Hex("30 1F 02 01 00 A0 1A 02 02 01 02 02 01 00 02 01 00 30 0E 30 0C 06 08 2B 06 01 02 01 01 02 00 05 00"));
  Snmp_VarBindListFree(&list);
}

// An integer keeps a leading 00 when its top bit would otherwise read as a sign: 128 is 00 80,
// while -128 is 80 alone. Lengths up to 127 take one octet. From 128 to 65535 this encoder writes
// 82 and two octets, so 128 is 82 00 80; it does not use the 81 form that Wrap gives the test
// answers.
TEST(BerEncoder, IntegersAndLengthsTakeTheirShortestForms) {
  struct IntegerCase {
    INT value;
    std::string contents;
  };
  // The smallest INT is written as a subtraction because 2147483648 does not fit an int before the
  // minus sign is applied.
  for (const IntegerCase& c : {IntegerCase{0, "00"}, {127, "7F"}, {128, "00 80"}, {255, "00 FF"}, {256, "01 00"},
                               {257, "01 01"}, {-1, "FF"}, {-128, "80"}, {-129, "FF 7F"},
                               {2147483647, "7F FF FF FF"}, {INT(-2147483647 - 1), "80 00 00 00"}}) {
    BYTE out[4];
    const DWORD size = BerIntegerContents(c.value, out);
    EXPECT_EQ(Bytes(out, out + size), Hex(c.contents)) << c.value;
  }
  struct LengthCase {
    DWORD length;
    std::string octets;
  };
  for (const LengthCase& c : {LengthCase{0, "00"}, {127, "7F"}, {128, "82 00 80"}, {255, "82 00 FF"},
                              {256, "82 01 00"}, {65535, "82 FF FF"}, {65536, "83 01 00 00"},
                              {16777216, "84 01 00 00 00"}}) {
    // The largest form is one leading octet and four of length.
    BYTE out[5];
    const DWORD size = BerLengthOctets(c.length, out);
    EXPECT_EQ(Bytes(out, out + size), Hex(c.octets)) << c.length;
  }
}

// Each number after the first two is split into groups of 7 bits, with the top bit set on all but
// the last octet. 51862 = 3 × 16384 + 21 × 128 + 22, which gives 83 95 16.
TEST(BerEncoder, ObjectIdentifiersInBase128AndTheirLimits) {
  const UINT maker[] = {1, 3, 6, 1, 4, 1, 51862, 1, 1};
  BYTE out[kBerMaxOidContents];
  DWORD size = 0;
  ASSERT_TRUE(BerOidContents(maker, 9, out, &size));
  EXPECT_EQ(Bytes(out, out + size), Hex("2B 06 01 04 01 83 95 16 01 01"));
  // Under 2 the second number may reach 39 and beyond: 2 × 40 + 39 = 119, hex 77. The largest
  // 32-bit number needs five octets, the first holding only its top 4 bits.
  const UINT top[] = {2, 39, 4294967295u};
  ASSERT_TRUE(BerOidContents(top, 3, out, &size));
  EXPECT_EQ(Bytes(out, out + size), Hex("77 8F FF FF FF 7F"));
  // Refused are a first number above 2, a second number of 40 under 1, and a name with fewer than
  // two numbers.
  const UINT three[] = {3, 1}, forty[] = {1, 40};
  EXPECT_FALSE(BerOidContents(three, 2, out, &size));
  EXPECT_FALSE(BerOidContents(forty, 2, out, &size));
  EXPECT_FALSE(BerOidContents(maker, 1, out, &size));
  // The vector has 1 + 25 + 2 = 28 numbers. The first two share one octet and the other 26 take
  // five each, 131 octets in all.
  std::vector<UINT> long_name(1 + 127 / 5 + 2, 4294967295u);  // 5 octets each: past 128 octets
  long_name[0] = 1, long_name[1] = 3;
  EXPECT_FALSE(BerOidContents(long_name.data(), UINT(long_name.size()), out, &size));
  // The request refuses a name it cannot encode.
  SnmpVarBindList list{static_cast<SnmpVarBind*>(Snmp_MemAlloc(sizeof(SnmpVarBind))), 1};
  // The name is filled by hand because Snmp_StrToOid refuses "3.1" itself. Its ids come from
  // Snmp_MemAlloc, since freeing the list releases them along with the binding.
  auto* ids = static_cast<UINT*>(Snmp_MemAlloc(sizeof(three)));
  std::copy(std::begin(three), std::end(three), ids);
  list.list[0].name = AsnObjectIdentifier{2, ids};
  BerTlv message;
  EXPECT_EQ(BerEncodeRequest(&message, "public", SNMP_PDU_GET, 257, list), DWORD(ERROR_INVALID_PARAMETER));
  // A failed encoding leaves no buffer behind, so there is nothing for the caller to free.
  EXPECT_TRUE(message.pbData == nullptr);
  Snmp_VarBindListFree(&list);
}

// Unsigned types may take five octets when the first is 0, and the 32 bits land unchanged in the
// signed number: counter 4294967295 reads as -1. INTEGER is signed from its first octet, so FF 7F
// is -129.
TEST(BerDecoder, ValuesOfEveryTypeTheClientTakes) {
  struct Case {
    std::string value;
    BYTE tag;
    INT number;
  };
  for (const Case& c : {Case{"02 01 00", ASN_INTEGER, 0}, {"02 02 FF 7F", ASN_INTEGER, -129},
                        {"02 04 7F FF FF FF", ASN_INTEGER, 2147483647}, {"02 01 80", ASN_INTEGER, -128},
                        {"41 05 00 FF FF FF FF", ASN_COUNTER32, -1}, {"42 05 00 B2 D0 5E 00", ASN_GAUGE32, INT(3000000000u)},
                        {"43 04 00 BC 61 4E", ASN_TIMETICKS, 12345678}}) {
    const Bytes datagram = Response(c.value);
    SnmpAnswer answer;
    ASSERT_EQ(DecodeGetResponse(datagram.data(), DWORD(datagram.size()), "public", &answer), DWORD(ERROR_SUCCESS))
        << c.value;
    EXPECT_EQ(answer.value_tag, c.tag) << c.value;
    EXPECT_EQ(answer.number, c.number) << c.value;
    EXPECT_EQ(answer.request_id, 257);
    EXPECT_FALSE(answer.community_differs);
  }
  // A 130-octet string: long lengths for it and every element around it.
  std::string long_text = "04 81 82";
  for (int i = 0; i < 130; ++i) long_text += " 78";
  const Bytes datagram = Response(long_text);
  // Confirms that the outer sequence really left the short length form, as the string is longer
  // than 127 octets.
  EXPECT_EQ(datagram[1], 0x81);
  SnmpAnswer answer;
  ASSERT_EQ(DecodeGetResponse(datagram.data(), DWORD(datagram.size()), "public", &answer), DWORD(ERROR_SUCCESS));
  // The text is taken by pointer and count, with no reliance on a terminating zero.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(answer.octets), answer.octet_count), std::string(130, 'x'));
  // Another community is decoded all the same, and said.
  const Bytes other = Response("05 00", "private");
  ASSERT_EQ(DecodeGetResponse(other.data(), DWORD(other.size()), "public", &answer), DWORD(ERROR_SUCCESS));
  EXPECT_TRUE(answer.community_differs);
  EXPECT_EQ(answer.value_tag, ASN_NULL);
  // A name value.
  const Bytes name = Response("06 0A 2B 06 01 04 01 83 95 16 01 01");
  ASSERT_EQ(DecodeGetResponse(name.data(), DWORD(name.size()), "public", &answer), DWORD(ERROR_SUCCESS));
  EXPECT_EQ(std::vector<UINT>(answer.ids, answer.ids + answer.id_count),
            (std::vector<UINT>{1, 3, 6, 1, 4, 1, 51862, 1, 1}));
}

// Every case is a small change to an answer that is otherwise well formed, so the refusal can be
// traced to that one change.
TEST(BerDecoder, MalformedAnswersAreBadFormat) {
  const Bytes good = Response("02 01 05");
  std::vector<std::pair<std::string, Bytes>> cases;
  // The cuts fall before the tag, between tag and length, right behind the outer header, inside
  // the message and one octet before its end.
  for (size_t cut : {size_t(0), size_t(1), size_t(2), size_t(10), good.size() - 1})
    cases.push_back({"truncated to " + std::to_string(cut), Bytes(good.begin(), good.begin() + cut)});
  Bytes child_past_parent = good;
  child_past_parent[good.size() - 2] = 0x05;  // the value claims more than its binding holds
  cases.push_back({"child past its parent", child_past_parent});
  Bytes indefinite = good;
  indefinite[1] = 0x80;
  cases.push_back({"indefinite length", indefinite});
  // The next case replaces a header of two octets. That holds only while the good answer uses the
  // short length form, so it is asserted before the contents are copied from the third octet on.
  ASSERT_LT(good[1], 0x80);
  // The length has the right value but is spread over five octets, one more than a 32-bit length
  // needs, and is refused for that alone.
  Bytes five = {0x30, 0x85, 0x00, 0x00, 0x00, 0x00, good[1]};
  five.insert(five.end(), good.begin() + 2, good.end());
  cases.push_back({"five-octet length", five});
  // 81 80 announces 128 octets. The first, 2B, stands for two numbers and the other 127 for one
  // each: 129, one above the limit of 128.
  std::string ids129 = "06 81 80 2B";
  for (int i = 0; i < 127; ++i) ids129 += " 01";
  cases.push_back({"129 sub-identifiers", Response(ids129)});
  // After the fifth octet of this number the value is already 16 × 2^28 = 2^32, one more than 32
  // bits can hold.
  cases.push_back({"sub-identifier above 32 bits", Response("06 07 2B 90 80 80 80 80 00")});
  // 81 has its top bit set and promises another octet, but the name ends there.
  cases.push_back({"unfinished sub-identifier", Response("06 02 2B 81")});
  // The first A2 octet is the PDU tag, because version, community and the lengths before it
  // contain no such octet. The loop stops there so that nothing else changes.
  Bytes get_request = good;
  for (auto& b : get_request)
    if (b == 0xA2) {
      b = 0xA0;
      break;
    }
  cases.push_back({"PDU 0xA0", get_request});
  cases.push_back({"unknown value tag", Response("46 01 01")});
  cases.push_back({"UInteger32 is not taken", Response("47 01 01")});
  cases.push_back({"empty INTEGER", Response("02 00")});
  // The extra leading zero accepted for counters and gauges is not accepted for INTEGER.
  cases.push_back({"five-octet INTEGER", Response("02 05 00 FF FF FF FF")});
  cases.push_back({"five octets without a leading zero", Response("41 05 01 FF FF FF FF")});
  cases.push_back({"NULL with contents", Response("05 01 00")});
  for (const auto& [name, datagram] : cases) {
    SnmpAnswer answer;
    EXPECT_EQ(DecodeGetResponse(datagram.data(), DWORD(datagram.size()), "public", &answer), DWORD(ERROR_BAD_FORMAT))
        << name;
  }
}

// Empty parts are skipped, so leading, doubled and trailing dots do no harm. A part is refused for
// a value above 32 bits, for 16 digits even when the value is small, and for any character that is
// not a digit. The limits on the first two numbers are those of the encoder.
TEST(BuiltInNames, NumericTextsBecomeObjectIdentifiers) {
  struct Case {
    const char* text;
    std::vector<UINT> ids;  // empty: refused
  };
  const Case cases[] = {
      {"1.3.6", {1, 3, 6}},
      {".1.3.6", {1, 3, 6}},
      {"1..3.6.", {1, 3, 6}},
      {"2.39.4294967295", {2, 39, 4294967295u}},
      {"1.3.4294967296", {}},
      {"1.3.0000000000000001", {}},  // 16 digits
      {"3.1", {}},
      {"1.40", {}},
      {"1", {}},
      {"1.3.6a", {}},
      {"1.3.-6", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    AsnObjectIdentifier oid{};
    const BOOL ok = Snmp_StrToOid(const_cast<char*>(c.text), &oid);
    // An empty expected list stands for a refusal, which works because no accepted name is empty.
    EXPECT_EQ(ok != FALSE, !c.ids.empty()) << c.text;
    if (!ok) continue;
    const UINT* ids = oid.ids;
    EXPECT_EQ(std::vector<UINT>(ids, ids + oid.idLength), c.ids) << c.text;
    Snmp_OidFree(&oid);
  }
  std::string many;
  // 129 parts are one too many. Removing the first two characters, one ".1", leaves exactly 128,
  // which passes, so both sides of the limit are tested.
  for (int i = 0; i < 129; ++i) many += ".1";
  AsnObjectIdentifier oid{};
  EXPECT_FALSE(Snmp_StrToOid(many.data(), &oid));
  many.erase(0, 2);  // 128 of them
  ASSERT_TRUE(Snmp_StrToOid(many.data(), &oid));
  EXPECT_EQ(oid.idLength, 128u);
  Snmp_OidFree(&oid);
}

// The list holds a text and a name when it is freed, so the free has to release values as well as
// the names of the bindings.
TEST(BuiltInRecords, FreeOperationsLeaveZeroCountsAndNullPointers) {
  SnmpVarBindList list{static_cast<SnmpVarBind*>(Snmp_MemAlloc(3 * sizeof(SnmpVarBind))), 3};
  for (UINT i = 0; i < 3; ++i) ASSERT_TRUE(Snmp_StrToOid(const_cast<char*>("1.3.6.1"), &list.list[i].name));
  const Bytes text = Response("04 03 61 62 63"), name = Response("06 03 2B 06 01");
  SnmpAnswer answer;
  ASSERT_EQ(DecodeGetResponse(text.data(), DWORD(text.size()), "public", &answer), DWORD(ERROR_SUCCESS));
  ASSERT_EQ(StoreAnswerValue(answer, &list.list[0].value), DWORD(ERROR_SUCCESS));
  // The dynamic flag marks the text as allocated for this record, which tells the free operation
  // to release it.
  EXPECT_EQ(list.list[0].value.asnValue.string.dynamic, TRUE);
  ASSERT_EQ(DecodeGetResponse(name.data(), DWORD(name.size()), "public", &answer), DWORD(ERROR_SUCCESS));
  ASSERT_EQ(StoreAnswerValue(answer, &list.list[1].value), DWORD(ERROR_SUCCESS));

  SnmpVarBind single{};
  ASSERT_TRUE(Snmp_StrToOid(const_cast<char*>("1.3"), &single.name));
  // The answer still holds the name decoded last, so the same value now goes into a second record.
  // That record and the list are freed separately.
  ASSERT_EQ(StoreAnswerValue(answer, &single.value), DWORD(ERROR_SUCCESS));
  // Frees what the binding holds and resets it, but not the binding itself, which lives on the
  // stack here.
  Snmp_VarBindFree(&single);
  EXPECT_EQ(single.name.idLength, 0u);
  EXPECT_TRUE(single.name.ids == nullptr);
  EXPECT_EQ(single.value.asnType, ASN_NULL);

  Snmp_VarBindListFree(&list);
  EXPECT_TRUE(list.list == nullptr);
  EXPECT_EQ(list.len, 0u);
  Snmp_VarBindListFree(&list);  // again: nothing to do
  // Both functions must accept null and return.
  MIB_FreeOverlayInfo(nullptr);
  MIB_FreeProfileInfo(nullptr);
}

}  // namespace
