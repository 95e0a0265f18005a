// The Edit menu's clipboards: the internal one for every kind, and pictures and barcodes
// through the system clipboard (the offscreen platform's, inside this process).
#include "clip_fixture.h"

#include "app/handles.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/forms/frames.h"
#include "platform/forms/image_box.h"
#include "platform/picture/picture.h"
#include "storage/frmbarlookup.h"
#include "storage/frmsave.h"
#include "support/decode.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {
QClipboard &systemClipboard() { return *QGuiApplication::clipboard(); }
bool hasImage() {
  // mimeData() may be null when the clipboard holds nothing, so it is tested before use.
  const QMimeData *d = systemClipboard().mimeData();
  return d && d->hasImage();
}
}  // namespace

// Qt Test calls init before and cleanup after every row, so each row gets a newly started program
// and a failed row leaves no objects to the next. Only the system clipboard outlives the program,
// which is why init empties it.
class TestClipboard : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup() { f.stop(); }
  void barcodeKeepsItsSymbol_data();
  void barcodeKeepsItsSymbol();
  void textKeepsEveryAttribute_data();
  void textKeepsEveryAttribute();
  void pictureKeepsImageAndFile_data();
  void pictureKeepsImageAndFile();
  void lineComesBackInItsPlace_data();
  void lineComesBackInItsPlace();
  void pastedShapeIsTheCurrentShape_data();
  void pastedShapeIsTheCurrentShape();
  void menuStatesClearAndPasteTwice();
  void nothingOrStaleSelection_data();
  void nothingOrStaleSelection();
  void cutPictureWhoseFileIsGone();
  void pasteSavesAHeldPictureWhoseFileIsGone_data();
  void pasteSavesAHeldPictureWhoseFileIsGone();
  void copyHandsTheSystemClipboardACopy();
  void barcodeBitmap_data();
  void barcodeBitmap();
  void systemCommandsRefuseOtherKinds_data();
  void systemCommandsRefuseOtherKinds();
  void systemCutPictureInItsOwnFormat();
  void systemPasteWritesNewHiddenBitmapFiles();
  void systemPasteFallsBackToTheDataFolder();
  void systemPasteWithoutBitmap();
  void systemCommandsLeaveTheInternalClipboard();

 private:
  ClipFixture f;
  // Scrolls the page so that the visible corner is not the page's corner; returns it (inches).
  QPointF scrollPage() {
    // With the page scrolled, pasting at the visible corner and pasting at the page's own corner
    // give different positions. At zero scroll a mix-up of the two would pass.
    f.w().VBAScroll1->horizontalScrollBar()->setValue(40);
    f.w().VBAScroll1->verticalScrollBar()->setValue(30);
    // The scroll offsets are in twips, 1440 to the inch: 720 would be half an inch.
    return {f.w().scrollXTwips() / 1440, f.w().scrollYTwips() / 1440};
  }
};

void TestClipboard::init() {
  f.start();
  systemClipboard().clear();
}

// Rows shared by the kinds whose cut and copy must lead to the same pasted object.
static void cutOrCopyRows() {
  QTest::addColumn<QString>("command");
  QTest::newRow("cut") << QStringLiteral("mnucut");
  QTest::newRow("copy") << QStringLiteral("mnucopy");
}

void TestClipboard::barcodeKeepsItsSymbol_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<int>("rotation");
  QTest::newRow("cut") << QStringLiteral("mnucut") << 0;
  QTest::newRow("copy") << QStringLiteral("mnucopy") << 0;
  QTest::newRow("cut, turned") << QStringLiteral("mnucut") << 1;
}

void TestClipboard::barcodeKeepsItsSymbol() {
  QFETCH(QString, command);
  QFETCH(int, rotation);
  const QPointF corner = scrollPage();
  const int i = f.addBarcode(QStringLiteral("ABC123"), 0);
  platform::BarCode &b = f.w().BarCode1[i];
  b.setRatio(1);
  b.setScaleNarrowBarWidth(30);
  b.setRotation(rotation);
  b.setTag(QStringLiteral("1PART_NO"));
  b.setForeColor(0x0000FF);
  // Measured after the ratio, bar width and rotation are set, and before the command, so these are
  // the sizes that the clipboard has to carry.
  const double width = f.w().objWidth(b), height = f.w().objHeight(b);
  f.selectBarcode(i);
  f.trigger(command.toLatin1());
  // Cut hides the control and does not remove it from its array, so `b` can still be read
  // afterwards.
  QCOMPARE(b.isHidden(), command == QLatin1String("mnucut"));
  QCOMPARE(f.dg().clip_kind, QStringLiteral("barcode"));

  // Pasting twice: two barcodes at the visible corner, the clipboard still full.
  f.trigger("mnupaste");
  f.trigger("mnupaste");
  // The source took index i, so two pastes take i + 1 and i + 2 and leave the counter at i + 3.
  // The last one pasted becomes the one being edited.
  QCOMPARE(f.dg().next_barcode, int16_t(i + 3));
  QCOMPARE(f.dg().edit_barcode, int16_t(i + 2));
  for (int n : {i + 1, i + 2}) {
    const platform::BarCode &p = f.w().BarCode1[n];
    QVERIFY(!p.isHidden());
    QCOMPARE(p.barCodeType(), 0);
    QCOMPARE(p.text(), QStringLiteral("ABC123"));
    QCOMPARE(p.ratio(), 1);
    QCOMPARE(p.rotation(), rotation);
    QCOMPARE(p.scaleNarrowBarWidth(), 30.0f);
    QCOMPARE(p.tag(), QStringLiteral("1PART_NO"));
    QCOMPARE(p.foreColor(), 0);  // the colour is not held
    QCOMPARE(f.w().objLeft(p), corner.x());
    QCOMPARE(f.w().objTop(p), corner.y());
    QCOMPARE(f.w().objWidth(p), width);
    QCOMPARE(f.w().objHeight(p), height);
  }
  QVERIFY(f.pg().fields_dirty);
}

