#pragma once
// The section sketch of the book, drawn as vectors from the member's own
// dimensions.

#include <QRectF>
#include <string>
#include <vector>

#include "book/calculation_book.h"
#include "book/page_canvas.h"

namespace korvane {

// The labels written on the dimension lines, each dimension as typed:
// I-section and box -> {"B = 500", "H = 540", "tf = 20", "tw = 10"};
// tube -> {"D = 600", "t = 16"}; a catalogue section -> {"b = 400",
// "h = 400", "t2 = 21", "t1 = 13", "r = 22"}.
std::vector<std::string> SketchLabels(const BookSection& section);

// Draws the section in `frame` (mm): the plates filled, in the proportions of
// their values where those read as positive numbers (else of the window's
// defaults), a plate never thinner than can be seen, so the sketch shows the
// shape rather than the scale. Every dimension line carries its label from
// SketchLabels, written horizontally beside it.
void DrawSectionSketch(PageCanvas& canvas, const QRectF& frame,
                       const BookSection& section);

}  // namespace korvane
