# Qt 6 Widgets, for the folders that make the window program: only they look for Qt, so the
# command-line program, the fuzz targets and the Windows build need none. Imported targets are
# seen only below the folder that found them, hence one call in each of these folders.
find_package(Qt6 6.2 REQUIRED COMPONENTS Widgets)
