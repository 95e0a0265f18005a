/*
 * Places page objects, saves and opens pages through the program's own handlers, buttons and menu
 * items, then reads the stored rows with SQL. Where a command shows a modal dialog, the answer has
 * to be queued under the dialog's name before the command runs, because the command does not
 * return until the dialog has closed. After a placing command the design counters tell which array
 * element is the new object. The member reads open the database at the environment's path, while
 * the static dump takes any path, so that copies can be compared.
 */
#include "storage_fixture.h"

#include "dialogs/frmshapes.h"
#include "dialogs/frmtxtprop.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/forms/frames.h"
#include "platform/forms/image_box.h"
#include "storage/frmbarlookup.h"
#include "storage/frmsave.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

bool StorageApp::startUp() {
  env.writeIni(fullIni());
  if (!start()) return false;
  main().show();
  return true;
}

platform::BarCode &StorageApp::addBarcode(const QString &data, int type) {
  answerNewBarcode(data, type);
  w().cmdbarcode_Click();
  // The counter holds the index the next barcode will take. On an empty page it is 2, so the first
  // barcode gets index 2, the counter goes to 3, and 3 - 1 finds it.
  return w().BarCode1[prog->design.next_barcode - 1];
}

platform::XLabel &StorageApp::addText(const QString &caption) {
  ui.onModal(QStringLiteral("frmtxtprop"), [caption](QDialog &d) {
    auto &f = static_cast<frmtxtprop &>(d);
    f.txt_text->setPlainText(caption);
    QTest::mouseClick(f.Command1, Qt::LeftButton);
  });
  w().cmdtext_click();
  return w().text1[prog->design.next_text - 1];
}

platform::ImageBox &StorageApp::addPicture(const QString &path) {
  pickFile(path);
  w().cmdpicture_click();
  return w().mhpicture1[prog->design.next_picture - 1];
}

LineObject &StorageApp::addLine() {
  w().cmdlinetool_Click();
  // Unlike the next_ counters, last_line is the index of the newest line itself, so nothing is
  // subtracted.
  return w().Line1[prog->design.last_line];
}

ShapeObject &StorageApp::addShape() {
  ui.onModal(QStringLiteral("frmshapes"),
             [](QDialog &d) { QTest::mouseClick(static_cast<frmshapes &>(d).Command2, Qt::LeftButton); });
  w().cmdshape_Click();
  return w().Shape1[prog->design.next_shape - 1];
}

void StorageApp::answerSave(const QString &name, const QString &description) {
  // The texts are captured by value because the lambda runs after this function has returned, when
  // a save shows the dialog.
  ui.onModal(QStringLiteral("frmSave"), [name, description](QDialog &d) {
    auto &f = static_cast<frmSave &>(d);
    QTest::keyClicks(f.txtname, name);
    f.txtdesc->setPlainText(description);
    QTest::mouseClick(f.cmdOk, Qt::LeftButton);
  });
}

void StorageApp::answerLookup(const QString &search, int row) {
  ui.onModal(QStringLiteral("frmbarlookup"), [search, row](QDialog &d) {
    auto &f = static_cast<frmbarlookup &>(d);
    QTest::keyClicks(f.txtdescrip, search);
    QTest::mouseClick(f.cmdFind, Qt::LeftButton);
    // A row past the end leaves the row that Find selected, or none in an empty list.
    if (row < f.List1->count()) f.List1->setCurrentRow(row);
    QTest::mouseClick(f.cmdOk, Qt::LeftButton);
  });
}

void StorageApp::saveAs(const QString &name, const QString &description) {
  answerSave(name, description);
  QTest::mouseClick(w().cmdsave, Qt::LeftButton);
}

void StorageApp::open(const QString &search, int row) {
  answerLookup(search, row);
  w().menuItem(QStringLiteral("mnuopen"))->trigger();
}

// Counts the rows a query yields, so SELECT count(*) would give 1 whatever the table holds.
int StorageApp::count(const QString &sql, const QVariantList &params) const {
  return db()->openRecordset(sql, params).recordCount();
}

// The query must name its column v. No row gives an invalid variant, which reads as 0 or an empty
// string.
QVariant StorageApp::value(const QString &sql, const QVariantList &params) const {
  platform::Recordset rs = db()->openRecordset(sql, params);
  if (rs.eof()) return {};
  return rs.field(QStringLiteral("v"));
}

QStringList StorageApp::dump(const QString &databasePath) {
  auto db = [&] { return platform::Database::open(databasePath); };
  const auto count = [&](const QString &sql) { return db()->openRecordset(sql).recordCount(); };
  const char *const queries[] = {
      "SELECT page_type, name, description, hlsize, wlsize, tmargin, lmargin, label_type FROM save_page",
      "SELECT \"top\", \"left\", height, width, nwidth, rotation, density, barcodetype, \"DATA\", tag, "
      "id = pageid AS same FROM save_barcode",
      "SELECT height, width, fontatt, text_data, fontname, \"top\", \"left\", fontsize, forecolor, tag, angle, "
      "alignh, alignv, fontunderline FROM save_text",
      "SELECT PICTURE_HEIGHT, PICTURE_WIDTH, PICTURE_TOP, PICTURE_LEFT, FILE_NAME FROM PICTURE_DATA",
      "SELECT x1, y1, x2, y2, width FROM save_lines",
      "SELECT \"left\", \"top\", width, height, \"type\", borderwidth, filled, color FROM save_shapes",
  };
  QStringList out;
  for (const char *q : queries) {
    QStringList rows;
    platform::Recordset rs = db()->openRecordset(QString::fromLatin1(q));
    const QString sql = QString::fromLatin1(q);
    // Cuts the column names out of the query text, so each query has to keep the form SELECT a, b
    // FROM t. With x1, y1, x2, y2, width the cut is 21 characters from position 7.
    const QStringList cols = sql.mid(7, sql.indexOf(QLatin1String(" FROM ")) - 7).split(QStringLiteral(", "));
    for (; !rs.eof(); rs.moveNext()) {
      QStringList f;
      for (QString c : cols) {
        c.remove(u'"');
        if (c.contains(QLatin1String(" AS "))) c = c.section(QLatin1String(" AS "), 1);
        f << rs.field(c).toString();
      }
      rows << f.join(u'|');
    }
    // The queries have no ORDER BY, so the rows are sorted as text to make two dumps comparable.
    rows.sort();
    out << rows;
    out << QStringLiteral("--");
  }
  // Rows of a page that is not there would be a mixture of two pages.
  out << QStringLiteral("orphans %1")
             .arg(count(QStringLiteral(
                 "SELECT 1 FROM save_barcode WHERE pageid NOT IN (SELECT id FROM save_page) UNION ALL "
                 "SELECT 1 FROM save_text WHERE pageid NOT IN (SELECT id FROM save_page) UNION ALL "
                 "SELECT 1 FROM PICTURE_DATA WHERE PAGE_ID NOT IN (SELECT CAST(id AS TEXT) FROM save_page) UNION ALL "
                 "SELECT 1 FROM save_lines WHERE pid NOT IN (SELECT id FROM save_page) UNION ALL "
                 "SELECT 1 FROM save_shapes WHERE pageid NOT IN (SELECT id FROM save_page)")));
  return out;
}
