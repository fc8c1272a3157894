// The PCL XL section: the stream header line, then elements. Values collect
// until an attribute identifier names them; attributes collect until an
// operator takes them; embedded data joins the operator before it. An
// operator's line is written once its data (if any) has been seen, followed
// by the problems found with it. A structural fault (an unknown tag, a value
// or data block running past the end) stops the decoding, since nothing
// after it can be framed with certainty.
#include <vector>

#include <vx/pclxl_vocabulary.h>

#include "dump_state.h"
#include "path_points.h"
#include "xl_requirements.h"
#include "xl_values.h"

namespace xldump {
namespace {

// Decodes one PCL XL stream into printed lines and problems. Run reads the header, then sends each
// tag to the value, attribute, data or operator handler; values flow into the attribute list, and
// an operator consumes that list. The operator then stays pending, because its embedded data
// follows it, and Finish completes it when the next element or the end of the section arrives.
// Path position, raster and stream state outlive single operators, and page and session flags live
// in the shared DumpState. A ReadStream body that opens with its own header is dumped again by a
// nested section.
constexpr std::string_view kUel = "\x1B%-12345X";

struct Attribute {
  uint8_t id;
  Value value;
};

// An operator whose line is not yet written. Everything Finish needs is copied here, because the
// attribute list is cleared as soon as the operator has been taken.
struct PendingOperator {
  bool open = false;
  size_t at = 0;
  uint8_t op = 0;
  std::string line;
  std::vector<std::pair<size_t, std::string>> problems;
  bool needs_data = false;
  bool has_data = false;
  // Stays -1 when no length was given, which turns off the comparison with the real data size.
  int64_t stream_length = -1;  // ReadStream's StreamDataLength
  PathOperands path;
  // ReadImage and ReadRastPattern: where their rows go.
  int64_t start_line = 0, block_height = 0, compression = -1;
  // A view into the section's input, not a copy, so that input must outlive the pending operator.
  std::string_view stream_body;  // ReadStream: its data
};

// Tested against the start of a ReadStream body. A block that merely continues a stream does not
// begin with it and is listed without being decoded.
constexpr std::string_view kStreamHeaderStart = ") HP-PCL XL";

class XlSection {
 public:
  explicit XlSection(DumpState& state) : s_(state) {}
  bool Run();

 private:
  bool ReadHeader();
  bool Element();
  bool Attr(uint8_t tag);
  bool Data(uint8_t tag);
  void Operator(uint8_t op);
  void CheckRequirements(const OperatorRule& rule);
  void TakePathOperand(const Attribute& a);
  void TakeRasterOperator(uint8_t op);
  void TakeStreamOperator(uint8_t op);
  void TakePageRules(uint8_t op);
  // Rasters are decoded either way; this only decides whether their faults are reported. A nested
  // stream has whole_job off and so reports them just when the option asks for it.
  bool CheckRasters() const { return s_.whole_job || s_.options.check_rasters; }
  // Gives the first match when an attribute is repeated. The pointer is good only until attrs_
  // changes.
  const Attribute* Find(uint8_t id) const {
    for (const Attribute& a : attrs_)
      if (a.id == id) return &a;
    return nullptr;
  }
  // The fallback covers an absent attribute, so a caller that must tell absence from a real 0
  // passes -1.
  int64_t ValueOf(uint8_t id, int64_t otherwise = 0) const {
    const Attribute* a = Find(id);
    return a ? a->value.first : otherwise;
  }
  void Finish();
  void CheckClosed();
  bool Has(uint8_t id) const {
    for (const Attribute& a : attrs_)
      if (a.id == id) return true;
    return false;
  }

