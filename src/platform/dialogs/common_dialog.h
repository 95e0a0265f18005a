#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace platform {

class Printer;
class Ui;

// The common dialog control: file open and save, colour, font and printer dialogs, set up
// through properties and run by setting Action. With CancelError on, Cancel raises run-time
// error 32755.
class CommonDialog : public QObject {
  Q_OBJECT
 public:
  enum Action : int { ShowOpen = 1, ShowSave = 2, ShowColor = 3, ShowFont = 4, ShowPrinter = 5 };

  CommonDialog(Ui &ui, const QString &name, QObject *parent = nullptr);

  // File dialogs.
  QString Filename;
  QString Filter;  // "Description|*.ext|Description|*.ext|..."
  int FilterIndex = 1;
  QString DialogTitle;
  QString InitDir;
  QString DefaultExt;
  // Colour and font dialogs.
  int32_t Color = 0;  // 0x00BBGGRR
  QString FontName;
  float FontSize = 8.25f;
  bool FontBold = false;
  bool FontItalic = false;
  bool FontUnderline = false;
  bool FontStrikethru = false;
  // Printer dialog: the copies, and the printer it sets up (its paper, device or file).
  int Copies = 1;
  Printer *printer = nullptr;

  int32_t Flags = 0;
  bool CancelError = false;

  // Runs the dialog; returns false when it was cancelled (and CancelError is off).
  bool setAction(int action);

  // The filter as (description, patterns) pairs; patterns split on ';'.
  struct FilterEntry {
    QString description;
    QStringList patterns;
  };
  static QList<FilterEntry> parseFilter(const QString &filter);

  // Shows the real dialog for an action (the QtUi calls this).
  bool runWithQt(int action);

 private:
  bool runPrintDialog(QWidget *parent);  // print_dialog.cpp
  Ui &ui_;
};

}  // namespace platform
