// The print command and the print set-up menu of the main window.
#include "app/wysiwyg.h"
#include "platform/printer/qt_printer.h"
#include "printing/frmprintsetup.h"
#include "printing/print_page.h"

platform::Printer &wysiwyg::printer() {
  if (!Printer) Printer = std::make_shared<platform::QtPrinter>(prog.ui);
  return *Printer;
}

void wysiwyg::cmdprint_Click() {
  const ErrorTrap t = trap(QStringLiteral("cmdprint_Click"));
  if (pg.cur_page_type == 1) {
    t([&] { print_page(prog); });
    return;
  }
  // Templates print with template printing, which is not built yet.
}

void wysiwyg::mnuTempPrintSetup_Click() {
  const ErrorTrap t = trap(QStringLiteral("mnuTempPrintSetup_Click"));
  t([&] {
    frmPrintSetup dialog(prog);
    dialog.load();
    prog.ui.showModal(dialog);
  });
}
