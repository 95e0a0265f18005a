#pragma once

#include <QWidget>

namespace platform {

// Screen.TwipsPerPixelX / Y: 1440 over the primary screen's logical resolution.
double screenTwipsPerPixelX();
double screenTwipsPerPixelY();

// A page control's place on its parent and its size, in inches: the model the system sets
// and reads, whatever the screen.
struct Placement {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  bool operator==(const Placement &) const = default;
};

// A control whose position and size are inches held by the control itself. Its widget sits
// on the pixels nearest to them at its twips per pixel; that rounding is for the screen only
// and never flows back: moving or resizing the widget by pixels leaves the model as it is.
class PlacedWidget : public QWidget {
  Q_OBJECT
 public:
  // Starts at (0, 0), `widthTwips` x `heightTwips`, at the primary screen's twips per pixel.
  PlacedWidget(QWidget *parent, double widthTwips, double heightTwips);

  const Placement &placement() const { return place_; }
  double leftInches() const { return place_.left; }
  double topInches() const { return place_.top; }
  double widthInches() const { return place_.width; }
  double heightInches() const { return place_.height; }

  // The setters raise platform::RuntimeError 380 for a value that is not a number, a size
  // below zero or a place far off any page, changing nothing.
  void setLeftInches(double v);
  void setTopInches(double v);
  // A size asked by the system: a control that sizes itself may keep a size of its own.
  void setWidthInches(double v);
  void setHeightInches(double v);
  // All four at once, as a copy from a template takes them.
  void setPlacement(const Placement &p);

  // Twips per screen pixel; the primary screen's unless overridden.
  double twipsPerPixelX() const { return tppX_; }
  double twipsPerPixelY() const { return tppY_; }
  void setTwipsPerPixel(double x, double y);

  // The widget's pixel rectangle for a placement, at this control's twips per pixel.
  QRect pixelRect(const Placement &p) const;

 protected:
  // The system asks for this size (inches); the default takes it as it is.
  virtual void sizeAsked(double width, double height);
  // Sets the model's size and lays the widget on its pixels.
  void setSizeInches(double width, double height);

 private:
  void place();
  Placement place_;
  double tppX_;
  double tppY_;
};

}  // namespace platform
