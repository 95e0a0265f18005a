#include "platform/dialogs/common_dialog.h"

#include "platform/error.h"
#include "platform/forms/shapes.h"
#include "platform/printer/printer.h"
#include "platform/ui.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

namespace platform {

CommonDialog::CommonDialog(Ui &ui, const QString &name, QObject *parent) : QObject(parent), ui_(ui) {
  setObjectName(name);
}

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
      QStringList filters;
      for (const FilterEntry &e : parseFilter(Filter))
        filters << e.description + QStringLiteral(" (") + e.patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
      QFileDialog dlg(parent, DialogTitle, InitDir);
      dlg.setNameFilters(filters);
      if (FilterIndex >= 1 && FilterIndex <= filters.size()) dlg.selectNameFilter(filters[FilterIndex - 1]);
      dlg.setAcceptMode(action == ShowOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
      dlg.setFileMode(action == ShowOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
      if (!DefaultExt.isEmpty()) dlg.setDefaultSuffix(DefaultExt);
      if (!Filename.isEmpty()) dlg.selectFile(Filename);
      if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
      Filename = dlg.selectedFiles().constFirst();
      FilterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
      return true;
    }
    case ShowColor: {
      const QColor c = QColorDialog::getColor(bgrColor(Color), parent, DialogTitle);
      if (!c.isValid()) return false;
      Color = bgrFromColor(c);
      return true;
    }
    case ShowFont: {
      QFont f(FontName);
      f.setPointSizeF(FontSize > 0 ? FontSize : 8.25);
      f.setBold(FontBold);
      f.setItalic(FontItalic);
      f.setUnderline(FontUnderline);
      f.setStrikeOut(FontStrikethru);
      bool ok = false;
      const QFont chosen = QFontDialog::getFont(&ok, f, parent, DialogTitle);
      if (!ok) return false;
      FontName = chosen.family();
      FontSize = static_cast<float>(chosen.pointSizeF());
      FontBold = chosen.bold();
      FontItalic = chosen.italic();
      FontUnderline = chosen.underline();
      FontStrikethru = chosen.strikeOut();
      return true;
    }
    case ShowPrinter:
      return runPrintDialog(parent);
    default:
      return false;
  }
}

bool QtUi::commonDialog(CommonDialog &dialog, int action) { return dialog.runWithQt(action); }

}  // namespace platform
