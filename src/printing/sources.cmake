target_sources(zorbel PRIVATE
  printing/print_page.h printing/print_page.cpp
  printing/print_command.cpp
  printing/merge_page.cpp
  printing/frmprintsetup.h printing/frmprintsetup.cpp
)
