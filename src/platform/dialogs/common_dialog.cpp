/*
 * Runs the open, save, colour, font and print dialogs for an object whose fields hold both the
 * settings and the result. setAction asks the Ui, which under Qt comes back to runWithQt; the
 * file, colour and font choices are written to the fields only once the user accepts. FontDialog
 * extends Qt's font dialog with a colour button and remembers the preset it opened with, so that
 * applyTo can give untouched values back exactly.
 */
#include "platform/dialogs/common_dialog.h"

#include "platform/error.h"
#include "platform/forms/shapes.h"
#include "platform/printer/printer.h"
#include "platform/ui.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>

#include <cmath>

namespace platform {

CommonDialog::CommonDialog(Ui &ui, const QString &name, QObject *parent) : QObject(parent), ui_(ui) {
  setObjectName(name);
}

// Splits alternating descriptions and pattern lists: "Text|*.txt;*.log" gives one entry with two
// patterns. A last description without a pattern part is dropped, and an empty filter gives no
// entries.
QList<CommonDialog::FilterEntry> CommonDialog::parseFilter(const QString &filter) {
  QList<FilterEntry> entries;
  const QStringList parts = filter.split(QLatin1Char('|'));
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    FilterEntry e{parts[i], {}};
    for (const QString &p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) e.patterns << p.trimmed();
    entries << e;
  }
  return entries;
}