void TestClipboard::textKeepsEveryAttribute_data() { cutOrCopyRows(); }

void TestClipboard::textKeepsEveryAttribute() {
  QFETCH(QString, command);
  const QPointF corner = scrollPage();
  const int i = f.addText(1, 1);
  platform::XLabel &t = f.w().text1[i];
  t.setCaption(QStringLiteral("Hello"));
  t.setFontName(QStringLiteral("DejaVu Serif"));
  t.setFontSize(14);
  t.setFontBold(true);
  t.setFontItalic(true);
  t.setFontUnderline(true);
  t.setAngle(90);
  t.setForeColor(0x0000FF);
  t.setAlignmentH(2);
  t.setAlignmentV(0);
  t.setTag(QStringLiteral("1NAME"));
  t.setBorderStyle(0);
  // The size is set last, so that the values compared after the paste are not changed by a font or
  // angle set later.
  f.w().setObjWidth(t, 2);
  f.w().setObjHeight(t, 0.5);
  f.selectText(i);
  f.trigger(command.toLatin1());
  QCOMPARE(t.isHidden(), command == QLatin1String("mnucut"));
  f.trigger("mnupaste");
  QCOMPARE(f.dg().next_text, int16_t(i + 2));
  // The text being edited is kept in the print state, where the barcode's counterpart is in the
  // design state.
  QCOMPARE(f.pg().edit_text, int16_t(i + 1));
  const platform::XLabel &p = f.w().text1[i + 1];
  QVERIFY(!p.isHidden());
  QCOMPARE(p.caption(), QStringLiteral("Hello"));
  QCOMPARE(p.fontName(), QStringLiteral("DejaVu Serif"));
  QCOMPARE(p.fontSize(), 14.0f);
  QVERIFY(p.fontBold());
  QVERIFY(p.fontItalic());
  QVERIFY(p.fontUnderline());
  QCOMPARE(p.angle(), 90.0f);
  QCOMPARE(p.foreColor(), 0x0000FF);
  QCOMPARE(p.alignmentH(), 2);
  QCOMPARE(p.alignmentV(), 0);
  QCOMPARE(p.tag(), QStringLiteral("1NAME"));
  QCOMPARE(p.borderStyle(), 1);  // not held: a new text's
  QCOMPARE(f.w().objWidth(p), 2.0);
  QCOMPARE(f.w().objHeight(p), 0.5);
  QCOMPARE(f.w().objLeft(p), corner.x());
  QCOMPARE(f.w().objTop(p), corner.y());
}

void TestClipboard::pictureKeepsImageAndFile_data() { cutOrCopyRows(); }

void TestClipboard::pictureKeepsImageAndFile() {
  QFETCH(QString, command);
  const QPointF corner = scrollPage();
  const int i = f.addPicture(QStringLiteral("blue.bmp"), QSize(48, 24), Qt::blue);
  platform::ImageBox &pic = f.w().mhpicture1[i];
  // The tag of a picture holds the path of its file, and the pasted picture must point to the same
  // one.
  const QString path = pic.tag();
  // 1 by 0.5 inch is not the natural size of 48 by 24 pixels, so a paste that took its size from
  // the image would be noticed.
  f.w().setObjWidth(pic, 1);
  f.w().setObjHeight(pic, 0.5);
  // What the object holds now differs from its file: Cut reloads the file, Copy does not.
  QImage red(8, 8, QImage::Format_RGB32);
  red.fill(Qt::red);
  pic.setPicture(red);
  f.selectPicture(i);
  f.trigger(command.toLatin1());
  const bool cut = command == QLatin1String("mnucut");
  QCOMPARE(pic.isHidden(), cut);
  f.trigger("mnupaste");
  QCOMPARE(f.dg().next_picture, int16_t(i + 2));
  const platform::ImageBox &p = f.w().mhpicture1[i + 1];
  QVERIFY(!p.isHidden());
  QVERIFY(p.stretch());
  QCOMPARE(p.tag(), path);
  QCOMPARE(p.picture().pixelColor(0, 0), cut ? QColor(Qt::blue) : QColor(Qt::red));
  QCOMPARE(f.w().objWidth(p), 1.0);
  QCOMPARE(f.w().objHeight(p), 0.5);
  QCOMPARE(f.w().objLeft(p), corner.x());
  QCOMPARE(f.w().objTop(p), corner.y());
  // The paste leaves the pointer tool chosen, so the next press selects and does not draw.
  QVERIFY(f.w().cmdpoint->value());
}

