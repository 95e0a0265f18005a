/*
 * Runs the application inside the test and works it through its own click and mouse handlers, so
 * that objects come into being and get selected along the program's usual paths. start() must come
 * first, because the other helpers reach the window and the design state through the app it
 * creates. Answers to dialogs and file pickers are set before the handler that asks for them. The
 * adding helpers then take the new index from the design counters.
 */
#include "clip_fixture.h"

#include "app/handles.h"
#include "dialogs/frmshapes.h"
#include "dialogs/frmtxtprop.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/forms/image_box.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

void ClipFixture::start(const QList<QVariantList> &stock) {
  app = std::make_unique<AppFixture>();
  if (!stock.isEmpty()) app->setLabelStock(stock);
  app->env.writeIni(app->fullIni());
  QVERIFY(app->start());
  w().show();
}

int ClipFixture::addBarcode(const QString &data, int type) {
  app->answerNewBarcode(data, type);
  w().cmdbarcode_Click();
  return dg().next_barcode - 1;
}

int ClipFixture::addText(double left, double top) {
  // The text tool with its dialog accepted as it opens.
  app->ui.onModal(QStringLiteral("frmtxtprop"), [](QDialog &d) {
    auto &f = static_cast<frmtxtprop &>(d);
    f.txt_text->setPlainText(QStringLiteral("Sample"));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
  });
  w().cmdtext_click();
  const int i = dg().next_text - 1;
  // Placed after the tool has finished, so the given position in inches replaces the one the tool
  // chose.
  w().setObjLeft(w().text1[i], left);
  w().setObjTop(w().text1[i], top);
  return i;
}

int ClipFixture::addPicture(const QString &name, const QSize &size, const QColor &color, const char *format) {
  app->pickFile(app->writePicture(name, size, color, format));
  w().cmdpicture_click();
  dg().pic_event_skip = false;
  return dg().next_picture - 1;
}

int ClipFixture::addLine(double x1, double y1, double x2, double y2) {
  w().cmdlinetool_Click();
  LineObject &l = w().Line1[dg().last_line];
  l.X1 = x1;
  l.Y1 = y1;
  l.X2 = x2;
  l.Y2 = y2;
  // last_line is itself the index of the newest line, unlike the next_ counters, from which 1 is
  // taken.
  return dg().last_line;
}

int ClipFixture::addShape(double left, double top) {
  app->ui.onModal(QStringLiteral("frmshapes"),
                  [](QDialog &d) { QTest::mouseClick(static_cast<frmshapes &>(d).Command2, Qt::LeftButton); });
  w().cmdshape_Click();
  const int i = dg().next_shape - 1;
  w().Shape1[i].Left = left;
  w().Shape1[i].Top = top;
  return i;
}

void ClipFixture::selectBarcode(int i) { w().barcode_mousedown(i, 1, 0, 0, 0); }
void ClipFixture::selectText(int i) { w().text1_MouseDown(i, 1, 0, 0, 0); }
void ClipFixture::selectPicture(int i) { w().MhPicture1_MouseDown(i, 1, 0, 0, 0); }
// A line is pressed through the page at its midpoint, so the program's own hit test must find it:
// a line from (1, 1) to (2.5, 1.5) is pressed at (1.75, 1.25).
void ClipFixture::selectLine(int i) {
  const LineObject &l = w().Line1[i];
  w().picture1_mousedown(1, 0, float((l.X1 + l.X2) / 2), float((l.Y1 + l.Y2) / 2));
  w().picture1_mouseup(1, 0, 0, 0);
}
void ClipFixture::selectShape(int i) {
  const ShapeObject &s = w().Shape1[i];
  w().picture1_mousedown(1, 0, float(s.Left + s.Width / 2), float(s.Top + s.Height / 2));
  w().picture1_mouseup(1, 0, 0, 0);
}

bool ClipFixture::enabled(const char *item) const { return w().menuItem(QString::fromLatin1(item))->isEnabled(); }
void ClipFixture::trigger(const char *item) const { w().menuItem(QString::fromLatin1(item))->trigger(); }
