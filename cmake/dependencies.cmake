# The libraries that we stand on. scripts/packages.txt lists their Debian packages.

find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(Boost 1.81 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(PkgConfig REQUIRED)

pkg_check_modules(EngineLibraries REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image SDL2_mixer glesv2 raqm freetype2 harfbuzz fribidi pugixml libcurl)
pkg_check_modules(BackendLibraries REQUIRED IMPORTED_TARGET sqlite3 libsodium)
pkg_check_modules(Bullet REQUIRED IMPORTED_TARGET bullet)
