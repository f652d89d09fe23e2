#pragma once

#include <QtGlobal>

class Label;

// Gives the label's whole text one paragraph style (alignment 0 left, 1 centre; line spacing in
// points; line-height multiple, 0 for the font's own). A label without text is left alone.
void applyParagraphStyle(Label *label, int alignment, qreal lineSpacing, qreal lineHeightMultiple);
