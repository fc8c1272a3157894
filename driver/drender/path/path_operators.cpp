// The path operators and their embedded points. Points reach the sink
// through a small buffer on the stack, so a path of any length needs no
// allocation: 4 bytes a point (x and y as little-endian words) or, for
// eSByte, 2 (their low bytes).
#include <algorithm>

#include "content/page_content.h"
#include "xl/xl_encoder.h"
#include "output/xl_sink.h"
#include "path/path_operators.h"
#include "xl/xl_sequence.h"

namespace {

// The length is announced before the data, so exactly that many bytes must follow: three points
// take 12 bytes as eSInt16 and 6 as eSByte.
void WritePointData(PDEV* pdev, DWORD count, const POINTS* points, BYTE point_type) {
  const bool bytes = point_type == xlenum::eSByte;
  XLSequence().DataLength(count * (bytes ? 2 : 4)).Write(pdev);
  BYTE chunk[1024];
  DWORD used = 0;
  for (DWORD i = 0; i < count; ++i) {
    // The casts keep the two's complement bits: -2 becomes 0xFFFE, sent as FE FF, or as FE alone
    // for eSByte. The single byte is enough only for values in -128..127.
    const WORD x = WORD(points[i].x), y = WORD(points[i].y);
    if (bytes) {
      chunk[used++] = BYTE(x);
      chunk[used++] = BYTE(y);
    } else {
      const BYTE four[4] = {BYTE(x), BYTE(x >> 8), BYTE(y), BYTE(y >> 8)};
      std::copy(four, four + 4, chunk + used);
      used += 4;
    }
    // Flushes once fewer than four bytes are free, so the next point of either type fits: after
    // 256 points of four bytes or 511 of two.
    if (used + 4 > sizeof chunk) {
      WriteXLBytes(pdev, chunk, used);
      used = 0;
    }
  }
  // Sends the rest, which is 0 bytes when the last point has just filled the chunk.
  WriteXLBytes(pdev, chunk, used);
}

// NumberOfPoints, PointType, the operator and its points, in operators of
// at most kMaxPathOperatorPoints points.
void WritePointsOperator(PDEV* pdev, BYTE op, DWORD content_bit, DWORD count, const POINTS* points,
                         BYTE point_type) {
  // 70,000 points become operators of 65,535 and 4,465. A count of 0 writes nothing and records no
  // content bit.
  for (DWORD done = 0; done < count;) {
    const DWORD n = std::min(count - done, kMaxPathOperatorPoints);
    MarkPaintContent(pdev, content_bit);
    XLSequence()
        .UInt16(WORD(n))
        .Attr(xlattr::NumberOfPoints)
        .UByte(point_type)
        .Attr(xlattr::PointType)
        .Op(op)
        .Write(pdev);
    // The data belongs to the operator just written, so nothing may be sent between the two.
    WritePointData(pdev, n, points + done, point_type);
    done += n;
  }
}

void WriteBox(PDEV* pdev, BYTE op, SHORT left, SHORT top, SHORT right, SHORT bottom) {
  XLSequence().SInt16Box(left, top, right, bottom).Attr(xlattr::BoundingBox).Op(op).Write(pdev);
}

}  // namespace

// A count of 0 also takes the first branch, where the loop writes nothing; points[0] is therefore
// read only when there is a point.
void WriteXLLinePath(PDEV* pdev, DWORD count, const POINTS* points) {
  if (count != 1) {
    WritePointsOperator(pdev, xlop::LinePath, PAGE_CONTENT_LINE_PATH, count, points, xlenum::eSInt16);
    return;
  }
  MarkPaintContent(pdev, PAGE_CONTENT_LINE_PATH);
  XLSequence().SInt16XY(points[0].x, points[0].y).Attr(xlattr::EndPoint).Op(xlop::LinePath).Write(pdev);
}

BOOL WriteXLBezierPath(PDEV* pdev, DWORD count, const POINTS* points) {
  WritePointsOperator(pdev, xlop::BezierPath, PAGE_CONTENT_BEZIER_PATH, count, points, xlenum::eSInt16);
  return TRUE;
}

// The points must already be deltas, and point_type the value MakeRelLinePoints returned for them;
// eSByte with larger deltas would drop their high bytes.
void WriteXLLineRelPath(PDEV* pdev, DWORD count, const POINTS* points, BYTE point_type) {
  WritePointsOperator(pdev, xlop::LineRelPath, PAGE_CONTENT_LINE_REL_PATH, count, points, point_type);
}

void WriteXLBezierRelPath(PDEV* pdev, DWORD count, const POINTS* points, BYTE point_type) {
  WritePointsOperator(pdev, xlop::BezierRelPath, PAGE_CONTENT_BEZIER_REL_PATH, count, points, point_type);
}

void WriteXLNewPath(PDEV* pdev) { WriteXLOperator(pdev, xlop::NewPath); }

void WriteXLCloseSubPath(PDEV* pdev) {
  MarkPaintContent(pdev, PAGE_CONTENT_CLOSE_SUBPATH);
  WriteXLOperator(pdev, xlop::CloseSubPath);
}

void WriteXLPaintPath(PDEV* pdev) {
  MarkPaintContent(pdev, PAGE_CONTENT_PAINT_PATH);
  WriteXLOperator(pdev, xlop::PaintPath);
}

void WriteXLRectanglePath(PDEV* pdev, SHORT left, SHORT top, SHORT right, SHORT bottom) {
  MarkPaintContent(pdev, PAGE_CONTENT_RECTANGLE_PATH);
  WriteBox(pdev, xlop::RectanglePath, left, top, right, bottom);
}

void WriteXLRectangle(PDEV* pdev, SHORT left, SHORT top, SHORT right, SHORT bottom) {
  MarkPaintContent(pdev, PAGE_CONTENT_RECTANGLE);
  WriteBox(pdev, xlop::Rectangle, left, top, right, bottom);
}
