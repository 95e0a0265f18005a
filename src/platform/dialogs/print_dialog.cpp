// The printer dialog of the common dialog: Qt's own, so users get every CUPS printer, printing
// to a file and the printer's own options.
#include "platform/dialogs/common_dialog.h"
#include "platform/printer/printer.h"

#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace platform {

namespace {
// The run time's printer-dialog flags that Qt's dialog knows.
constexpr int32_t kNoSelection = 4;
constexpr int32_t kNoPageNums = 8;
}  // namespace

bool CommonDialog::runPrintDialog(QWidget *parent) {
  QPrinter *qp = printer ? printer->dialogPrinter() : nullptr;
  if (!qp) return false;
  qp->setCopyCount(std::max(1, Copies));
  QPrintDialog dialog(qp, parent);
  dialog.setObjectName(objectName());
  QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                     QAbstractPrintDialog::PrintShowPageSize |
                                                     QAbstractPrintDialog::PrintCollateCopies;
  if (!(Flags & kNoPageNums)) options |= QAbstractPrintDialog::PrintPageRange;
  if (!(Flags & kNoSelection)) options |= QAbstractPrintDialog::PrintSelection;
  dialog.setOptions(options);
  if (!DialogTitle.isEmpty()) dialog.setWindowTitle(DialogTitle);
  if (dialog.exec() != QDialog::Accepted) return false;
  Copies = std::max(1, qp->copyCount());
  return true;
}

}  // namespace platform
