#pragma once

#include <QPaintDevice>
#include <QSize>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace platform {

class RecordingEngine;

// One page recorded at a device's own resolution: whatever draws on it measures the target
// device (dots per inch, size in dots), so controls lay out exactly as they would there, and
// the page is played later onto a device of that resolution. Used where a document must be
// kept until it ends (printers whose job cannot be withdrawn), repeated (copies) or written
// on another thread (write-behind): what it keeps shares no font with the drawing side.
class PageRecording : public QPaintDevice {
 public:
  PageRecording(int dpiX, int dpiY, QSize dots);
  ~PageRecording() override;

  QPaintEngine *paintEngine() const override;
  // Draws the recorded page on `painter`, whose device has the recording's resolution.
  void play(QPainter &painter) const;
  bool isEmpty() const { return ops_.empty(); }

  using Op = std::function<void(QPainter &)>;
  void add(Op op) { ops_.push_back(std::move(op)); }

  // When `painter` records a page, keeps `draw` to run as it stands when the page is played,
  // on a painter whose transform is the page's own (the device's dots), and answers true;
  // otherwise does nothing. The drawing then measures and lays itself out once, on the
  // device it lands on, instead of being laid out here and again there. `draw` must keep
  // the painter's state as it found it and own everything it uses.
  static bool defer(QPainter &painter, Op draw);

 protected:
  int metric(PaintDeviceMetric m) const override;

 private:
  int dpiX_;
  int dpiY_;
  QSize dots_;
  std::vector<Op> ops_;
  std::unique_ptr<RecordingEngine> engine_;
};

}  // namespace platform
