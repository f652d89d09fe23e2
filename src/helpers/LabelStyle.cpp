/*
 * Passes a paragraph style on to a label, skipping null and textless ones.
 */
#include "LabelStyle.h"

#include "ui/Label.h"

void applyParagraphStyle(Label *label, int alignment, qreal lineSpacing, qreal lineHeightMultiple)
{
    if (!label || label->text().isEmpty())
        return;
    label->setParagraphStyle(alignment, lineSpacing, lineHeightMultiple);
}
