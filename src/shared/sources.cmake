target_sources(zorbel PRIVATE
  shared/globals.h
  shared/program.h
  shared/numtext.h shared/numtext.cpp
  shared/error_report.h shared/error_report.cpp
  shared/message_value.h shared/message_value.cpp
  shared/grid.h shared/grid.cpp
  shared/settings_limits.h shared/settings_limits.cpp
)
