target_sources(zorbel PRIVATE
  merge/merge_line.h merge/merge_line.cpp
  merge/merge_run.h
  merge/fields.cpp
  merge/records.cpp
  merge/serial_counter.h merge/serial_counter.cpp
  merge/frm_merge_source.h merge/frm_merge_source.cpp
  merge/frm_tab_sel.h merge/frm_tab_sel.cpp
  merge/frm_map_flds.h merge/frm_map_flds.cpp
  merge/frm_serial_source.h merge/frm_serial_source.cpp
  merge/frmCreateMrgTable.h merge/frmCreateMrgTable.cpp
)
