target_sources(zorbel PRIVATE
  storage/page_sql.h storage/page_sql.cpp
  storage/frmsave.h storage/frmsave.cpp
  storage/frmbarlookup.h storage/frmbarlookup.cpp
  storage/save.cpp
  storage/open.cpp
  storage/frm_lbl_types.h storage/frm_lbl_types.cpp
)
