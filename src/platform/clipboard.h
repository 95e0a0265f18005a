#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace platform {

// The system clipboard that other programs on the desktop share. Qt's clipboard replaces
// its whole content on each set; the `add` calls keep what this program itself put there
// last, as a clipboard that is not emptied first keeps its other formats. Whatever another
// program put there is replaced.
namespace clipboard {

void clear();
void addImage(const QImage &image);
void addText(const QString &text);
// A format of its own, e.g. a picture file's bytes under the file's MIME type.
void addData(const QString &mimeType, const QByteArray &data);
// Replaces the content with a picture read from `path`: the image as a bitmap, and the
// file's own bytes under its own type where that is a picture type the image does not give.
void putPictureFile(const QImage &image, const QString &path);

bool hasImage();
QImage image();
QString text();

}  // namespace clipboard

// Writes `image` as a Windows bitmap file named `stem` + `suffix` in the first of `folders`
// that can be written, creating that folder when missing. An existing file is never
// replaced: the next free name `stem`-1`suffix`, `stem`-2`suffix`, ... is taken. Returns the
// file's absolute path; raises Path/File access error (75) when no folder takes it.
QString writeNewBitmapFile(const QImage &image, const QStringList &folders, const QString &stem, const QString &suffix);

}  // namespace platform
