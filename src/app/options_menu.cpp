// The Options menu's dialogs: page size, grid settings and the program defaults.
#include "app/wysiwyg.h"
#include "dialogs/frmdefaults.h"
#include "dialogs/frmgridsettings.h"
#include "dialogs/frmpagesize.h"

namespace {

// Loads a dialog, shows it modally and unloads it when it closes.
template <typename Dialog>
void show_loaded(Program &prog) {
  Dialog dialog(prog);
  dialog.load();
  prog.ui.showModal(dialog);
}

}  // namespace

void wysiwyg::mnupageprop_Click() {
  show_loaded<frmpagesize>(prog);
  prog.ui.doEvents();
  if (dg.pagesize_dlg_cancel) {
    dg.pagesize_dlg_cancel = false;
    return;
  }
  if (dg.grid_visible) {
    show_grid();
    prog.ui.setMousePointer(platform::PointerNormal);
  }
}

void wysiwyg::mnugidsettings_Click() {
  show_loaded<frmgridsettings>(prog);
  if (dg.grid_dlg_cancel) {
    dg.grid_dlg_cancel = false;
    return;
  }
  setup_screen();
  prog.ui.setMousePointer(platform::PointerNormal);
}

void wysiwyg::mnuprogdefaults_Click() {
  prog.ui.setMousePointer(platform::PointerHourglass);
  show_loaded<frmdefaults>(prog);
  if (!dg.defaults_saved) return;
  dg.defaults_saved = false;
  setup_screen();
  prog.ui.setMousePointer(platform::PointerNormal);
}
