#pragma once

#include "app_fixture.h"
#include "platform/database.h"

#include <QVariant>

namespace platform {
class BarCode;
class XLabel;
class ImageBox;
}  // namespace platform

// A started program for the page-storage tests: objects placed through the real tools, the
// save and lookup dialogs answered as a user would, and the stored rows read with SQL.
struct StorageApp : AppFixture {
  // Writes the settings and runs the start-up; false when it failed.
  bool startUp();
  wysiwyg &w() const { return main(); }

  platform::BarCode &addBarcode(const QString &data, int type);
  platform::XLabel &addText(const QString &caption);
  platform::ImageBox &addPicture(const QString &path);
  LineObject &addLine();
  ShapeObject &addShape();

  // Answers the next "Save To Database" with this name and description (Ok).
  void answerSave(const QString &name, const QString &description = {});
  // Answers the next "Page Lookup": Find with this text, pick entry `row`, Ok.
  void answerLookup(const QString &search, int row = 0);

  // Saves through the Save button, answering the dialog when it comes.
  void saveAs(const QString &name, const QString &description = {});
  // Opens through File > Open.
  void open(const QString &search, int row = 0);

  std::shared_ptr<platform::Database> db() const { return platform::Database::open(env.databasePath()); }
  int count(const QString &sql, const QVariantList &params = {}) const;
  QVariant value(const QString &sql, const QVariantList &params = {}) const;
  // Every stored row of every page table but the ids, in a fixed order: what a page is.
  QStringList dump() const { return dump(env.databasePath()); }
  static QStringList dump(const QString &databasePath);
};