void TestClipboard::lineComesBackInItsPlace_data() { cutOrCopyRows(); }

void TestClipboard::lineComesBackInItsPlace() {
  QFETCH(QString, command);
  // The scrolled page matters here too: a line goes back to its own coordinates, not to the
  // visible corner where the other kinds are pasted.
  scrollPage();
  const int i = f.addLine(1, 1, 2.5, 1.5);
  f.w().Line1[i].BorderWidth = 4;
  f.selectLine(i);
  QCOMPARE(f.dg().cur_kind, QStringLiteral("LINE"));
  f.trigger(command.toLatin1());
  QCOMPARE(f.w().Line1[i].Visible, command == QLatin1String("mnucopy"));
  // Selecting the line showed its handles. They are hidden first, so the checks below can pass
  // only if the paste shows them again.
  f.w().hidehandles();
  f.trigger("mnupaste");
  QCOMPARE(f.dg().last_line, int16_t(i + 1));
  const LineObject &l = f.w().Line1[i + 1];
  QVERIFY(l.Visible);
  QCOMPARE(QList<double>({l.X1, l.Y1, l.X2, l.Y2}), QList<double>({1, 1, 2.5, 1.5}));
  QCOMPARE(l.BorderWidth, int16_t(4));
  QVERIFY(l.z > f.w().Line1[i].z);  // on top of the line it came from
  QCOMPARE(f.dg().cur_kind, QStringLiteral("LINE"));
  QCOMPARE(f.dg().cur_line, int16_t(i + 1));
  QCOMPARE(f.w().edit_line, int16_t(i + 1));
  QVERIFY(!f.w().Handles[3].isHidden());
  QVERIFY(!f.w().Handles[7].isHidden());
  // A handle is placed by its left edge, 50 twips before the end of the line: 2.5 - 50 / 1440 is
  // about 2.465 inches.
  QCOMPARE(f.w().objLeft(f.w().Handles[7]), 2.5 - 50.0 / 1440);
}

void TestClipboard::pastedShapeIsTheCurrentShape_data() { cutOrCopyRows(); }

void TestClipboard::pastedShapeIsTheCurrentShape() {
  QFETCH(QString, command);
  const QPointF corner = scrollPage();
  const int i = f.addShape(2, 2);
  ShapeObject &s = f.w().Shape1[i];
  // The order is shape, border width, border colour, fill colour and fill style, as the checks
  // after the paste show.
  s.style = {2, 3, 0x00FF00, 0x0000FF, 0};
  s.Width = 0.5;
  s.Height = 0.4;
  f.selectShape(i);
  QCOMPARE(f.dg().cur_shape, int16_t(i));
  f.trigger(command.toLatin1());
  QCOMPARE(s.Visible, command == QLatin1String("mnucopy"));
  f.trigger("mnupaste");
  const int n = i + 1;
  QCOMPARE(f.dg().next_shape, int16_t(n + 1));
  const ShapeObject &p = f.w().Shape1[n];
  QVERIFY(p.Visible);
  QCOMPARE(p.style.Shape, int16_t(2));
  QCOMPARE(p.style.BorderWidth, int16_t(3));
  QCOMPARE(p.style.BorderColor, 0x00FF00);
  QCOMPARE(p.style.FillColor, 0x0000FF);
  QCOMPARE(p.style.FillStyle, int16_t(0));
  QCOMPARE(QList<double>({p.Left, p.Top, p.Width, p.Height}), QList<double>({corner.x(), corner.y(), 0.5, 0.4}));
  QCOMPARE(f.dg().cur_kind, QStringLiteral("SHAPE"));
  QCOMPARE(f.dg().cur_shape, int16_t(n));
  // The offset is about 0.016 inch. Handles 9 to 12 stand at the top left, bottom left, top right
  // and bottom right; the lower ones are moved up by twice the offset, and the last one also left
  // by twice.
  const double d = 25.0 / 1550;
  const QList<QPointF> handles{{p.Left - d, p.Top - d},
                               {p.Left - d, p.Top + p.Height - 2 * d},
                               {p.Left + p.Width - d, p.Top - d},
                               {p.Left + p.Width - 2 * d, p.Top + p.Height - 2 * d}};
  for (int h = 9; h <= 12; ++h) {
    QVERIFY(!f.w().Handles[h].isHidden());
    QCOMPARE(f.w().objLeft(f.w().Handles[h]), handles[h - 9].x());
    QCOMPARE(f.w().objTop(f.w().Handles[h]), handles[h - 9].y());
  }
  // A left-button drag on the page right after the paste moves the pasted shape.
  const double oldLeft = s.Left;
  // No press comes before this move, so it works only if the paste has already made the new shape
  // the one to be dragged. Its Left must pass 3 while the source stays where it is.
  f.w().picture1_mousemove(1, 0, 4.0f, 4.0f);
  QVERIFY(p.Left > 3);
  QCOMPARE(s.Left, oldLeft);
}

