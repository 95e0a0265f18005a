#include "platform/printer/recording.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>

#include <cmath>

namespace platform {

namespace {
// A font of its own, sharing nothing with the font it was drawn with: a page may be played
// on another thread while the original is still in use here.
QFont ownFont(const QFont &f) {
  QFont copy;
  copy.fromString(f.toString());
  return copy;
}
}  // namespace

// Keeps every painter call as it came, untransformed, with the state changes in order; the
// painter does no work of its own for an engine that claims every feature.
class RecordingEngine : public QPaintEngine {
 public:
  explicit RecordingEngine(PageRecording &page) : QPaintEngine(AllFeatures), page_(page) {}

  bool begin(QPaintDevice *) override { return true; }
  bool end() override { return true; }
  Type type() const override { return User; }

  void updateState(const QPaintEngineState &s) override {
    const DirtyFlags f = s.state();
    if (f & DirtyTransform) {
      const QTransform t = s.transform();
      page_.add([t](QPainter &p) { p.setTransform(t); });
    }
    if (f & DirtyPen) {
      const QPen pen = s.pen();
      page_.add([pen](QPainter &p) { p.setPen(pen); });
    }
    if (f & DirtyBrush) {
      const QBrush brush = s.brush();
      page_.add([brush](QPainter &p) { p.setBrush(brush); });
    }
    if (f & DirtyBrushOrigin) {
      const QPointF o = s.brushOrigin();
      page_.add([o](QPainter &p) { p.setBrushOrigin(o); });
    }
    if (f & DirtyFont) {
      const QFont font = ownFont(s.font());
      page_.add([font](QPainter &p) { p.setFont(font); });
    }
    if (f & DirtyBackground) {
      const QBrush bg = s.backgroundBrush();
      page_.add([bg](QPainter &p) { p.setBackground(bg); });
    }
    if (f & DirtyBackgroundMode) {
      const Qt::BGMode mode = s.backgroundMode();
      page_.add([mode](QPainter &p) { p.setBackgroundMode(mode); });
    }
    if (f & DirtyHints) {
      const QPainter::RenderHints hints = s.renderHints();
      page_.add([hints](QPainter &p) {
        p.setRenderHints(~QPainter::RenderHints(), false);
        p.setRenderHints(hints, true);
      });
    }
    if (f & DirtyCompositionMode) {
      const QPainter::CompositionMode mode = s.compositionMode();
      page_.add([mode](QPainter &p) { p.setCompositionMode(mode); });
    }
    if (f & DirtyOpacity) {
      const qreal o = s.opacity();
      page_.add([o](QPainter &p) { p.setOpacity(o); });
    }
    // A clip is given in the coordinates of the transform that was current when it was set.
    if (f & (DirtyClipPath | DirtyClipRegion)) {
      const QTransform t = s.transform();
      const Qt::ClipOperation op = s.clipOperation();
      if (f & DirtyClipPath) {
        const QPainterPath path = s.clipPath();
        page_.add([t, op, path](QPainter &p) {
          const QTransform keep = p.transform();
          p.setTransform(t);
          p.setClipPath(path, op);
          p.setTransform(keep);
        });
      } else {
        const QRegion region = s.clipRegion();
        page_.add([t, op, region](QPainter &p) {
          const QTransform keep = p.transform();
          p.setTransform(t);
          p.setClipRegion(region, op);
          p.setTransform(keep);
        });
      }
    }
    if (f & DirtyClipEnabled) {
      const bool on = s.isClipEnabled();
      page_.add([on](QPainter &p) { p.setClipping(on); });
    }
  }

  void drawRects(const QRectF *rects, int count) override {
    std::vector<QRectF> r(rects, rects + count);
    page_.add([r](QPainter &p) { p.drawRects(r.data(), int(r.size())); });
  }
  void drawLines(const QLineF *lines, int count) override {
    std::vector<QLineF> l(lines, lines + count);
    page_.add([l](QPainter &p) { p.drawLines(l.data(), int(l.size())); });
  }
  void drawEllipse(const QRectF &r) override {
    page_.add([r](QPainter &p) { p.drawEllipse(r); });
  }
  void drawPath(const QPainterPath &path) override {
    page_.add([path](QPainter &p) { p.drawPath(path); });
  }
  void drawPoints(const QPointF *points, int count) override {
    std::vector<QPointF> pts(points, points + count);
    page_.add([pts](QPainter &p) { p.drawPoints(pts.data(), int(pts.size())); });
  }
  void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override {
    const QPolygonF poly(QList<QPointF>(points, points + count));
    page_.add([poly, mode](QPainter &p) {
      switch (mode) {
        case PolylineMode:
          p.drawPolyline(poly);
          break;
        case WindingMode:
          p.drawPolygon(poly, Qt::WindingFill);
          break;
        default:
          p.drawPolygon(poly, Qt::OddEvenFill);
          break;
      }
    });
  }
  void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override {
    page_.add([r, pm, sr](QPainter &p) { p.drawPixmap(r, pm, sr); });
  }
  void drawTiledPixmap(const QRectF &r, const QPixmap &pm, const QPointF &s) override {
    page_.add([r, pm, s](QPainter &p) { p.drawTiledPixmap(r, pm, s); });
  }
  void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags flags) override {
    page_.add([r, image, sr, flags](QPainter &p) { p.drawImage(r, image, sr, flags); });
  }
  void drawTextItem(const QPointF &pos, const QTextItem &ti) override {
    // The painter draws underline and strike-out itself, through the calls above; the run is
    // laid out again on a device of the same resolution, so its glyphs land where they did.
    QFont font = ownFont(ti.font());
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setOverline(false);
    const QString text = ti.text();
    page_.add([pos, font, text](QPainter &p) {
      const QFont keep = p.font();
      p.setFont(font);
      p.drawText(pos, text);
      p.setFont(keep);
    });
  }

 private:
  PageRecording &page_;
};

PageRecording::PageRecording(int dpiX, int dpiY, QSize dots)
    : dpiX_(dpiX), dpiY_(dpiY), dots_(dots), engine_(std::make_unique<RecordingEngine>(*this)) {}

PageRecording::~PageRecording() = default;

QPaintEngine *PageRecording::paintEngine() const { return engine_.get(); }

bool PageRecording::defer(QPainter &painter, Op draw) {
  auto *page = dynamic_cast<PageRecording *>(painter.device());
  if (!page) return false;
  page->add([draw = std::move(draw)](QPainter &p) {
    p.save();
    p.setTransform(QTransform());
    draw(p);
    p.restore();
  });
  return true;
}

void PageRecording::play(QPainter &painter) const {
  painter.save();
  const QTransform base = painter.transform();
  for (const Op &op : ops_) op(painter);
  painter.setTransform(base);
  painter.restore();
}

int PageRecording::metric(PaintDeviceMetric m) const {
  switch (m) {
    case PdmWidth:
      return dots_.width();
    case PdmHeight:
      return dots_.height();
    case PdmWidthMM:
      return int(std::lround(dots_.width() * 25.4 / dpiX_));
    case PdmHeightMM:
      return int(std::lround(dots_.height() * 25.4 / dpiY_));
    case PdmDpiX:
    case PdmPhysicalDpiX:
      return dpiX_;
    case PdmDpiY:
    case PdmPhysicalDpiY:
      return dpiY_;
    case PdmNumColors:
      return INT_MAX;
    case PdmDepth:
      return 32;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return int(devicePixelRatioFScale());
    default:
      return 0;
  }
}

}  // namespace platform
