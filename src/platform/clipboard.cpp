#include "platform/clipboard.h"

#include "platform/error.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPointer>

namespace platform {

namespace {

// The content this program set last, while the clipboard still holds it.
QPointer<const QMimeData> &ours() {
  static QPointer<const QMimeData> last;
  return last;
}

// A copy of what this program put there, to add a format to; empty when another program
// owns the clipboard now.
QMimeData *ownContent() {
  auto *next = new QMimeData;
  const QMimeData *now = QGuiApplication::clipboard()->mimeData();
  if (!ours() || now != ours().data()) return next;
  if (now->hasImage()) next->setImageData(now->imageData());
  if (now->hasText()) next->setText(now->text());
  for (const QString &f : now->formats())
    if (f != QLatin1String("application/x-qt-image") && !f.startsWith(QLatin1String("text/plain")) &&
        !next->hasFormat(f))
      next->setData(f, now->data(f));
  return next;
}

void put(QMimeData *data) {
  QGuiApplication::clipboard()->setMimeData(data);
  ours() = data;
}

}  // namespace

namespace clipboard {

void clear() {
  QGuiApplication::clipboard()->clear();
  ours() = nullptr;
}

void addImage(const QImage &image) {
  QMimeData *d = ownContent();
  d->setImageData(image);
  put(d);
}

void addText(const QString &text) {
  QMimeData *d = ownContent();
  d->setText(text);
  put(d);
}

void addData(const QString &mimeType, const QByteArray &data) {
  QMimeData *d = ownContent();
  d->setData(mimeType, data);
  put(d);
}

void putPictureFile(const QImage &image, const QString &path) {
  auto *d = new QMimeData;
  d->setImageData(image);
  const QString type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent).name();
  if (type.startsWith(QLatin1String("image/")) && !d->hasFormat(type) && type != QLatin1String("image/bmp") &&
      type != QLatin1String("image/png")) {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) d->setData(type, f.readAll());
  }
  put(d);
}

bool hasImage() {
  const QMimeData *d = QGuiApplication::clipboard()->mimeData();
  return d && d->hasImage();
}

QImage image() { return QGuiApplication::clipboard()->image(); }

QString text() { return QGuiApplication::clipboard()->text(); }

}  // namespace clipboard

QString writeNewBitmapFile(const QImage &image, const QStringList &folders, const QString &stem,
                           const QString &suffix) {
  constexpr int kMaxNames = 10000;
  for (const QString &folder : folders) {
    if (folder.isEmpty() || !QDir().mkpath(folder)) continue;
    const QDir dir(folder);
    for (int n = 0; n < kMaxNames; ++n) {
      const QString name = n == 0 ? stem + suffix : QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix);
      const QString path = QFileInfo(dir.filePath(name)).absoluteFilePath();
      if (QFileInfo::exists(path)) continue;
      QFile f(path);
      // NewOnly: a file that appeared meanwhile is left alone and the next name is tried.
      if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFileInfo::exists(path)) continue;
        break;  // the folder cannot be written: try the next one
      }
      if (image.save(&f, "BMP") && f.flush()) {
        f.close();
        return path;
      }
      f.close();
      f.remove();
      break;
    }
  }
  throw RuntimeError(75, QStringLiteral("Path/File access error"));
}

}  // namespace platform
