// The print command and the print set-up menu of the main window.
#include "app/wysiwyg.h"
#include "merge/frm_map_flds.h"
#include "merge/frm_merge_source.h"
#include "merge/frm_serial_source.h"
#include "platform/printer/qt_printer.h"
#include "printing/frmprintsetup.h"
#include "printing/print_page.h"

platform::Printer &wysiwyg::printer() {
  if (!Printer) Printer = std::make_shared<platform::QtPrinter>(prog.ui);
  return *Printer;
}

void wysiwyg::cmdprint_Click() {
  if (busy_depth) return;  // a print, a save or an open is running
  const ErrorTrap t = trap(QStringLiteral("cmdprint_Click"));
  if (pg.cur_page_type == 1) {
    t([&] { print_page(prog); });
    return;
  }
  // A template: its fields, its sources, then label by label from its data.
  if (pg.fields_dirty) {
    pg.has_merge = 0;
    pg.has_serial = 0;
    tmplt_cntrl_comp();
  }
  // The texts as the user left them are the design, whatever way the print ends.
  capture_design_texts();
  struct DesignTexts {
    ~DesignTexts() { w.merge_reset_text(); }
    wysiwyg &w;
  } const restore{*this};
  if (!pg.has_merge && !pg.has_serial && !pg.multi_copy) {
    prog.ui.msgBox(QStringLiteral("No merge or serial forms to print"), platform::mb::OKOnly);
    return;
  }
  if (pg.has_merge) {
    if (!pg.merge_chosen) {
      pg.dlg_result.clear();
      t([&] {
        frm_merge_source dialog(prog);
        dialog.load();
        prog.ui.showModal(dialog);
      });
      if (pg.dlg_result != QLatin1String("ok")) return;
    }
    pg.dlg_result.clear();
    t([&] {
      frm_map_flds dialog(prog);
      dialog.load();
      prog.ui.showModal(dialog);
    });
    if (pg.dlg_result != QLatin1String("ok")) return;
  }
  if (pg.has_serial && !pg.serial_chosen) {
    pg.dlg_result.clear();
    t([&] {
      frm_serial_source dialog(prog);
      dialog.load();
      prog.ui.showModal(dialog);
    });
    if (pg.dlg_result != QLatin1String("ok")) return;
  }
  // The page reads as a label page while it prints, and as a template again on every way
  // out: a later Save must store a template.
  struct PageType {
    explicit PageType(print_globals &g) : pg(g) { pg.cur_page_type = 1; }
    ~PageType() { pg.cur_page_type = 2; }
    print_globals &pg;
  };
  const PageType printing(pg);
  t([&] { merge_page(prog); });
}

void wysiwyg::mnuTempPrintSetup_Click() {
  const ErrorTrap t = trap(QStringLiteral("mnuTempPrintSetup_Click"));
  t([&] {
    frmPrintSetup dialog(prog);
    dialog.load();
    prog.ui.showModal(dialog);
  });
}
