#include "platform/error.h"
#include "platform/picture/filecheck.h"
#include "platform/picture/picture.h"

#include <Magick++.h>

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using platform::Picture;
using platform::RuntimeError;

namespace {

// Little- and big-endian byte writers for the hand-made fixtures.
struct Bytes {
  QByteArray d;
  Bytes &u8(int v) { return d.append(char(v)), *this; }
  Bytes &le16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  Bytes &le32(qint64 v) { return le16(int(v & 0xFFFF)).le16(int((v >> 16) & 0xFFFF)); }
  Bytes &be16(int v) { return u8((v >> 8) & 0xFF).u8(v & 0xFF); }
  Bytes &raw(const QByteArray &b) { return d.append(b), *this; }
};

constexpr int kW = 37, kH = 23;

QByteArray qtSaved(const char *format, double dpi, double dpiY = 0) {
  QImage img(kW, kH, QImage::Format_RGB32);
  img.fill(Qt::red);
  if (dpi > 0) {
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround((dpiY > 0 ? dpiY : dpi) / 0.0254)));
  }
  QByteArray out;
  QBuffer buf(&out);
  buf.open(QIODevice::WriteOnly);
  if (!img.save(&buf, format)) qFatal("cannot write %s", format);
  return out;
}

QByteArray magickWritten(const char *format, double dpi, bool rle = false, double dpiY = 0) {
  Magick::Image img(Magick::Geometry(kW, kH), Magick::Color("red"));
  if (dpi > 0) {
    img.density(Magick::Geometry(size_t(dpi), size_t(dpiY > 0 ? dpiY : dpi)));
    img.resolutionUnits(Magick::PixelsPerInchResolution);
  }
  img.compressType(rle ? Magick::RLECompression : Magick::NoCompression);
  img.magick(format);
  Magick::Blob blob;
  img.write(&blob);
  return QByteArray(static_cast<const char *>(blob.data()), qsizetype(blob.length()));
}

// A 4 x 2 eight-bit bitmap, run-length coded: top row red red blue blue, bottom row all blue.
QByteArray rle8Bitmap() {
  const QByteArray data(
      "\x04\x00\x00\x00"           // bottom row: 4 x colour 0, end of line
      "\x02\x01\x02\x00\x00\x01",  // top row: 2 x colour 1, 2 x colour 0, end of bitmap
      10);
  Bytes b;
  b.raw("BM").le32(14 + 40 + 8 + data.size()).le32(0).le32(14 + 40 + 8);
  b.le32(40).le32(4).le32(2).le16(1).le16(8).le32(1 /* RLE8 */).le32(data.size()).le32(0).le32(0).le32(2).le32(0);
  b.le32(0x000000FF).le32(0x00FF0000);  // blue, red (stored B, G, R, 0)
  return b.raw(data).d;
}

// Half an inch by a quarter, filled blue.
QByteArray eps() {
  return QByteArrayLiteral(
      "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 36 18\n"
      "0 0 1 setrgbcolor 0 0 36 18 rectfill\nshowpage\n%%EOF\n");
}

// A 2 x 1 GIF with no global colour table: its image brings a local one (red, blue).
QByteArray gifLocalTable() {
  Bytes b;
  b.raw("GIF89a").le16(2).le16(1).u8(0).u8(0).u8(0);
  b.u8(0x2C).le16(0).le16(0).le16(2).le16(1).u8(0x80);  // a local table of two entries
  b.u8(255).u8(0).u8(0).u8(0).u8(0).u8(255);
  b.u8(2).u8(2).u8(0x44).u8(0x0A).u8(0);  // LZW: clear, 0, 1, end, in 3-bit codes
  return b.u8(0x3B).d;
}

// GEM raster, one plane, 16 x 3, pixels 85 microns wide and 170 high: a literal line, then
// a pattern line twice.
QByteArray gemMono() {
  Bytes b;
  b.be16(1).be16(8).be16(1).be16(2).be16(85).be16(170).be16(16).be16(3);
  b.raw(QByteArray("\x80\x02\xF0\x0F", 4));  // 80 n: two bytes as they are
  b.raw(QByteArray("\x00\x00\xFF\x02", 4));  // the next line twice
  b.raw(QByteArray("\x00\x01\xAA\x55", 4));  // the pattern AA 55 once
  return b.d;
}