void TestClipboard::menuStatesClearAndPasteTwice() {
  // Both commands start disabled, because the internal clipboard is empty after a start.
  QVERIFY(!f.enabled("mnupaste"));
  QVERIFY(!f.enabled("mnucleariclip"));
  QVERIFY(f.dg().clip_kind.isEmpty());
  const int s = f.addShape(1, 1);
  f.selectShape(s);
  f.trigger("mnucopy");
  QVERIFY(f.enabled("mnupaste"));
  QVERIFY(f.enabled("mnucleariclip"));
  // The held object survives a clear of the page.
  f.trigger("mnuclearpage");
  f.trigger("mnupaste");
  f.trigger("mnupaste");
  // The two pastes took indexes 2 and 3. They lie on the same spot, as a repeated paste is not
  // shifted.
  QCOMPARE(f.dg().next_shape, int16_t(4));
  QCOMPARE(f.w().Shape1[2].Left, f.w().Shape1[3].Left);
  f.trigger("mnucleariclip");
  QVERIFY(!f.enabled("mnupaste"));
  QVERIFY(!f.enabled("mnucleariclip"));
  QVERIFY(f.dg().clip_kind.isEmpty());
  // Calls the handler itself, because triggering a disabled action does nothing. The handler too
  // must add nothing when the clipboard is empty.
  f.w().mnupaste_Click();
  QCOMPARE(f.dg().next_shape, int16_t(4));
  // A later copy of another kind enables them again.
  const int b = f.addBarcode(QStringLiteral("12345"));
  f.selectBarcode(b);
  f.trigger("mnucopy");
  QVERIFY(f.enabled("mnupaste"));
  QVERIFY(f.enabled("mnucleariclip"));
  QCOMPARE(f.dg().clip_kind, QStringLiteral("barcode"));
  QCOMPARE(f.app->ui.mousePointer(), platform::PointerNormal);
}

void TestClipboard::nothingOrStaleSelection_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<bool>("stale");
  QTest::addColumn<QString>("message");
  const QString cut = QStringLiteral("You must first select a object to cut");
  const QString copy = QStringLiteral("You must first select a object to copy");
  const QString copyWin = QStringLiteral("You must first select an object to be copied");
  // Every command runs once with nothing ever selected and once with a selection that the page
  // clear has left behind. Both must end in the same message.
  for (bool stale : {false, true}) {
    const char *how = stale ? "after a clear: " : "nothing: ";
    QTest::addRow("%scut", how) << QStringLiteral("mnucut") << stale << cut;
    QTest::addRow("%scopy", how) << QStringLiteral("mnucopy") << stale << copy;
    QTest::addRow("%scut to system", how) << QStringLiteral("mnucutwinclip") << stale << cut;
    QTest::addRow("%scopy to system", how) << QStringLiteral("mnucopywinclip") << stale << copyWin;
  }
}

void TestClipboard::nothingOrStaleSelection() {
  QFETCH(QString, command);
  QFETCH(bool, stale);
  QFETCH(QString, message);
  // A known text on the system clipboard shows whether a refused command emptied or replaced it.
  systemClipboard().setText(QStringLiteral("untouched"));
  if (stale) {
    f.selectBarcode(f.addBarcode(QStringLiteral("12345")));
    f.trigger("mnuclearpage");
    QCOMPARE(f.dg().cur_kind, QStringLiteral("barcode"));  // names an element that is gone
  }
  // Drops the messages of the preparation, so the comparison below sees only those of the command.
  f.app->ui.boxes.clear();
  f.trigger(command.toLatin1());
  QCOMPARE(f.app->ui.texts(), QStringList{message});
  QCOMPARE(f.app->ui.boxes[0].flags, platform::mb::OKOnly);
  QVERIFY(f.dg().clip_kind.isEmpty());
  // A refused command must not enable the paste or clear commands of either clipboard.
  for (const char *item : {"mnupaste", "mnucleariclip", "mnupastwinclip", "mnuclearwclip"}) QVERIFY(!f.enabled(item));
  QCOMPARE(systemClipboard().text(), QStringLiteral("untouched"));
}

void TestClipboard::cutPictureWhoseFileIsGone() {
  const int a = f.addPicture(QStringLiteral("a.bmp"), QSize(16, 16), Qt::blue);
  const QString aPath = f.w().mhpicture1[a].tag();
  f.selectPicture(a);
  // Fills the holder with the blue picture first, so the final paste can show that the failed cut
  // did not disturb it.
  f.trigger("mnucopy");
  const int b = f.addPicture(QStringLiteral("b.bmp"), QSize(16, 16), Qt::red);
  // The file goes after the picture was placed, so the object still shows its image and only the
  // reload during the cut can fail.
  QVERIFY(QFile::remove(f.w().mhpicture1[b].tag()));
  f.selectPicture(b);
  f.app->ui.boxes.clear();
  f.trigger("mnucut");
  // Reported, and the picture is deleted all the same; the holder keeps the earlier picture.
  QCOMPARE(f.app->ui.boxes.size(), 1);
  QVERIFY(f.app->ui.boxes[0].text.startsWith(QLatin1String("Error Number=53")));
  QVERIFY(f.app->ui.boxes[0].text.contains(QLatin1String("error in mnucut_click")));
  QVERIFY(f.w().mhpicture1[b].isHidden());
  f.trigger("mnupaste");
  const platform::ImageBox &p = f.w().mhpicture1[b + 1];
  QCOMPARE(p.tag(), aPath);
  QCOMPARE(p.picture().pixelColor(0, 0), QColor(Qt::blue));
}