  DumpState& s_;
  bool big_endian_ = false;
  // At most one value waits for its identifier; value_at_ keeps its offset so that a stray value
  // is reported where it began.
  std::optional<Value> value_;
  size_t value_at_ = 0;
  std::vector<Attribute> attrs_;
  PendingOperator op_;
  PathPoints path_;
  RasterReader raster_;
};

std::string Hex(unsigned v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%02X", v);
  return text;
}

// An identifier without a name prints by number, so 0xFE would show as Attr0xFE.
std::string AttrName(uint8_t id) {
  const char* name = XLNameOf(kXLAttributeNames, id);
  return name ? name : "Attr" + Hex(id);
}

// NUL counts as whitespace too, so zero bytes between elements are skipped.
bool IsWhitespace(uint8_t b) { return b == 0x00 || (b >= 0x09 && b <= 0x0D) || b == 0x20; }

bool XlSection::ReadHeader() {
  const size_t at = s_.pos;
  if (s_.AtEnd()) {
    s_.Problem(at, "PCL XL entered but no stream header follows");
    return false;
  }
  const char binding = s_.in[at];
  if (binding != ')' && binding != '(') {
    s_.Problem(at, binding == '\'' ? "ASCII binding is not decoded" : "no PCL XL stream header");
    return false;
  }
  const size_t end = s_.in.find('\n', at);
  if (end == std::string_view::npos) {
    s_.Problem(at, "stream header without its line end");
    return false;
  }
  const std::string_view header = s_.in.substr(at + 1, end - at - 1);
  // The binding character fixes the byte order of every multi-byte number that follows in this
  // section.
  big_endian_ = binding == '(';
  s_.Line(std::string("XL ") + (big_endian_ ? "big-endian" : "little-endian") + " binding:" + std::string(header));
  // A wrong name is only reported; decoding goes on, since the byte order is already known.
  if (header.rfind(" HP-PCL XL;", 0) != 0) s_.Problem(at, "stream header does not name PCL XL");
  s_.pos = end + 1;
  return true;
}

bool XlSection::Run() {
  if (!ReadHeader()) return false;
  while (!s_.AtEnd()) {
    const uint8_t b = uint8_t(s_.in[s_.pos]);
    if (IsWhitespace(b)) {
      ++s_.pos;
      continue;
    }
    // Must be tested before Element, which would treat the escape as an unknown tag.
    if (b == 0x1B) {
      Finish();
      if (s_.in.substr(s_.pos, kUel.size()) != kUel) {
        s_.Problem(s_.pos, "escape that is not the universal exit");
        return false;
      }
      CheckClosed();
      // The position stays on the escape, so the PJL reader finds the exit command itself and
      // prints it.
      return true;  // back to PJL
    }
    if (!Element()) return false;
  }
  Finish();
  if (value_ || !attrs_.empty()) s_.Problem(s_.pos, "attributes without an operator at the end");
  CheckClosed();
  return true;
}

// Applies to a whole job only, because a nested stream need not hold a session or page of its own.
// Clearing the flags keeps one section's open page from affecting the next.
void XlSection::CheckClosed() {
  if (!s_.whole_job) return;
  if (s_.in_page) s_.Problem(s_.pos, "PCL XL ends inside a page: no EndPage");
  if (s_.in_session) s_.Problem(s_.pos, "PCL XL ends inside a session: no EndSession");
  s_.in_page = s_.in_session = false;
}

bool XlSection::Element() {
  const uint8_t b = uint8_t(s_.in[s_.pos]);
  if (IsValueTag(b)) {
    // A new value shows that the previous operator gets no data, so its line is written first and
    // the output keeps the order of the input.
    Finish();
    if (value_) s_.Problem(value_at_, "value without an attribute identifier");
    value_at_ = s_.pos;
    value_ = ReadValue(s_, big_endian_);
    // Without a complete value its length is unknown, so the next tag cannot be located and
    // decoding stops.
    return value_.has_value();
  }
  if (b == xltag::AttrUByte || b == xltag::AttrUInt16) return Attr(b);
  if (b == xltag::DataLength || b == xltag::DataLengthByte) return Data(b);
  if (XLNameOf(XLOperatorTable, b) != nullptr) {
    Operator(b);
    return true;
  }
  Finish();
  s_.Problem(s_.pos, "unknown tag " + Hex(b));
  return false;
}

bool XlSection::Attr(uint8_t tag) {
  Finish();
  const size_t at = s_.pos;
  const size_t size = tag == xltag::AttrUByte ? 1 : 2;
  if (s_.Left() < 1 + size) {
    s_.Problem(at, "attribute identifier runs past the end");
    return false;
  }
  const uint32_t id = GetUnsigned(s_, at + 1, size, big_endian_);
  s_.pos += 1 + size;
  if (id > 0xFF || XLNameOf(kXLAttributeNames, id) == nullptr) s_.Problem(at, "unknown attribute " + Hex(id));
  if (!value_) {
    s_.Problem(at, "attribute " + AttrName(uint8_t(id)) + " without a value");
    // Carries on, because the identifier was read whole and the next tag can still be found.
    return true;
  }
  attrs_.push_back({uint8_t(id), *value_});
  value_.reset();
  return true;
}

bool XlSection::Data(uint8_t tag) {
  const size_t at = s_.pos;
  const size_t size = tag == xltag::DataLengthByte ? 1 : 4;
  if (s_.Left() < 1 + size) {
    s_.Problem(at, "data length runs past the end");
    return false;
  }
  const uint32_t length = GetUnsigned(s_, at + 1, size, big_endian_);
  // The check above guarantees that Left() covers the tag and length field, so this subtraction
  // cannot wrap, whereas adding to a length near 2^32 might.
  if (length > s_.Left() - 1 - size) {
    Finish();
    s_.Problem(at, "embedded data of " + std::to_string(length) + " bytes runs past the end");
    return false;
  }
  // Moves past the block before deciding whose it is, so stray data is reported and skipped
  // without losing the framing.
  s_.pos += 1 + size + length;
  // An operator takes one data block; a second one counts as stray.
  if (!op_.open || op_.has_data) {
    Finish();
    s_.Problem(at, "embedded data without an operator");
    return true;
  }
  op_.has_data = true;
  op_.line += " data=" + std::to_string(length);
  op_.path.data = s_.in.substr(at + 1 + size, length);
  if (op_.op == xlop::ReadStream) op_.stream_body = *op_.path.data;
  if (op_.stream_length >= 0 && op_.stream_length != int64_t(length))
    op_.problems.push_back({at, "StreamDataLength " + std::to_string(op_.stream_length) + " but " +
                                    std::to_string(length) + " bytes of data"});
  return true;
}

// Takes the collected attributes and opens a new pending operator. The steps that read attrs_ must
// run before it is cleared, and the previous operator must be finished before op_ is replaced.
void XlSection::Operator(uint8_t op) {
  Finish();
  if (value_) {
    s_.Problem(value_at_, "value without an attribute identifier");
    value_.reset();
  }
  char offset[16];
  // The line starts with the operator's offset in eight hex digits: position 300 prints as
  // 0000012c.
  std::snprintf(offset, sizeof offset, "%08zx ", s_.pos);
  op_ = PendingOperator{};
  op_.open = true;
  op_.at = s_.pos;
  op_.op = op;
  op_.line = offset + std::string(XLNameOf(XLOperatorTable, op));
  for (const Attribute& a : attrs_) {
    op_.line.append(" ").append(AttrName(a.id)).append("=").append(a.value.text);
    if (op == xlop::ReadStream && a.id == xlattr::StreamDataLength) op_.stream_length = a.value.first;
    TakePathOperand(a);
  }
  if (const OperatorRule* rule = RuleOf(op)) CheckRequirements(*rule);
  TakeRasterOperator(op);
  TakeStreamOperator(op);
  // Runs before the page flag is updated below, so BeginPage and EndPage are judged by the state
  // they were met in.
  if (s_.whole_job) TakePageRules(op);
  // Comes after CheckRequirements, which assigns needs_data from the table and would otherwise
  // overwrite this.
  op_.needs_data = op_.needs_data || Has(xlattr::NumberOfPoints);
  attrs_.clear();
  ++s_.pos;
  ++s_.out.operators;
  if (op == xlop::BeginSession || op == xlop::EndSession) s_.in_session = op == xlop::BeginSession;
  if (op == xlop::BeginPage || op == xlop::EndPage) s_.in_page = op == xlop::BeginPage;
}

void XlSection::CheckRequirements(const OperatorRule& rule) {
  op_.needs_data = rule.needs_data;
  for (const Requirement& r : rule.required) {
    bool met = false;
    for (uint8_t id : r.any_of) met = met || Has(id);
    // Names the first alternative only, so a SetBrushSource with no source is reported as lacking
    // RGBColor.
    if (!met) op_.problems.push_back({op_.at, std::string(XLNameOf(XLOperatorTable, op_.op)) +
                                                  " without its required attribute " + AttrName(r.any_of[0])});
  }
}

void XlSection::TakePathOperand(const Attribute& a) {
  const XY xy{a.value.first, a.value.second};
  switch (a.id) {
    case xlattr::Point: op_.path.point = xy; break;
    case xlattr::EndPoint: op_.path.end_point = xy; break;
    case xlattr::ControlPoint1: op_.path.control_point1 = xy; break;
    case xlattr::ControlPoint2: op_.path.control_point2 = xy; break;
    case xlattr::NumberOfPoints: op_.path.number_of_points = a.value.first; break;
    case xlattr::PointType: op_.path.point_type = a.value.first; break;
    default: break;
  }
}

// Works on the attributes while they are still listed. Block operators only store their numbers
// here, since the rows arrive with the data and are passed on in Finish.
void XlSection::TakeRasterOperator(uint8_t op) {
  switch (op) {
    case xlop::SetColorSpace: {
      const Attribute* palette = Find(xlattr::PaletteData);
      // Without PaletteData the stored palette becomes empty, so an earlier one does not carry
      // over.
      raster_.SetColorSpace(int(ValueOf(xlattr::ColorSpace, 1)), palette ? palette->value.raw : std::string_view());
      break;
    }
    case xlop::BeginImage:
    case xlop::BeginRastPattern: {
      const Attribute* size = Find(xlattr::DestinationSize);
      if (raster_.Open() && CheckRasters()) op_.problems.push_back({op_.at, "image or pattern begun inside another"});
      raster_.Begin(op == xlop::BeginRastPattern, ValueOf(xlattr::PatternDefineID), uint32_t(ValueOf(xlattr::SourceWidth)),
                    uint32_t(ValueOf(xlattr::SourceHeight)), int(ValueOf(xlattr::ColorDepth, 2)),
                    int(ValueOf(xlattr::ColorMapping)), size ? uint32_t(size->value.first) : 0,
                    size ? uint32_t(size->value.second) : 0);
      break;
    }
    case xlop::ReadImage:
    case xlop::ReadRastPattern:
      op_.start_line = ValueOf(xlattr::StartLine);
      op_.block_height = ValueOf(xlattr::BlockHeight);
      op_.compression = ValueOf(xlattr::CompressMode);
      break;
    case xlop::EndImage:
    case xlop::EndRastPattern: {
      // The last block is already decoded at this point, because Operator finishes the previous
      // operator before taking this one.
      const std::string problem = raster_.End(s_.out.rasters);
      if (!problem.empty() && CheckRasters()) op_.problems.push_back({op_.at, problem});
      break;
    }
    default: break;
  }
}

void XlSection::TakeStreamOperator(uint8_t op) {
  const Attribute* name = Find(xlattr::StreamName);
  // Names are compared as raw bytes, not as printed text.
  const std::string stream = name ? std::string(name->value.raw) : std::string();
  switch (op) {
    case xlop::BeginStream: s_.defining_stream = stream; break;
    case xlop::EndStream:
      // A stream counts as defined only once it ends, so executing it inside its own definition is
      // reported in a whole job.
      s_.streams.insert(s_.defining_stream);
      s_.defining_stream.clear();
      break;
    case xlop::RemoveStream: s_.streams.erase(stream); break;
    case xlop::ExecStream:
      // A missing name is left to CheckRequirements, which avoids a second problem about an empty
      // one.
      if (s_.whole_job && name != nullptr && s_.streams.count(stream) == 0)
        op_.problems.push_back({op_.at, "ExecStream of \"" + stream + "\", a stream not defined in the job"});
      break;
    default: break;
  }
}

void XlSection::TakePageRules(uint8_t op) {
  PageOperator page_op;
  page_op.op = op;
  page_op.gray_level = Has(xlattr::GrayLevel);
  page_op.rgb_color = Has(xlattr::RGBColor);
  // Here -1 stands for an operator without a ColorSpace attribute.
  page_op.color_space = ValueOf(xlattr::ColorSpace, -1);
  std::vector<std::string> problems;
  s_.page_rules.Take(page_op, s_.in_page, &problems);
  for (std::string& problem : problems) op_.problems.push_back({op_.at, std::move(problem)});
}

// Completes the pending operator: decodes its rows, follows its path, writes its line, then its
// problems, then any nested stream. Calling it with nothing pending does nothing, so handlers can
// call it freely.
void XlSection::Finish() {
  if (!op_.open) return;
  if ((op_.op == xlop::ReadImage || op_.op == xlop::ReadRastPattern) && op_.has_data && op_.path.data) {
    const std::string problem = raster_.Read(uint32_t(op_.start_line), uint32_t(op_.block_height),
                                             int(op_.compression), *op_.path.data, big_endian_);
    if (!problem.empty() && CheckRasters())
      op_.problems.push_back({op_.at, XLNameOf(XLOperatorTable, op_.op) + (": " + problem)});
  }
  std::string points, problem;
  const bool has_points_data = op_.path.number_of_points && op_.has_data;
  // A path that declares points but brought no data is not followed; the missing data is reported
  // below instead.
  if (has_points_data || !op_.path.number_of_points)
    path_.Follow(op_.op, op_.path, big_endian_, s_.options.path_points ? &points : nullptr, &problem);
  if (!problem.empty()) op_.problems.push_back({op_.at, XLNameOf(XLOperatorTable, op_.op) + (": " + problem)});
  // The line comes before its problems so that they read as belonging to it.
  s_.Line(op_.line + points);
  if (op_.needs_data && !op_.has_data)
    op_.problems.push_back({op_.at, std::string(XLNameOf(XLOperatorTable, op_.op)) + " without its embedded data"});
  for (const auto& [at, what] : op_.problems) s_.Problem(at, what);
  if (op_.op == xlop::ReadStream && op_.stream_body.substr(0, kStreamHeaderStart.size()) == kStreamHeaderStart)
    DumpNestedStream(s_, op_.stream_body);
  op_ = PendingOperator{};
}

}  // namespace

bool DumpXlSection(DumpState& state) { return XlSection(state).Run(); }

// Runs a body through a section with its own state, then copies its lines indented by two spaces.
// The nested section sees the streams defined so far through a copy, so names it adds or removes
// do not reach the outer job. Its problem count is added to the outer one.
void DumpNestedStream(DumpState& state, std::string_view body) {
  DumpState nested;
  nested.in = body;
  nested.whole_job = false;
  nested.options = state.options;
  nested.streams = state.streams;
  XlSection(nested).Run();
  size_t start = 0;
  const std::string& text = nested.out.text;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    state.Line("  " + text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  state.out.problems += nested.out.problems;
}

}  // namespace xldump
