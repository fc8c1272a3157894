// Required attributes of the operators, from the published operator
// descriptions (PCL XL class 2.0 and 2.1). Path operators that take their
// points as embedded data (NumberOfPoints) are checked by the section itself.
#include "xl_requirements.h"

#include <map>

#include <vx/pclxl_vocabulary.h>

namespace xldump {
namespace {

using R = Requirement;
namespace a = xlattr;

// Holds the table of attributes that operators must carry and looks up one operator's entry. An
// entry lists requirements that must all be met, and each requirement is met by one of its
// alternatives. The PCL XL section fetches the entry when it meets an operator, compares it with
// the attributes collected so far, and waits until the operator is finished to decide whether its
// embedded data is absent. The order inside a requirement matters, because the first alternative
// is the one named in the problem text.
const std::map<uint8_t, OperatorRule>& Rules() {
  // Separate R entries are all needed, while identifiers inside one R are alternatives: SetFont
  // has three requirements, but SetPageScale has one that either PageScale or UnitsPerMeasure
  // satisfies. A trailing true sets needs_data, as for ReadImage; leaving it out keeps the default
  // of false. Path operators do not set it, because they take data just when NumberOfPoints is
  // present, and the section decides that for itself.
  static const std::map<uint8_t, OperatorRule> rules = {
      {xlop::BeginSession, {{R{{a::Measure}}, R{{a::UnitsPerMeasure}}}}},
      {xlop::VendorUnique, {{R{{a::VUExtension}}}}},
      {xlop::OpenDataSource, {{R{{a::SourceType}}, R{{a::DataOrg}}}}},
      {xlop::BeginPage, {{R{{a::Orientation}}}}},
      {xlop::SetPageOrigin, {{R{{a::PageOrigin}}}}},
      {xlop::SetPageRotation, {{R{{a::PageAngle}}}}},
      {xlop::SetPageScale, {{R{{a::PageScale, a::UnitsPerMeasure}}}}},
      {xlop::BeginStream, {{R{{a::StreamName}}}}},
      {xlop::ReadStream, {{R{{a::StreamDataLength}}}, true}},
      {xlop::ExecStream, {{R{{a::StreamName}}}}},
      {xlop::RemoveStream, {{R{{a::StreamName}}}}},
      {xlop::SetColorSpace, {{R{{a::ColorSpace}}}}},
      {xlop::SetBrushSource, {{R{{a::RGBColor, a::GrayLevel, a::NullBrush, a::PatternSelectID, a::PrimaryArray}}}}},
      {xlop::SetPenSource, {{R{{a::RGBColor, a::GrayLevel, a::NullPen, a::PatternSelectID, a::PrimaryArray}}}}},
      {xlop::SetPenWidth, {{R{{a::PenWidth}}}}},
      {xlop::SetLineCap, {{R{{a::LineCapStyle}}}}},
      {xlop::SetLineJoin, {{R{{a::LineJoinStyle}}}}},
      {xlop::SetLineDash, {{R{{a::SolidLine, a::LineDashStyle}}}}},
      {xlop::SetMiterLimit, {{R{{a::MiterLength}}}}},
      {xlop::SetFillMode, {{R{{a::FillMode}}}}},
      {xlop::SetClipMode, {{R{{a::ClipMode}}}}},
      {xlop::SetROP, {{R{{a::ROP3}}}}},
      {xlop::SetPaintTxMode, {{R{{a::TxMode}}}}},
      {xlop::SetSourceTxMode, {{R{{a::TxMode}}}}},
      {xlop::SetCursor, {{R{{a::Point}}}}},
      {xlop::SetCursorRel, {{R{{a::Point}}}}},
      {xlop::SetClipRectangle, {{R{{a::ClipRegion}}, R{{a::BoundingBox}}}}},
      {xlop::SetClipIntersect, {{R{{a::ClipRegion}}}}},
      {xlop::SetClipReplace, {{R{{a::ClipRegion}}}}},
      {xlop::LinePath, {{R{{a::EndPoint, a::NumberOfPoints}}}}},
      {xlop::LineRelPath, {{R{{a::EndPoint, a::NumberOfPoints}}}}},
      {xlop::BezierPath, {{R{{a::EndPoint, a::NumberOfPoints}}}}},
      {xlop::BezierRelPath, {{R{{a::EndPoint, a::NumberOfPoints}}}}},
      {xlop::Rectangle, {{R{{a::BoundingBox}}}}},
      {xlop::RectanglePath, {{R{{a::BoundingBox}}}}},
      {xlop::Ellipse, {{R{{a::BoundingBox}}}}},
      {xlop::EllipsePath, {{R{{a::BoundingBox}}}}},
      {xlop::SetFont, {{R{{a::FontName}}, R{{a::CharSize}}, R{{a::SymbolSet}}}}},
      {xlop::SetCharAngle, {{R{{a::CharAngle}}}}},
      {xlop::SetCharScale, {{R{{a::CharScale}}}}},
      {xlop::SetCharShear, {{R{{a::CharShear}}}}},
      {xlop::SetCharBoldValue, {{R{{a::CharBoldValue}}}}},
      {xlop::Text, {{R{{a::TextData}}}}},
      {xlop::BeginFontHeader, {{R{{a::FontName}}, R{{a::FontFormat}}}}},
      {xlop::ReadFontHeader, {{R{{a::FontHeaderLength}}}, true}},
      {xlop::BeginChar, {{R{{a::FontName}}}}},
      {xlop::ReadChar, {{R{{a::CharCode}}, R{{a::CharDataSize}}}, true}},
      {xlop::RemoveFont, {{R{{a::FontName}}}}},
      {xlop::BeginImage,
       {{R{{a::ColorMapping}}, R{{a::ColorDepth}}, R{{a::SourceWidth}}, R{{a::SourceHeight}},
         R{{a::DestinationSize}}}}},
      {xlop::ReadImage, {{R{{a::StartLine}}, R{{a::BlockHeight}}, R{{a::CompressMode}}}, true}},
      {xlop::BeginRastPattern,
       {{R{{a::ColorMapping}}, R{{a::ColorDepth}}, R{{a::SourceWidth}}, R{{a::SourceHeight}},
         R{{a::DestinationSize}}, R{{a::PatternDefineID}}, R{{a::PatternPersistence}}}}},
      {xlop::ReadRastPattern, {{R{{a::StartLine}}, R{{a::BlockHeight}}, R{{a::CompressMode}}}, true}},
  };
  return rules;
}

}  // namespace

// The pointer refers into a static map that is not changed after its construction on the first
// call, so callers may hold it without owning it.
const OperatorRule* RuleOf(uint8_t op) {
  auto it = Rules().find(op);
  // A null result means that no requirement is recorded, not that the operator is unknown; callers
  // must test it before use.
  return it == Rules().end() ? nullptr : &it->second;
}

}  // namespace xldump