// GEM XIMG, two planes with an RGB palette (white, red, green, blue), 8 x 1, no resolution.
QByteArray gemXimg() {
  Bytes b;
  b.be16(1).be16(11 + 12).be16(2).be16(1).be16(0).be16(0).be16(8).be16(1).raw("XIMG").be16(0);
  for (int c : {0xFFF, 0xF00, 0x0F0, 0x00F})
    b.be16(c & 0xF00 ? 1000 : 0).be16(c & 0x0F0 ? 1000 : 0).be16(c & 0x00F ? 1000 : 0);
  b.raw(QByteArray("\x80\x01\x0F\x80\x01\x33", 6));  // plane 0, then plane 1
  return b.d;
}

// A placeable metafile of one inch by half an inch (1440 units to the inch), a red rectangle.
QByteArray wmf() {
  Bytes head;
  head.le32(0x9AC6CDD7).le16(0).le16(0).le16(0).le16(1440).le16(720).le16(1440).le32(0);
  int sum = 0;
  for (int i = 0; i < 20; i += 2) sum ^= uint8_t(head.d[i]) | uint8_t(head.d[i + 1]) << 8;
  head.le16(sum);
  Bytes rec;
  rec.le32(5).le16(0x020B).le16(0).le16(0);                       // SetWindowOrg
  rec.le32(5).le16(0x020C).le16(720).le16(1440);                  // SetWindowExt
  rec.le32(7).le16(0x02FC).le16(0).le32(0x000000FF).le16(0);      // CreateBrushIndirect: solid red
  rec.le32(4).le16(0x012D).le16(0);                               // SelectObject
  rec.le32(7).le16(0x041B).le16(720).le16(1440).le16(0).le16(0);  // Rectangle
  rec.le32(3).le16(0);                                            // end of file
  Bytes std;
  std.le16(1).le16(9).le16(0x0300).le32(9 + rec.d.size() / 2).le16(1).le32(7).le16(0);
  return head.d + std.d + rec.d;
}

// WordPerfect graphic, version 1: one 16 x 2 one-bit bitmap record, run-length coded.
QByteArray wpg() {
  const QByteArray raster(
      "\x82\xF0"       // a byte repeated twice
      "\x02\x0F\x0F",  // two bytes as they are
      5);
  Bytes b;
  b.raw("\xFFWPC").le32(16).u8(1).u8(0x16).u8(1).u8(0).le16(0).le16(0);
  b.u8(0x0F).u8(6).u8(1).u8(0).le16(1200).le16(150);  // start of data: 1 x 1/8 inch in 1200ths
  b.u8(0x0B).u8(10 + raster.size()).le16(16).le16(2).le16(1).le16(75).le16(150).raw(raster);
  b.u8(0x10).u8(0);  // end of data
  return b.d;
}

// WordPerfect graphic, version 2: two records of their own kind, whose lengths end the file.
QByteArray wpg2() {
  Bytes b;
  b.raw("\xFFWPC").le32(16).u8(1).u8(0x16).u8(2).u8(0).le16(0).le16(0);
  b.u8(0).u8(0x01).u8(0).u8(4).le16(0).le16(0);        // flags, type, extension length, length, data
  b.u8(0).u8(0x0E).u8(0).u8(0xFF).le16(3).raw("abc");  // a length in the long form
  return b.d;
}

// Whether the structure walk for the file's kind finds it complete.
bool complete(const QString &suffix, const QByteArray &data) {
  double dpiX, dpiY;
  if (suffix == QLatin1String("bmp") || suffix == QLatin1String("rle")) return platform::picture::bmpComplete(data);
  if (suffix == QLatin1String("gif")) return platform::picture::gifComplete(data);
  if (suffix == QLatin1String("jpg")) return platform::picture::jpegComplete(data);
  if (suffix == QLatin1String("wpg")) return platform::picture::wpgComplete(data, &dpiX, &dpiY);
  qFatal("no check for %s", qPrintable(suffix));
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &data) {
  const QString path = dir.filePath(name);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) qFatal("cannot write fixture");
  return path;
}

int errorNumber(const QString &path) {
  try {
    platform::loadPicture(path);
  } catch (const RuntimeError &e) {
    return e.number();
  }
  return 0;
}

}  // namespace

