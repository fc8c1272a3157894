// The path operators: points of lines and Béziers, absolute or relative,
// closing and painting a path, and rectangles. Every operator that can put
// marks on paper first records its page-content bit (MarkPaintContent);
// NewPath does not. Points are device pixels as signed 16-bit pairs.
//
// NumberOfPoints is a 16-bit value, so a run of more than 65,535 points is
// written as several operators of at most 65,535 points each (a multiple of
// three for Béziers); each continues from where the one before ended, which
// relative points need no change for.
#pragma once

#include <plat/types.h>
#include <vx/pdev.h>

// The largest NumberOfPoints; a multiple of three, so Bézier groups stay whole.
inline constexpr DWORD kMaxPathOperatorPoints = 65535;

// Lines to absolute points: one point as EndPoint, more as embedded data.
void WriteXLLinePath(PDEV* pdev, DWORD count, const POINTS* points);
// Béziers through absolute points, three per curve, always as embedded data.
BOOL WriteXLBezierPath(PDEV* pdev, DWORD count, const POINTS* points);
// Lines and Béziers to points relative to the ones before (see
// MakeRelLinePoints, MakeRelBezierPoints), of point type eSByte (1: two bytes
// a point, the low bytes of x and y) or eSInt16 (3: four bytes a point).
void WriteXLLineRelPath(PDEV* pdev, DWORD count, const POINTS* points, BYTE point_type);
void WriteXLBezierRelPath(PDEV* pdev, DWORD count, const POINTS* points, BYTE point_type);

void WriteXLNewPath(PDEV* pdev);
void WriteXLCloseSubPath(PDEV* pdev);
void WriteXLPaintPath(PDEV* pdev);
// A rectangle added to the path, and a rectangle painted at once.
void WriteXLRectanglePath(PDEV* pdev, SHORT left, SHORT top, SHORT right, SHORT bottom);
void WriteXLRectangle(PDEV* pdev, SHORT left, SHORT top, SHORT right, SHORT bottom);

// Turn `count` points into deltas in place and return the point type that
// holds them: 1 (eSByte) when every delta lies in -128..127, else 3
// (eSInt16). Line points are relative to the point before (the first to
// `start`); Bézier points come in groups of three, each point of a group
// relative to where the group starts (`start`, then the end of the group
// before).
BYTE MakeRelLinePoints(POINTS* points, POINTS start, DWORD count);
BYTE MakeRelBezierPoints(POINTS* points, POINTS start, DWORD count);