// Gives one Qt filter per parsed entry, in the same order, which runWithQt relies on for
// FilterIndex. "Text|*.txt" becomes "Text (*.txt)", while "Images (*.bmp;*.gif)|*.bmp;*.gif"
// becomes "Images (*.bmp *.gif)" rather than showing its patterns twice.
QStringList CommonDialog::nameFilters(const QString &filter) {
  // Qt reads a filter's patterns from the last parentheses of its text, separated by blanks.
  static const QRegularExpression shown(QStringLiteral("\\(([^()]*)\\)$"));
  static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
  QStringList filters;
  for (const FilterEntry &e : parseFilter(filter)) {
    const QRegularExpressionMatch m = shown.match(e.description);
    if (m.hasMatch()) {
      const QStringList listed = m.captured(1).split(separators, Qt::SkipEmptyParts);
      QStringList listedSorted = listed, wanted = e.patterns;
      // Sorted copies make the comparison ignore order; the description keeps the order it was
      // written in.
      listedSorted.sort();
      wanted.sort();
      if (listedSorted == wanted) {
        // Shown already: only the separators change to the blanks Qt reads.
        filters << e.description.left(m.capturedStart(1)) + listed.join(QLatin1Char(' ')) +
                       e.description.mid(m.capturedEnd(1));
        continue;
      }
    }
    filters << e.description + QStringLiteral(" (") + e.patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filters;
}

// The && order matters: startRun is reached only after an accepted print dialog with a printer
// set. Its refusal counts as a cancel, so it too raises the error when CancelError is set and
// returns false otherwise.
bool CommonDialog::setAction(int action) {
  // A print run begins with its dialog (the printer may still ask about an earlier run's files).
  if (ui_.commonDialog(*this, action) && (action != ShowPrinter || !printer || printer->startRun())) return true;
  if (CancelError) throw RuntimeError(err::CancelPressed, QStringLiteral("Cancel was selected."));
  return false;
}

bool CommonDialog::runWithQt(int action) {
  QWidget *parent = QApplication::activeWindow();
  switch (action) {
    case ShowOpen:
    case ShowSave: {
      const QStringList filters = nameFilters(Filter);
      QFileDialog dlg(parent, DialogTitle, InitDir);
      dlg.setNameFilters(filters);
      // FilterIndex counts from 1; a value outside the list leaves the dialog's own selection.
      if (FilterIndex >= 1 && FilterIndex <= filters.size()) dlg.selectNameFilter(filters[FilterIndex - 1]);
      dlg.setAcceptMode(action == ShowOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
      dlg.setFileMode(action == ShowOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
      // Qt asks before overwriting by default, so the question is switched off unless the flag
      // requests it.
      if (action == ShowSave && !(Flags & OverwritePrompt)) dlg.setOption(QFileDialog::DontConfirmOverwrite);
      if (!DefaultExt.isEmpty()) dlg.setDefaultSuffix(DefaultExt);
      if (!Filename.isEmpty()) dlg.selectFile(Filename);
      if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
      Filename = dlg.selectedFiles().constFirst();
      // Back to counting from 1: the second filter gives 2, and a selection that is not in the
      // list gives 0, since indexOf returns -1.
      FilterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
      return true;
    }
    case ShowColor: {
      const QColor c = QColorDialog::getColor(bgrColor(Color), parent, DialogTitle);
      // Qt reports a cancelled colour dialog as an invalid colour.
      if (!c.isValid()) return false;
      Color = bgrFromColor(c);
      return true;
    }
    case ShowFont: {
      FontDialog dlg(*this, ui_, parent);
      if (ui_.showModal(dlg) != QDialog::Accepted) return false;
      dlg.applyTo(*this);
      return true;
    }
    case ShowPrinter:
      return runPrintDialog(parent);
    default:
      return false;
  }
}

namespace {
constexpr float kDefaultFontSize = 8.25f;

// A family as the font list names it, without the foundry Qt adds when two foundries make
// it, where the plain name finds the same face.
QString plainFamily(const QString &family) {
  static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
  QString plain = family;
  plain.remove(foundry);
  // The shortened name is used only if it resolves back to the full one; otherwise the bracketed
  // part is needed to tell two faces apart and stays.
  return plain != family && FontDialog::installedFamily(plain) == family ? plain : family;
}
}  // namespace

FontDialog::FontDialog(const CommonDialog &settings, Ui &ui, QWidget *parent)
    : QFontDialog(parent),
      ui_(ui),
      presetName_(settings.FontName),
      presetFamily_(installedFamily(settings.FontName)),
      presetSize_(settings.FontSize > 0 ? settings.FontSize : kDefaultFontSize),
      color_(settings.Color) {
  setObjectName(QStringLiteral("FontDialog"));
  // The code below looks up child widgets and adds a button, which needs Qt's own widget dialog
  // rather than the system's.
  setOption(QFontDialog::DontUseNativeDialog);
  if (!settings.DialogTitle.isEmpty()) setWindowTitle(settings.DialogTitle);
  // A name the font list does not hold would open it on its first family, which may have
  // no bold or italic face for the preset to select.
  QFont f(presetFamily_);
  f.setPointSizeF(presetSize_);
  f.setBold(settings.FontBold);
  f.setItalic(settings.FontItalic);
  f.setUnderline(settings.FontUnderline);
  f.setStrikeOut(settings.FontStrikethru);
  setCurrentFont(f);
  if (settings.Flags & CommonDialog::FontEffects) {
    colorButton = new QPushButton(QStringLiteral("&Color..."), this);
    colorButton->setObjectName(QStringLiteral("colorButton"));
    // Otherwise the button would become the dialog's default on gaining focus, and Enter would
    // press it.
    colorButton->setAutoDefault(false);
    // With the other effects, under strikeout and underline, where the system's own font
    // dialogs keep it too.
    QBoxLayout *effects = nullptr;
    // Finds the effects group by its check boxes. If none is found, or its layout is not a box
    // layout, the button goes beside the dialog's standard buttons.
    for (QGroupBox *box : findChildren<QGroupBox *>())
      if (box->findChild<QCheckBox *>()) effects = qobject_cast<QBoxLayout *>(box->layout());
    if (effects)
      effects->addWidget(colorButton, 0, Qt::AlignLeft);
    else if (auto *buttons = findChild<QDialogButtonBox *>())
      buttons->addButton(colorButton, QDialogButtonBox::ActionRole);
    connect(colorButton, &QPushButton::clicked, this, &FontDialog::chooseColor);
    showColor();
  }
}

// QFontInfo reports the font really matched, so a name that is not installed yields the family
// standing in for it.
QString FontDialog::installedFamily(const QString &name) { return QFontInfo(QFont(name)).family(); }

void FontDialog::applyTo(CommonDialog &settings) const {
  const QFont chosen = currentFont();
  // An unchanged family returns the name as it was set, even when that font is not installed and a
  // substitute was shown.
  settings.FontName = chosen.family() == presetFamily_ ? presetName_ : plainFamily(chosen.family());
  // The size list holds whole points: a preset of 14.25 comes back as 14.
  const double size = chosen.pointSizeF();
  // A size equal to the preset or to its rounded value counts as untouched: with a preset of 8.25,
  // 8 gives back 8.25 and 10 gives 10.
  const bool sizeKept = std::abs(size - presetSize_) < 0.01 || std::abs(size - std::round(presetSize_)) < 0.01;
  settings.FontSize = sizeKept ? presetSize_ : static_cast<float>(size);
  settings.FontBold = chosen.bold();
  settings.FontItalic = chosen.italic();
  settings.FontUnderline = chosen.underline();
  settings.FontStrikethru = chosen.strikeOut();
  // Without the button no colour could be chosen, so the caller's value stays.
  if (colorButton) settings.Color = color_;
}

// The pick stays in color_ until applyTo copies it, so cancelling the font dialog afterwards
// discards it.
void FontDialog::chooseColor() {
  CommonDialog pick(ui_, QStringLiteral("FontColor"), this);
  pick.Color = color_;
  if (!pick.setAction(CommonDialog::ShowColor)) return;
  color_ = pick.Color;
  showColor();
}

void FontDialog::showColor() {
  const QColor c = bgrColor(color_);
  QPixmap swatch(16, 16);
  swatch.fill(c);
  // With the one-pixel pen, a width of 15 outlines pixels 0 to 15. The temporary painter ends with
  // this statement, before the icon takes the pixmap.
  QPainter(&swatch).drawRect(0, 0, 15, 15);
  colorButton->setIcon(QIcon(swatch));
  // The sample line shows the colour too.
  for (QGroupBox *box : findChildren<QGroupBox *>())
    for (QLineEdit *sample : box->findChildren<QLineEdit *>()) {
      // Changes a copy of the palette so that the sample's other colours are kept.
      QPalette pal = sample->palette();
      pal.setColor(QPalette::Text, c);
      sample->setPalette(pal);
    }
}

// The Qt end of the call setAction makes through ui_; the result tells it whether the user
// accepted.
bool QtUi::commonDialog(CommonDialog &dialog, int action) { return dialog.runWithQt(action); }

}  // namespace platform