class TestPicture : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;

 private slots:
  void initTestCase() {
    Magick::InitializeMagick(nullptr);
    QVERIFY(dir_.isValid());
  }

  void readsEveryFormat_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("dpiX");  // 0: the file states none
    QTest::addColumn<double>("dpiY");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<uint>("colour");  // at the probe; 0: not checked
    const uint red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    QTest::newRow("bmp") << "bmp" << qtSaved("bmp", 200, 100) << QSize(kW, kH) << 200.0 << 100.0 << QPoint(3, 3) << red;
    QTest::newRow("dib") << "dib" << qtSaved("bmp", 0) << QSize(kW, kH) << 0.0 << 0.0 << QPoint(3, 3) << red;
    QTest::newRow("rle") << "rle" << rle8Bitmap() << QSize(4, 2) << 0.0 << 0.0 << QPoint(1, 0) << red;
    QTest::newRow("rle bottom") << "rle" << rle8Bitmap() << QSize(4, 2) << 0.0 << 0.0 << QPoint(1, 1) << blue;
    QTest::newRow("eps") << "eps" << eps() << QSize(36, 18) << 72.0 << 72.0 << QPoint(18, 9) << blue;
    QTest::newRow("gif") << "gif" << magickWritten("GIF", 0) << QSize(kW, kH) << 0.0 << 0.0 << QPoint(3, 3) << red;
    QTest::newRow("gif local colour table")
        << "gif" << gifLocalTable() << QSize(2, 1) << 0.0 << 0.0 << QPoint(1, 0) << blue;
    QTest::newRow("img") << "img" << gemMono() << QSize(16, 3) << 25400 / 85.0 << 25400 / 170.0 << QPoint(0, 0)
                         << qRgb(0, 0, 0);
    QTest::newRow("img ximg") << "img" << gemXimg() << QSize(8, 1) << 0.0 << 0.0 << QPoint(4, 0) << red;
    QTest::newRow("jpg") << "jpg" << qtSaved("jpg", 300) << QSize(kW, kH) << 300.0 << 300.0 << QPoint() << 0u;
    QTest::newRow("pcx") << "pcx" << magickWritten("PCX", 150, false, 75) << QSize(kW, kH) << 150.0 << 75.0
                         << QPoint(3, 3) << red;
    QTest::newRow("dcx") << "dcx" << magickWritten("DCX", 150) << QSize(kW, kH) << 150.0 << 150.0 << QPoint(3, 3)
                         << red;
    QTest::newRow("tga") << "tga" << magickWritten("TGA", 0) << QSize(kW, kH) << 0.0 << 0.0 << QPoint(3, 3) << red;
    QTest::newRow("tga rle") << "tga" << magickWritten("TGA", 0, true) << QSize(kW, kH) << 0.0 << 0.0 << QPoint(3, 3)
                             << red;
    QTest::newRow("tif") << "tif" << qtSaved("tiff", 200) << QSize(kW, kH) << 200.0 << 200.0 << QPoint(3, 3) << red;
    QTest::newRow("wmf") << "wmf" << wmf() << QSize(72, 36) << 72.0 << 72.0 << QPoint(36, 18) << red;
    QTest::newRow("wpg") << "wpg" << wpg() << QSize(16, 2) << 75.0 << 150.0 << QPoint() << 0u;
  }
  void readsEveryFormat() {
    QFETCH(QString, suffix);
    QFETCH(QByteArray, data);
    QFETCH(QSize, size);
    QFETCH(double, dpiX);
    QFETCH(double, dpiY);
    QFETCH(QPoint, probe);
    QFETCH(uint, colour);
    const Picture pic = platform::loadPicture(writeFile(dir_, QStringLiteral("pic.") + suffix, data));
    QCOMPARE(pic.image.size(), size);
    QVERIFY2(std::abs(pic.dpiX - dpiX) < 0.05 && std::abs(pic.dpiY - dpiY) < 0.05,
             qPrintable(QStringLiteral("%1 x %2").arg(pic.dpiX).arg(pic.dpiY)));
    // The natural size: at the file's resolution, else one screen pixel (15 twips here) a pixel.
    const QSizeF twips = pic.sizeTwips(15, 15);
    QVERIFY(std::abs(twips.width() - size.width() * (dpiX > 0 ? 1440 / dpiX : 15)) < 0.5);
    QVERIFY(std::abs(twips.height() - size.height() * (dpiY > 0 ? 1440 / dpiY : 15)) < 0.5);
    if (colour) QCOMPARE(pic.image.pixel(probe), QRgb(colour));
  }

  // Cut to half its length, every file of the table above is refused, never half-shown.
  void truncatedFileIsRefused_data() { readsEveryFormat_data(); }
  void truncatedFileIsRefused() {
    QFETCH(QString, suffix);
    QFETCH(QByteArray, data);
    // Half a PostScript program can be a whole, shorter one; broken programs are in the garbage test.
    if (suffix == QLatin1String("eps")) QSKIP("a cut EPS may still be a complete program");
    const QString path = writeFile(dir_, QStringLiteral("cut.") + suffix, data.left(data.size() / 2));
    QCOMPARE(errorNumber(path), platform::err::InvalidPicture);
  }

  // The checks at the end of the data: a whole file passes, and the same file cut just before
  // its end is refused, not shown part-drawn.
  void cutAtTheEnd_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("cut");  // bytes taken off the end
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("decodes");  // a real picture, loaded through the loader too
    const QByteArray bmp = qtSaved("bmp", 0), gif = magickWritten("GIF", 0), jpg = qtSaved("jpg", 0);
    QTest::newRow("bmp whole") << "bmp" << bmp << 0 << true << true;
    QTest::newRow("bmp last byte") << "bmp" << bmp << 1 << false << true;
    QTest::newRow("rle whole") << "rle" << rle8Bitmap() << 0 << true << true;
    QTest::newRow("rle end of bitmap") << "rle" << rle8Bitmap() << 2 << false << true;
    QTest::newRow("rle half a code") << "rle" << rle8Bitmap() << 1 << false << true;
    // Its last line's end-of-line ends a bitmap as well as an end-of-bitmap code does.
    QByteArray lastLine = rle8Bitmap();
    lastLine[lastLine.size() - 1] = 0;
    QTest::newRow("rle ends in end of line") << "rle" << lastLine << 0 << true << true;
    QTest::newRow("rle one line short") << "rle" << lastLine << 2 << false << true;
    QTest::newRow("gif whole") << "gif" << gif << 0 << true << true;
    QTest::newRow("gif without trailer") << "gif" << gif << 1 << true << true;
    QTest::newRow("gif last block end") << "gif" << gif << 2 << false << true;
    QTest::newRow("gif in last block") << "gif" << gif << 3 << false << true;
    QTest::newRow("gif local colour table") << "gif" << gifLocalTable() << 0 << true << true;
    QTest::newRow("gif local colour table cut") << "gif" << gifLocalTable() << 2 << false << true;
    QTest::newRow("jpg whole") << "jpg" << jpg << 0 << true << true;
    QTest::newRow("jpg half the end marker") << "jpg" << jpg << 1 << false << true;
    QTest::newRow("jpg end marker") << "jpg" << jpg << 2 << false << true;
    QTest::newRow("wpg whole") << "wpg" << wpg() << 0 << true << true;
    QTest::newRow("wpg end record") << "wpg" << wpg() << 2 << false << true;
    QTest::newRow("wpg half the end record") << "wpg" << wpg() << 1 << false << true;
    QTest::newRow("wpg 2 whole") << "wpg" << wpg2() << 0 << true << false;
    QTest::newRow("wpg 2 last byte") << "wpg" << wpg2() << 1 << false << false;
    QTest::newRow("wpg 2 trailing byte") << "wpg" << wpg2() + QByteArray(1, '\0') << 0 << false << false;
  }
  void cutAtTheEnd() {
    QFETCH(QString, suffix);
    QFETCH(QByteArray, data);
    QFETCH(int, cut);
    QFETCH(bool, whole);
    QFETCH(bool, decodes);
    const QByteArray file = data.left(data.size() - cut);
    QCOMPARE(complete(suffix, file), whole);
    if (!decodes) return;
    const QString path = writeFile(dir_, QStringLiteral("end.") + suffix, file);
    QCOMPARE(errorNumber(path), whole ? 0 : int(platform::err::InvalidPicture));
  }

  void garbageIsRefused_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("data");
    for (const char *s : {"bmp", "dib", "rle", "eps", "gif", "img", "jpg", "pcx", "dcx", "tga", "tif", "wmf", "wpg"}) {
      QTest::addRow("%s text", s) << QString::fromLatin1(s) << QByteArray("this is not a picture, just text\n");
      QTest::addRow("%s empty", s) << QString::fromLatin1(s) << QByteArray();
    }
    // Headers that promise more than the file holds.
    QTest::newRow("bmp header only") << "bmp" << rle8Bitmap().left(54);
    QTest::newRow("gem huge") << "img"
                              << Bytes().be16(1).be16(8).be16(1).be16(2).be16(0).be16(0).be16(65535).be16(65535).d;
    QTest::newRow("gem planes") << "img" << Bytes().be16(1).be16(8).be16(9).be16(2).be16(0).be16(0).be16(8).be16(1).d;
    QTest::newRow("eps error") << "eps" << QByteArray("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 9 9\nnosuchop\n");
    // A few bytes that state a picture of billions of pixels: refused at once.
    QTest::newRow("eps huge box") << "eps"
                                  << QByteArray(
                                         "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200000 200000\nshowpage\n");
    QByteArray hugeBmp = rle8Bitmap().left(54);
    for (int i : {18, 19, 20, 22, 23, 24}) hugeBmp[i] = char(0xFF);
    hugeBmp[21] = hugeBmp[25] = char(0x7F);
    hugeBmp[28] = hugeBmp[29] = char(0xFF);
    hugeBmp[30] = 0;  // uncompressed
    QTest::newRow("bmp billions of pixels") << "bmp" << hugeBmp;
  }
  void garbageIsRefused() {
    QFETCH(QString, suffix);
    QFETCH(QByteArray, data);
    const QString path = writeFile(dir_, QStringLiteral("junk.") + suffix, data);
    QCOMPARE(errorNumber(path), platform::err::InvalidPicture);
  }

  // A whole picture padded to the limit is read; one byte more and it is refused unread.
  void fileSizeLimit() {
    constexpr qint64 limit = 256LL * 1024 * 1024;
    const QString path = writeFile(dir_, QStringLiteral("big.bmp"), qtSaved("bmp", 0));
    QVERIFY(QFile::resize(path, limit));  // sparse: no disk taken
    QCOMPARE(errorNumber(path), 0);
    QVERIFY(QFile::resize(path, limit + 1));
    QCOMPARE(errorNumber(path), platform::err::InvalidPicture);
    QFile::remove(path);
  }

  void missingFileIsFileNotFound() {
    QCOMPARE(errorNumber(dir_.filePath(QStringLiteral("nowhere.bmp"))), platform::err::FileNotFound);
  }

  // The content decides, so a file whose name says otherwise is still read, and a name that
  // ImageMagick or Ghostscript would read meaning into is only a name.
  void contentNotNameDecides() {
    const QString path = writeFile(dir_, QStringLiteral("|echo x;[0].jpg"), magickWritten("PCX", 150));
    QCOMPARE(platform::loadPicture(path).image.size(), QSize(kW, kH));
    const QString dash = writeFile(dir_, QStringLiteral("-dNOSAFER.eps"), eps());
    QCOMPARE(platform::loadPicture(dash).image.size(), QSize(36, 18));
  }

  // One-plane GEM images from netpbm's encoder decode to the same pixels.
  void gemMatchesNetpbm() {
    const QString encoder = QStandardPaths::findExecutable(QStringLiteral("pbmtogem"));
    if (encoder.isEmpty()) QSKIP("netpbm's pbmtogem is not installed");
    const int w = 45, h = 30;
    QByteArray pbm = QByteArray("P4\n") + QByteArray::number(w) + ' ' + QByteArray::number(h) + '\n';
    const int rowBytes = (w + 7) / 8;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < rowBytes; ++x) pbm.append(char(y < 10 ? 0xFF : y < 20 ? (x * 37 + y * 11) : 0x00));
    QProcess proc;
    proc.start(encoder, {});
    proc.write(pbm);
    proc.closeWriteChannel();
    QVERIFY(proc.waitForFinished(10000));
    const QByteArray gem = proc.readAllStandardOutput();
    const QImage img = platform::loadPicture(writeFile(dir_, QStringLiteral("netpbm.img"), gem)).image;
    QCOMPARE(img.size(), QSize(w, h));
    const qsizetype pixels = pbm.indexOf('\n', 3) + 1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool black = uint8_t(pbm[pixels + y * rowBytes + x / 8]) & (0x80 >> (x & 7));
        QCOMPARE(img.pixel(x, y), black ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
      }
  }
};

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
