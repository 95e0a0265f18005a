target_sources(zorbel PRIVATE
  dialogs/symbology.h dialogs/symbology.cpp
  dialogs/frmbarprop.h dialogs/frmbarprop.cpp
  dialogs/dialog_layout.h dialogs/dialog_layout.cpp
  dialogs/barcode_fields.h dialogs/barcode_fields.cpp
  dialogs/frmcode.h dialogs/frmcode.cpp
  dialogs/frmtxtprop.h dialogs/frmtxtprop.cpp
  dialogs/frmshapes.h dialogs/frmshapes.cpp
  dialogs/frmpagesize.h dialogs/frmpagesize.cpp
  dialogs/frmgridsettings.h dialogs/frmgridsettings.cpp
  dialogs/frmdefaults.h dialogs/frmdefaults.cpp
)