void TestClipboard::pasteSavesAHeldPictureWhoseFileIsGone_data() {
  // Cut and copy fill the holder in different ways, and the third row also denies the program
  // folder, so that the new file has to go to the data folder.
  QTest::addColumn<QString>("command");
  QTest::addColumn<bool>("appDirWritable");
  QTest::newRow("cut") << QStringLiteral("mnucut") << true;
  QTest::newRow("copy") << QStringLiteral("mnucopy") << true;
  QTest::newRow("copy, program folder read-only") << QStringLiteral("mnucopy") << false;
}

void TestClipboard::pasteSavesAHeldPictureWhoseFileIsGone() {
  QFETCH(QString, command);
  QFETCH(bool, appDirWritable);
  // The source is a TIFF, so the check for a bitmap below shows that the picture was written anew
  // and not copied in its old format.
  const int i = f.addPicture(QStringLiteral("held.tif"), QSize(30, 20), Qt::blue, "tiff");
  const QString old = f.w().mhpicture1[i].tag();
  // A width that 30 pixels would not give shows that the size comes from the held object and not
  // from the new file.
  f.w().setObjWidth(f.w().mhpicture1[i], 1.5);
  f.selectPicture(i);
  f.trigger(command.toLatin1());
  // Removed after the cut or copy, so the holder has the image while its path leads nowhere.
  QVERIFY(QFile::remove(old));
  QString folder = f.app->env.appDir();
  const QByteArray oldData = qgetenv("XDG_DATA_HOME");
  if (!appDirWritable) {
    QFile blocker(f.app->env.path(QStringLiteral("plainfile")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    // A path below a plain file cannot be created by any user, whereas folder permissions would
    // not stop a test running as root.
    f.app->prog->appDir = blocker.fileName() + QStringLiteral("/app");
    qputenv("XDG_DATA_HOME", f.app->env.path(QStringLiteral("data")).toUtf8());
    folder = f.app->env.path(QStringLiteral("data/zorbel"));
  }
  f.app->ui.boxes.clear();
  f.trigger("mnupaste");
  f.trigger("mnupaste");
  // Restored before the first check, because a failing check returns at once and would leave the
  // changed variable to later tests. A null value means that it was not set at all, which differs
  // from being set to an empty text.
  if (oldData.isNull())
    qunsetenv("XDG_DATA_HOME");
  else
    qputenv("XDG_DATA_HOME", oldData);

  // Both pastes made the picture, from one new hidden bitmap file, and said so once.
  QCOMPARE(f.dg().next_picture, int16_t(i + 3));
  const QString fresh = f.w().mhpicture1[i + 1].tag();
  // The first paste also gives the holder the new path. The second then finds a file that exists
  // and neither writes another nor reports again.
  QCOMPARE(f.w().mhpicture1[i + 2].tag(), fresh);
  QCOMPARE(f.w().Image1->tag(), fresh);
  const QFileInfo file(fresh);
  QVERIFY(file.isFile());
  QCOMPARE(file.absolutePath(), QFileInfo(folder).absoluteFilePath());
  QVERIFY(file.fileName().startsWith(QLatin1Char('.')));
  QCOMPARE(QImageReader(fresh).format(), QByteArray("bmp"));
  QImage blue(30, 20, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  // Both images are brought to one pixel format before the comparison, since images of different
  // formats are not equal even with the same colours.
  QCOMPARE(platform::loadPicture(fresh).image.convertToFormat(QImage::Format_RGB32), blue);
  for (int k : {i + 1, i + 2}) {
    const platform::ImageBox &p = f.w().mhpicture1[k];
    QVERIFY(!p.isHidden());
    QCOMPARE(p.picture().pixelColor(0, 0), QColor(Qt::blue));
    QCOMPARE(f.w().objWidth(p), 1.5);
  }
  // One message for two pastes: the second had nothing to report.
  QCOMPARE(f.app->ui.boxes.size(), 1);
  QCOMPARE(f.app->ui.boxes[0].text,
           QStringLiteral("The picture's file could not be found. The picture was saved anew as ") + fresh);
  QCOMPARE(f.app->ui.mousePointer(), platform::PointerNormal);
}

void TestClipboard::copyHandsTheSystemClipboardACopy() {
  systemClipboard().setText(QStringLiteral("from before"));
  // Lines and shapes have no form for other programs, so copying them must leave the earlier text
  // in place.
  f.selectLine(f.addLine(1, 1, 2, 1));
  f.trigger("mnucopy");
  f.selectShape(f.addShape(3, 3));
  f.trigger("mnucopy");
  QCOMPARE(systemClipboard().text(), QStringLiteral("from before"));
  QVERIFY(!hasImage());

  // A text's caption goes as plain text; the barcode's copy then empties what the program
  // itself put there, so the caption does not stay beside the symbol.
  const int t = f.addText(1, 2);
  f.w().text1[t].setCaption(QStringLiteral("Caption here"));
  f.selectText(t);
  f.trigger("mnucopy");
  QCOMPARE(systemClipboard().text(), QStringLiteral("Caption here"));
  const int b = f.addBarcode(QStringLiteral("ABC123"));
  f.selectBarcode(b);
  f.trigger("mnucopy");
  QVERIFY(systemClipboard().text().isEmpty());  // emptied first
  QCOMPARE(zbarDecode(systemClipboard().image()), QStringList{QStringLiteral("ABC123")});

  // A text's caption is added to what the program put there.
  f.selectText(t);
  f.trigger("mnucopy");
  QCOMPARE(systemClipboard().text(), QStringLiteral("Caption here"));
  QCOMPARE(zbarDecode(systemClipboard().image()), QStringList{QStringLiteral("ABC123")});
  // The internal Copy does not enable the system clipboard's Paste.
  QVERIFY(!f.enabled("mnupastwinclip"));
}

void TestClipboard::barcodeBitmap_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<int>("rotation");
  QTest::addColumn<double>("margin");
  for (int rotation : {0, 1}) {
    // The margin is the white added to the right and below, in inches. A cut to the system
    // clipboard adds a hundred times as much as either copy.
    QTest::addRow("internal copy, rotation %d", rotation) << QStringLiteral("mnucopy") << rotation << 0.0025;
    QTest::addRow("system copy, rotation %d", rotation) << QStringLiteral("mnucopywinclip") << rotation << 0.0025;
    QTest::addRow("system cut, rotation %d", rotation) << QStringLiteral("mnucutwinclip") << rotation << 0.25;
  }
}

void TestClipboard::barcodeBitmap() {
  QFETCH(QString, command);
  QFETCH(int, rotation);
  QFETCH(double, margin);
  const int i = f.addBarcode(QStringLiteral("CODE39"), 0);
  platform::BarCode &b = f.w().BarCode1[i];
  b.setRotation(rotation);
  // Taken after the turn and before the command. The next check makes sure that the turn really
  // swapped the long and the short side.
  const double width = f.w().objWidth(b), height = f.w().objHeight(b);
  QVERIFY(rotation == 0 ? width > height : height > width);
  f.selectBarcode(i);
  f.trigger(command.toLatin1());
  // For a barcode 2 inches wide the copy gives (2 + 0.0025) * 96 = 192.24, so 192 pixels, and the
  // cut (2 + 0.25) * 96 = 216.
  const QImage image = systemClipboard().image();
  // The screen's resolution (15 twips a pixel: 96 to the inch), the margin right and below.
  QCOMPARE(image.width(), qRound((width + margin) * 96));
  QCOMPARE(image.height(), qRound((height + margin) * 96));
  QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::white));
  QCOMPARE(zbarDecode(image), QStringList{QStringLiteral("CODE39")});
  // Of the three commands only the system cut takes the barcode off the page.
  QCOMPARE(b.isHidden(), command == QLatin1String("mnucutwinclip"));
  // The control must be back at scale mode 1 after the drawing, whatever the command used
  // meanwhile, because later sizes depend on it.
  QCOMPARE(b.scaleMode(), 1);
}

