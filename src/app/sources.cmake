target_sources(zorbel PRIVATE
  app/wysiwyg.h app/wysiwyg.cpp
  app/settings.cpp
  app/layout.cpp
  app/grid_view.cpp
  app/error_report.cpp
  app/objects.h app/objects.cpp
  app/handles.h app/handles.cpp
  app/tools.cpp
  app/page_mouse.h app/page_mouse.cpp
  app/object_mouse.cpp
  app/keyboard.cpp
  app/stretch.cpp
  app/editing.cpp
  app/options_menu.cpp
  app/label_stock.h app/label_stock.cpp
  app/page_surface.h app/page_surface.cpp
  app/line_palette.h app/line_palette.cpp
  app/pictures.h app/pictures.cpp
  app/build_text.h
  app/splash.h app/splash.cpp
  app/about.h app/about.cpp
  app/documents.cpp
  app/busy.h app/busy.cpp
  app/clipboard.cpp
  app/winclip.cpp
  app/copy_to_all.cpp
  app/maintenance_menu.cpp
)
