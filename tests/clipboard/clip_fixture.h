#pragma once

#include "app_fixture.h"

#include <QString>

#include <memory>

namespace platform {
class BarCode;
class XLabel;
class ImageBox;
}  // namespace platform

// The program started on stock 5160, with helpers that place and select objects as the
// tools and the mouse do.
struct ClipFixture {
  std::unique_ptr<AppFixture> app;

  // Starts the program; `stock` replaces the label-stock catalogue when not empty.
  void start(const QList<QVariantList> &stock = {});
  void stop() { app.reset(); }

  wysiwyg &w() const { return app->main(); }
  design_globals &dg() const { return app->prog->design; }
  print_globals &pg() const { return app->prog->print; }

  // Each returns the new element's index.
  int addBarcode(const QString &data, int type = 0);
  int addText(double left, double top);
  int addPicture(const QString &name, const QSize &size, const QColor &color, const char *format = "bmp");
  int addLine(double x1, double y1, double x2, double y2);
  int addShape(double left, double top);

  // A left press on the object, as the mouse gives it.
  void selectBarcode(int i);
  void selectText(int i);
  void selectPicture(int i);
  void selectLine(int i);
  void selectShape(int i);

  bool enabled(const char *item) const;
  void trigger(const char *item) const;
};
