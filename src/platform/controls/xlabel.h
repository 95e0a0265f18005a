#pragma once

#include "platform/screen.h"

#include <QFont>
#include <QString>

#include <cstdint>

class QPainter;

namespace platform {

// The label control of the text objects: a caption in any font, colour, alignment and angle,
// drawn inside the control's rectangle. Its place and size are inches of its own
// (PlacedWidget). Mouse positions, moves without a button included, are reported in twips
// from its corner.
class XLabel : public PlacedWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ caption WRITE setCaption)
  Q_PROPERTY(QString FontName READ fontName WRITE setFontName)
  Q_PROPERTY(float FontSize READ fontSize WRITE setFontSize)
  Q_PROPERTY(bool FontBold READ fontBold WRITE setFontBold)
  Q_PROPERTY(bool FontItalic READ fontItalic WRITE setFontItalic)
  Q_PROPERTY(bool FontUnderline READ fontUnderline WRITE setFontUnderline)
  Q_PROPERTY(bool FontStrikethru READ fontStrikethru WRITE setFontStrikethru)
  Q_PROPERTY(int32_t ForeColor READ foreColor WRITE setForeColor)
  Q_PROPERTY(int32_t BackColor READ backColor WRITE setBackColor)
  Q_PROPERTY(float Angle READ angle WRITE setAngle)
  Q_PROPERTY(int AlignmentH READ alignmentH WRITE setAlignmentH)
  Q_PROPERTY(int AlignmentV READ alignmentV WRITE setAlignmentV)
  Q_PROPERTY(int BorderStyle READ borderStyle WRITE setBorderStyle)
  Q_PROPERTY(int BackStyle READ backStyle WRITE setBackStyle)
  Q_PROPERTY(QString Tag READ tag WRITE setTag)

 public:
  // Starts with the text template's settings: "XLabel1", centred vertically, a solid border,
  // 1965 x 285 twips.
  explicit XLabel(QWidget *parent = nullptr);

  const QString &caption() const { return caption_; }
  void setCaption(const QString &v);
  const QString &fontName() const { return fontName_; }
  void setFontName(const QString &v);
  float fontSize() const { return fontSize_; }
  void setFontSize(float v);
  bool fontBold() const { return bold_; }
  void setFontBold(bool v);
  bool fontItalic() const { return italic_; }
  void setFontItalic(bool v);
  bool fontUnderline() const { return underline_; }
  void setFontUnderline(bool v);
  bool fontStrikethru() const { return strikethru_; }
  void setFontStrikethru(bool v);
  int32_t foreColor() const { return foreColor_; }
  void setForeColor(int32_t v);
  int32_t backColor() const { return backColor_; }
  void setBackColor(int32_t v);
  float angle() const { return angle_; }
  void setAngle(float v);
  int alignmentH() const { return alignH_; }
  void setAlignmentH(int v);
  int alignmentV() const { return alignV_; }
  void setAlignmentV(int v);
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int v);
  int backStyle() const { return backStyle_; }
  void setBackStyle(int v);
  const QString &tag() const { return tag_; }
  void setTag(const QString &v) { tag_ = v; }

  // The caption's font as the properties describe it.
  QFont captionFont() const;

  // Draws the label into `rect` (the painter's device units) on any painter.
  void draw(QPainter &p, const QRectF &rect) const;

  // The size of `text` in `font` in twips, measured at a fixed resolution of 1440 dots per
  // inch (not on the screen, so it is the same on every screen) without touching any widget.
  static QSizeF textSizeTwips(const QFont &font, const QString &text);
  static double textWidthTwips(const QFont &font, const QString &text) { return textSizeTwips(font, text).width(); }

 signals:
  void MouseDown(int button, int shift, float x, float y);
  void MouseMove(int button, int shift, float x, float y);
  void MouseUp(int button, int shift, float x, float y);

 protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;

 private:
  QString caption_ = QStringLiteral("XLabel1");
  QString fontName_;
  float fontSize_ = 8.25f;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  bool strikethru_ = false;
  int32_t foreColor_ = 0x000000;
  int32_t backColor_ = 0xFFFFFF;
  float angle_ = 0;
  int alignH_ = 0;
  int alignV_ = 1;
  int borderStyle_ = 1;
  int backStyle_ = 0;
  QString tag_;
};

}  // namespace platform
