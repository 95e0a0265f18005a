#pragma once

#include <QFontDialog>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>

class QPushButton;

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
  // The filter as the file dialog's name filters: each description followed by its patterns
  // in parentheses, unless the description ends by showing exactly those patterns already.
  static QStringList nameFilters(const QString &filter);

  // Flags of the save action: an existing file is chosen only after asking to replace it.
  static constexpr int32_t OverwritePrompt = 0x2;
  // Flags of the font action: the colour choice is offered with effects.
  static constexpr int32_t FontEffects = 0x100;

  // Shows the real dialog for an action (the QtUi calls this).
  bool runWithQt(int action);

 private:
  bool runPrintDialog(QWidget *parent);  // print_dialog.cpp
  Ui &ui_;
};

// The font action's window: Qt's font dialog, preset on the installed family that the
// system substitutes for the stored name, with a colour choice when effects are asked for.
class FontDialog : public QFontDialog {
  Q_OBJECT
 public:
  FontDialog(const CommonDialog &settings, Ui &ui, QWidget *parent = nullptr);

  // The installed family the system draws `name` with.
  static QString installedFamily(const QString &name);

  // Writes the choice back. A family or size left as preset keeps the settings' own name
  // and size, so that pressing OK changes nothing that was not changed.
  void applyTo(CommonDialog &settings) const;

  int32_t color() const { return color_; }
  // Shows the colour dialog (through the ui) and takes its colour unless it is cancelled.
  void chooseColor();

  QPushButton *colorButton = nullptr;  // null without effects

 private:
  void showColor();

  Ui &ui_;
  QString presetName_, presetFamily_;
  float presetSize_;
  int32_t color_;
};

}  // namespace platform