void TestClipboard::systemCommandsRefuseOtherKinds_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("message");
  const QString cut = QStringLiteral("mnucutwinclip"), copy = QStringLiteral("mnucopywinclip");
  // The kinds are spelled as in cur_kind, which the test compares before giving the command.
  // Barcodes and pictures are not listed, as the system clipboard takes them.
  QTest::newRow("cut text") << "TEXT" << cut << "Text can only be cut to the internal clipboard";
  QTest::newRow("cut line") << "LINE" << cut << "Lines can only be cut to the internal clipboard";
  QTest::newRow("cut shape") << "SHAPE" << cut << "Shapes can only be cut the internal clipboard";
  QTest::newRow("copy text") << "TEXT" << copy << "Text can only be copied to the internal clipboard";
  QTest::newRow("copy line") << "LINE" << copy << "Lines can only be copied to the internal clipboard";
  QTest::newRow("copy shape") << "SHAPE" << copy << "Shapes can only be copied to the internal clipboard";
}

void TestClipboard::systemCommandsRefuseOtherKinds() {
  QFETCH(QString, kind);
  QFETCH(QString, command);
  QFETCH(QString, message);
  if (kind == QLatin1String("TEXT")) f.selectText(f.addText(1, 1));
  if (kind == QLatin1String("LINE")) f.selectLine(f.addLine(1, 1, 2, 2));
  if (kind == QLatin1String("SHAPE")) f.selectShape(f.addShape(1, 1));
  // Confirms that the press selected the object. Otherwise the command would answer that nothing
  // is selected, and the row would fail for another reason.
  QCOMPARE(f.dg().cur_kind, kind);
  f.app->ui.boxes.clear();
  f.trigger(command.toLatin1());
  QCOMPARE(f.app->ui.texts(), QStringList{message});
  QVERIFY(!f.enabled("mnupastwinclip"));
  QVERIFY(!f.enabled("mnuclearwclip"));
}

