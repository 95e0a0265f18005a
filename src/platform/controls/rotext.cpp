#include "platform/controls/rotext.h"

#include "platform/controls/textpaint.h"
#include "platform/printer/recording.h"

#include <QPaintDevice>
#include <QPainter>

namespace platform {

RoText::RoText(QObject *parent) : QObject(parent), fontName_(QFont().family()) {}

QFont RoText::font() const { return makeFont(fontName_, fontSize_, bold_, italic_, underline_, false); }

void RoText::setPrinterHDC(QPainter *dc) const {
  if (!dc || !dc->device()) return;
  const double sx = dc->device()->logicalDpiX();
  const double sy = dc->device()->logicalDpiY();
  const QRectF box(printLeft_ * sx, printTop_ * sy, printWidth_ * sx, printHeight_ * sy);
  const auto draw = [box, caption = caption_, font = font(), color = bgrColor(foreColor_), angle = double(angle_)](
                        QPainter &p) { drawRotatedText(p, box, caption, font, color, angle, Qt::AlignCenter); };
  // On a recorded page the caption is laid out once, where the page is written.
  if (PageRecording::defer(*dc, draw)) return;
  draw(*dc);
}

}  // namespace platform