void TestClipboard::systemCutPictureInItsOwnFormat() {
  const int i = f.addPicture(QStringLiteral("photo.jpg"), QSize(32, 16), Qt::green, "jpg");
  const QString path = f.w().mhpicture1[i].tag();
  f.selectPicture(i);
  f.trigger("mnucutwinclip");
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // The bytes must be those of the file. JPEG loses detail, so a picture decoded and compressed
  // again would not match.
  QCOMPARE(systemClipboard().mimeData()->data(QStringLiteral("image/jpeg")), file.readAll());
  // Programs that do not ask for JPEG data must also get a usable image of the same size.
  QCOMPARE(systemClipboard().image().size(), QSize(32, 16));
  QVERIFY(f.w().mhpicture1[i].isHidden());
  QVERIFY(f.enabled("mnupastwinclip"));
  QVERIFY(f.enabled("mnuclearwclip"));

  // A picture whose file has gone is reported and still cut.
  const int j = f.addPicture(QStringLiteral("gone.bmp"), QSize(8, 8), Qt::red);
  // Removes the file behind an object still on the page, so only the step that reads it for the
  // clipboard can fail.
  QVERIFY(QFile::remove(f.w().mhpicture1[j].tag()));
  f.selectPicture(j);
  f.app->ui.boxes.clear();
  f.trigger("mnucutwinclip");
  QCOMPARE(f.app->ui.boxes.size(), 1);
  QVERIFY(f.app->ui.boxes[0].text.contains(QLatin1String("error in mnucutwin_click")));
  QVERIFY(f.w().mhpicture1[j].isHidden());
}

void TestClipboard::systemPasteWritesNewHiddenBitmapFiles() {
  // Another program's bitmap: Paste stays disabled until this program used the clipboard.
  QImage other(40, 20, QImage::Format_RGB32);
  other.fill(QColor(10, 200, 30));
  systemClipboard().setImage(other);
  QVERIFY(!f.enabled("mnupastwinclip"));
  // Triggering a disabled action does nothing, and the counter stays at 2, its value before any
  // picture is added.
  f.trigger("mnupastwinclip");
  QCOMPARE(f.dg().next_picture, int16_t(2));

  f.selectBarcode(f.addBarcode(QStringLiteral("12345")));
  f.trigger("mnucopywinclip");
  QVERIFY(f.enabled("mnupastwinclip"));
  // The copy replaced the foreign bitmap with the barcode, so the bitmap is put back. Paste stays
  // enabled and must take what is there now.
  systemClipboard().setImage(other);

  // Files of earlier pastes with this second's name (and the next two) stay as they are.
  const QDir app(f.app->env.appDir());
  const QDateTime now = QDateTime::currentDateTime();
  QStringList occupied;
  // The names are built from the time: 14:05:09 on 23 November gives ".14050923.~11". Occupying
  // three seconds makes the paste meet a taken name even if the clock moves on in between.
  for (int s = 0; s < 3; ++s) {
    const QDateTime t = now.addSecs(s);
    const QString name = QLatin1Char('.') + t.toString(QStringLiteral("HHmmssdd")) + QStringLiteral(".~") +
                         t.toString(QStringLiteral("MM"));
    QFile old(app.filePath(name));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an earlier picture");
    occupied << name;
  }
  const QPointF corner = scrollPage();
  // Remembers the selection, to show afterwards that the pastes did not change it.
  const QString kind = f.dg().cur_kind;
  f.trigger("mnupastwinclip");
  f.trigger("mnupastwinclip");
  QCOMPARE(f.dg().next_picture, int16_t(4));
  for (const QString &name : occupied) {
    QFile old(app.filePath(name));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("an earlier picture"));
  }
  const QString first = f.w().mhpicture1[2].tag(), second = f.w().mhpicture1[3].tag();
  // Both pastes may fall in the same second, so the second one has to find another name.
  QVERIFY(first != second);
  for (int i : {2, 3}) {
    const platform::ImageBox &p = f.w().mhpicture1[i];
    const QFileInfo file(p.tag());
    QVERIFY(file.isAbsolute());
    QCOMPARE(file.absolutePath(), app.absolutePath());
    QVERIFY(file.fileName().startsWith(QLatin1Char('.')));
    QVERIFY(!p.isHidden());
    QVERIFY(p.stretch());
    QCOMPARE(f.w().objLeft(p), corner.x());
    QCOMPARE(f.w().objTop(p), corner.y());
    // A pixel counts as 15 twips, so 40 pixels become 600 twips, about 0.417 inch, and 20 pixels
    // about 0.208 inch.
    QCOMPARE(f.w().objWidth(p), 40 * 15 / 1440.0);
    QCOMPARE(f.w().objHeight(p), 20 * 15 / 1440.0);
    // The file is a Windows bitmap that reads back as the same picture.
    QImageReader reader(p.tag());
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const platform::Picture again = platform::loadPicture(p.tag());
    QCOMPARE(again.image.convertToFormat(QImage::Format_RGB32), other);
  }
  QCOMPARE(f.dg().cur_kind, kind);  // the new picture is not selected
  QVERIFY(f.w().cmdpoint->value());
  QCOMPARE(f.app->ui.mousePointer(), platform::PointerNormal);

  // Saved with the page and opened again: both pictures read from their hidden files.
  f.app->ui.onModal(QStringLiteral("frmSave"), [](QDialog &d) {
    auto &s = static_cast<frmSave &>(d);
    QTest::keyClicks(s.txtname, QStringLiteral("pasted"));
    QTest::mouseClick(s.cmdOk, Qt::LeftButton);
  });
  // The answer to the dialog is registered above, before this click opens it. The lookup dialog
  // below follows the same order.
  QTest::mouseClick(f.w().cmdsave, Qt::LeftButton);
  // Empties the page, so the pictures found after opening can come only from the saved design.
  f.trigger("mnuclearpage");
  f.app->ui.onModal(QStringLiteral("frmbarlookup"), [](QDialog &d) {
    auto &l = static_cast<frmbarlookup &>(d);
    QTest::keyClicks(l.txtdescrip, QStringLiteral("pasted"));
    QTest::mouseClick(l.cmdFind, Qt::LeftButton);
    l.List1->setCurrentRow(0);
    QTest::mouseClick(l.cmdOk, Qt::LeftButton);
  });
  f.trigger("mnuopen");
  QStringList reopened;
  f.w().mhpicture1.forEach([&](int, const platform::ImageBox &p) {
    // The walk also meets hidden elements and ones without a file, which are not part of the
    // opened design.
    if (!p.isHidden() && !p.tag().isEmpty()) {
      reopened << p.tag();
      // A failing QCOMPARE returns from the lambda only. The walk goes on, but the test is already
      // marked as failed.
      QCOMPARE(p.picture().convertToFormat(QImage::Format_RGB32), other);
    }
  });
  // Both lists are sorted, because the test does not require the pictures to come back in the
  // order they were pasted.
  reopened.sort();
  QStringList saved{first, second};
  saved.sort();
  QCOMPARE(reopened, saved);

  // Clearing empties the system clipboard and disables both commands again, as at the start.
  f.trigger("mnuclearwclip");
  QVERIFY(!hasImage());
  QVERIFY(!f.enabled("mnupastwinclip"));
  QVERIFY(!f.enabled("mnuclearwclip"));
}

void TestClipboard::systemPasteFallsBackToTheDataFolder() {
  // A program directory that cannot take files (here: under a plain file).
  QFile blocker(f.app->env.path(QStringLiteral("plainfile")));
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // Set after the start, so the program came up normally and only the paste meets the unusable
  // folder.
  f.app->prog->appDir = blocker.fileName() + QStringLiteral("/app");
  const QByteArray oldData = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", f.app->env.path(QStringLiteral("data")).toUtf8());
  f.selectBarcode(f.addBarcode(QStringLiteral("12345")));
  f.trigger("mnucopywinclip");
  f.trigger("mnupastwinclip");
  // Put back ahead of the checks, since a failed check would leave the function with the variable
  // still changed.
  if (oldData.isNull())
    qunsetenv("XDG_DATA_HOME");
  else
    qputenv("XDG_DATA_HOME", oldData);
  const int i = f.dg().next_picture - 1;
  // Index 2 is the first one given out, so exactly one picture was made. If the paste had failed,
  // the paths below would belong to another element.
  QCOMPARE(i, 2);
  // The test does not create this folder, so the paste must make it before it can write there.
  QCOMPARE(QFileInfo(f.w().mhpicture1[i].tag()).absolutePath(),
           QFileInfo(f.app->env.path(QStringLiteral("data/zorbel"))).absoluteFilePath());
  QVERIFY(QFileInfo(f.w().mhpicture1[i].tag()).isFile());
}

void TestClipboard::systemPasteWithoutBitmap() {
  f.selectBarcode(f.addBarcode(QStringLiteral("12345")));
  // The copy is needed to enable Paste. The text set after it takes the image away while the
  // command stays enabled.
  f.trigger("mnucopywinclip");
  systemClipboard().setText(QStringLiteral("only text"));
  f.trigger("mnupastwinclip");
  QCOMPARE(f.dg().next_picture, int16_t(2));
  QCOMPARE(f.app->ui.mousePointer(), platform::PointerNormal);
  // A clipboard without an image is no error: no picture, no message, and the normal mouse pointer
  // again.
  QVERIFY(f.app->ui.boxes.isEmpty());
}

void TestClipboard::systemCommandsLeaveTheInternalClipboard() {
  const int t = f.addText(1, 1);
  f.w().text1[t].setCaption(QStringLiteral("held"));
  f.selectText(t);
  f.trigger("mnucopy");
  const int b = f.addBarcode(QStringLiteral("12345"));
  f.selectBarcode(b);
  // Uses the system clipboard while a text is held inside, so a handler that shared the internal
  // holders would be found out.
  f.trigger("mnucutwinclip");
  QCOMPARE(f.dg().clip_kind, QStringLiteral("TEXT"));
  // The internal holder for barcodes must stay empty, even though a barcode was just cut.
  QVERIFY(f.w().CLIPBAR->text().isEmpty());
  systemClipboard().setImage(QImage(10, 10, QImage::Format_RGB32));
  f.trigger("mnupastwinclip");
  // Image1 is where an internal cut or copy keeps its picture, so a paste from the system
  // clipboard must not pass through it.
  QVERIFY(f.w().Image1->picture().isNull());
  // The final proof: the internal paste still gives the text copied at the beginning, after a cut
  // and a paste through the other clipboard.
  f.trigger("mnupaste");
  QCOMPARE(f.w().text1[f.dg().next_text - 1].caption(), QStringLiteral("held"));
}

QTEST_MAIN(TestClipboard)
#include "test_clipboard.moc"
